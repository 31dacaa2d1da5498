# DOS build: real-mode code for a 386 from the machine's own g++ (-m16),
# freestanding, with the project's own small runtime (builder/dos), linked
# into an MZ .EXE by builder/dos/quillo.ld.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# The compiler check cannot link a program without the runtime.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_EXECUTABLE_SUFFIX .exe)
set(QV_DOS ON)
