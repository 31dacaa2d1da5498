# Vorlex as a real Windows DLL, from the same sources and the same resource
# script as on Linux; only the platform header and the export glue differ.
# Included from chooser/CMakeLists.txt in Windows builds.
enable_language(RC)

set(vorlex_win32 ${CMAKE_CURRENT_SOURCE_DIR}/port/win32)

# stdcall names carry their argument bytes on 32-bit Windows only.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(VORLEX_ARGS_4 "@4")
  set(VORLEX_ARGS_16 "@16")
else()
  set(VORLEX_ARGS_4 "")
  set(VORLEX_ARGS_16 "")
endif()
configure_file(${vorlex_win32}/vorlex.def.in ${CMAKE_CURRENT_BINARY_DIR}/vorlex.def @ONLY)

add_library(vorlexlist STATIC listfile.cc)
target_include_directories(vorlexlist PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

# A DLL of the chooser with the resource scripts given. A binary carries one
# version resource: where two scripts both had one, the linker would keep one
# and warn of a duplicate leaf, so any warning of the link fails it.
function(vorlex_dll name)
  add_library(${name} SHARED vorlex.cc ${vorlex_win32}/vorlexdll.cc ${ARGN}
                             ${CMAKE_CURRENT_BINARY_DIR}/vorlex.def)
  target_include_directories(${name} PRIVATE ${vorlex_win32})
  target_link_libraries(${name} PRIVATE vorlexlist)
  target_link_options(${name} PRIVATE -Wl,--fatal-warnings)
  set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "")
endfunction()

vorlex_dll(vorlex ${CMAKE_CURRENT_SOURCE_DIR}/vorlex.rc ${vorlex_win32}/vorlexversion.rc)

add_executable(vorlex-host host/main_win.cc host/hostscript.cc ${vorlex_win32}/dialogwindow.cc)
target_include_directories(vorlex-host PRIVATE ${vorlex_win32} host)

install(TARGETS vorlex vorlex-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(QV_TESTS)
  # The same chooser without its dialog, for the path where no dialog can be
  # created. Its script brings a version block of its own.
  vorlex_dll(vorlex_nodialog ${CMAKE_CURRENT_SOURCE_DIR}/testdata/nodialog.rc)

  # What the word processor sees of the DLL without running it: exports,
  # resources, and no DLL it would have to find beside it.
  add_test(NAME vorlex_dll_exports
           COMMAND ${vorlex_win32}/check_dll.sh ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER}
                   $<TARGET_FILE:vorlex> $<TARGET_FILE:vorlex_nodialog>)

  # The DLL as a loading program meets it: exports, and repeated calls.
  add_executable(vorlex_dll_test ${vorlex_win32}/vorlex_dll_test.cc ${vorlex_win32}/dialogwindow.cc)
  target_include_directories(vorlex_dll_test PRIVATE ${vorlex_win32})

  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME vorlex_dll_calls
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                     ${CMAKE_BINARY_DIR}/wine-prefix $<TARGET_FILE:vorlex_dll_test>
                     $<TARGET_FILE:vorlex>)

    # The dialog scenarios on a real implementation of the Windows API.
    add_test(NAME vorlex_wine_dialog
             COMMAND ${vorlex_win32}/wine_dialog_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:vorlex-host> $<TARGET_FILE:vorlex>
                     $<TARGET_FILE:vorlex_nodialog>)
    # Once more with the messages Windows sends for the clicks, the host's
    # way on a desktop that takes no input.
    add_test(NAME vorlex_wine_dialog_messages
             COMMAND ${vorlex_win32}/wine_dialog_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR}
                     $<TARGET_FILE:vorlex-host> $<TARGET_FILE:vorlex>
                     $<TARGET_FILE:vorlex_nodialog>)
    # One desktop, one mouse: the dialogs take turns. A prefix the tests
    # create is made for this build's width.
    set_tests_properties(vorlex_dll_calls vorlex_wine_dialog vorlex_wine_dialog_messages
                         PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT 600
                                    ENVIRONMENT WINEARCH=${QV_WINEARCH})
    set_tests_properties(vorlex_wine_dialog_messages
                         PROPERTIES ENVIRONMENT "WINEARCH=${QV_WINEARCH};VORLEX_INPUT=messages")
  else()
    # CI must not pass with the dialog tests left out, for either width.
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(wine_missing "wine64 not found")
    else()
      set(wine_missing "the 32-bit Wine loader /usr/lib/wine/wine (wine32:i386) not found")
    endif()
    if(DEFINED ENV{CI})
      message(FATAL_ERROR "${wine_missing}: the chooser's Wine tests cannot run")
    endif()
    message(WARNING "${wine_missing}: the chooser's Wine tests are left out")
  endif()
endif()
