# Start-up of the DOS program (an MZ .EXE): DOS hands over CS:IP at the
# code, SS:SP at the top of the stack in the data segment, DS and ES at the
# PSP. Checks for a 386 in real mode, copies the command tail, puts the
# 386 in big real mode (data offsets past 64 KB, as the builder's buffers
# need), clears the bss and runs main; exit() ends with int 21h AH=4Ch.
        .code16

        .section .start, "ax"
        .globl  _start
_start:
        movw    %ds, %bx                # the PSP
        movw    %ss, %ax
        movw    %ax, %ds
        movw    %ax, %es
        cld

        # An 8086 keeps flag bits 12-15 set, a 286 in real mode keeps bits
        # 12-14 clear; only a 386 or later lets them change.
        pushfw
        pushfw
        popw    %ax
        movw    %ax, %cx
        andw    $0x0FFF, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      .Lkein386
        orw     $0x7000, %cx
        pushw   %cx
        popfw
        pushfw
        popw    %ax
        testw   $0x7000, %ax
        jz      .Lkein386
        popfw

        # In virtual 8086 mode (EMM386 and the like) the segment limits
        # cannot be widened.
        smsw    %ax
        testb   $1, %al
        jnz     .Lv86

        # The command tail, PSP:80h, into the data segment.
        pushw   %ds
        movw    %bx, %ds
        movl    $0x80, %esi
        movl    $rgchDosKommando, %edi
        movl    $128, %ecx
        addr32 rep movsb
        popw    %ds
        movw    %bx, nDosPsp
        movw    %ds, nDosDatenSegment

        # Big real mode: DS, ES and SS once loaded in protected mode with a
        # 4 GB limit, which stays when real mode loads them again. SS keeps
        # its 16-bit stack pointer (the descriptor's B bit is clear); its
        # limit lets the compiler's code address the stack as data.
        movw    %ss, %dx
        xorl    %eax, %eax
        movw    %ds, %ax
        shll    $4, %eax
        addl    $gdtDos, %eax
        movl    %eax, gdtrDos + 2
        cli
        lgdtl   gdtrDos
        movl    %cr0, %eax
        orb     $1, %al
        movl    %eax, %cr0
        jmp     1f
1:      movw    $8, %cx
        movw    %cx, %ds
        movw    %cx, %es
        movw    %cx, %ss
        andb    $0xFE, %al
        movl    %eax, %cr0
        jmp     2f
2:      movw    %dx, %ss
        movw    %dx, %ds
        movw    %dx, %es
        sti

        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xorl    %eax, %eax
        addr32 rep stosb

        movzwl  %sp, %esp
        xorl    %ebp, %ebp
        subl    $4, %esp                # argv
        movl    %esp, %eax
        pushl   %eax
        calll   DosArgumente
        addl    $4, %esp
        popl    %ecx
        pushl   %ecx
        pushl   %eax
        calll   main
        pushl   %eax
        calll   exit

.Lkein386:
        popfw
        movw    $szKein386, %dx
        jmp     .Lmeldung
.Lv86:
        movw    $szV86, %dx
.Lmeldung:
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

# void DosInt21(DosRegister *): AX BX CX DX SI DI DS ES from the structure,
# int 21h, AX to DI and the flags back into it. Keeps every register the
# compiler expects kept, all 32 bits of them.
        .text
        .globl  DosInt21
DosInt21:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %ds
        pushw   %es
        movl    24(%esp), %ebp
        pushl   %ebp
        movw    0(%ebp), %ax
        movw    2(%ebp), %bx
        movw    4(%ebp), %cx
        movw    6(%ebp), %dx
        movw    8(%ebp), %si
        movw    10(%ebp), %di
        movw    14(%ebp), %es
        movw    12(%ebp), %ds
        int     $0x21
        popl    %ebp
        pushfw
        movw    %ax, 0(%ebp)
        popw    %ax
        movw    %ax, 16(%ebp)
        movw    %bx, 2(%ebp)
        movw    %cx, 4(%ebp)
        movw    %dx, 6(%ebp)
        movw    %si, 8(%ebp)
        movw    %di, 10(%ebp)
        popw    %es
        popw    %ds
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

        .data
        .globl  rgchDosKommando, nDosPsp, nDosDatenSegment
        .balign 4
gdtDos:
        .quad   0
        # Data, present, writable, base 0, limit 4 GB (granularity 4 KB).
        .quad   0x008F92000000FFFF
gdtrDos:
        .word   15
        .long   0
nDosPsp:
        .word   0
nDosDatenSegment:
        .word   0
rgchDosKommando:
        .fill   128, 1, 0
szKein386:
        .ascii  "Quillo braucht einen 386 oder neuer.\r\n$"
szV86:
        .ascii  "Quillo braucht den Real Mode des 386, ohne EMM386 oder \x84hnliches.\r\n$"

        .section .note.GNU-stack, "", @progbits
