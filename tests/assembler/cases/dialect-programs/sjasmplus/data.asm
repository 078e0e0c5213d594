; Data: strings mixed with values, DZ, DC, DD, BLOCK, ALIGN with a fill, END.
        org 40000
msg:    db "Hi", 13, 'x', "a\"b", 0
        dz "end"
        dc "last"
        dw msg, msg + 2, 'A', -1
        dd #12345678
        block 3
        block 2, 7
        ds 1, #FF
        align 4, #EE
        ld a,(msg)
        end
