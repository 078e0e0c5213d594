; MACRO in both spellings, a macro's own .labels, DUP/EDUP, REPT/ENDR and the .N prefix.
        org 30000
        macro delay count
        ld b,count
.wait:  djnz .wait
        endm
fill    macro value, times
        dup times
        db value
        edup
        endm
        delay 10
        delay 20
        fill #11, 3
        rept 2
        nop
        endr
        .3 inc a
        dup 2
        dup 2
        db 9
        edup
        edup
