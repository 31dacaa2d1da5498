/* The DOS program as an MZ .EXE (linked as ELF, so that the ELF linker
   resolves the C++ inline variables; objcopy takes the bytes out): a 32-byte header, the code in a segment of
   its own (offset 0 up), then the data segment: 16 bytes that no object
   takes (a null pointer points there), constants, data, the stack, and the
   bss behind it, which the header's minimum allocation asks DOS for. The
   stack lies below 64 KB of the data segment, as real mode's SP needs; the
   data above it are reached with 32-bit offsets in big real mode. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
/* Each address space with its own location counter: the header, the code
   segment, the data segment below 64 KB, and the big buffers above. */
MEMORY
{
  KOPF (r) : ORIGIN = 0, LENGTH = 32
  CODE (rx) : ORIGIN = 0, LENGTH = 0x10000
  DATEN (rw) : ORIGIN = 0, LENGTH = 0x10000
  GROSS (rw) : ORIGIN = 0, LENGTH = 0xA0000
}
SECTIONS
{
  .kopf : AT(0)
  {
    SHORT(0x5A4D)
    SHORT(__datei_ende % 512)
    SHORT((__datei_ende + 511) / 512)
    SHORT(0)
    SHORT(2)
    SHORT(__mehr_absaetze)
    SHORT(__mehr_absaetze)
    SHORT(__daten_absatz)
    SHORT(__stapel_ende)
    SHORT(0)
    SHORT(_start)
    SHORT(0)
    SHORT(0x1C)
    SHORT(0)
    . = 32;
  } >KOPF
  .text : AT(32)
  {
    *(.start)
    *(.text .text.*)
  } >CODE
  __daten_lma = ALIGN(32 + SIZEOF(.text), 16);
  .rodata : AT(__daten_lma)
  {
    . = 16;
    *(.rodata .rodata.*)
  } >DATEN
  .data : AT(__daten_lma + ADDR(.data))
  {
    *(.data .data.*)
    . = ALIGN(16);
  } >DATEN
  __daten_ende = .;
  __datei_ende = __daten_lma + __daten_ende;
  .stapel (NOLOAD) :
  {
    . += 8192;
    __stapel_ende = .;
  } >DATEN
  /* The four big buffers above 64 KB: they are reached through registers
     with 32-bit offsets only. Everything else lies below, where the code may
     also address it by a 16-bit displacement. */
  .gross ALIGN(__bss_klein_ende, 16) (NOLOAD) :
  {
    *(.bss.*rgchEingabePuffer* .bss.*rgchAusgabePuffer* .bss.*rgbTextCodes* .bss.*rgTextFremd*)
    . = ALIGN(16);
    __bss_end = .;
  } >GROSS
  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    __bss_klein_ende = .;
  } >DATEN
  __daten_absatz = (__daten_lma - 32) / 16;
  __mehr_absaetze = (__bss_end - __daten_ende) / 16;
  .init_array : { *(.init_array* .ctors*) } >DATEN
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.fini_array* .dtors*) }
}
ASSERT(SIZEOF(.text) <= 0x10000, "the code must fit one 64 KB segment")
ASSERT(__stapel_ende < 0x10000, "the stack must lie below 64 KB of the data segment")
ASSERT(__bss_klein_ende < 0x10000, "the small data must lie below 64 KB")
ASSERT(SIZEOF(.init_array) == 0, "no constructors run before main")
