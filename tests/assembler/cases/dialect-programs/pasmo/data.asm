; Data lists mixing strings, characters and expressions, labels inside them, END's address.
        org 40000
msg:    defm "Hi", 13, 'x', "a\"b", 0
        defb msg & 0FFh, high msg, "z"+1, 3 * 4
        defw msg, msg + 2, 'A', -1
        defs 3
        defs 2, 7
        ds 1, 0FFh
        ld a,(msg)
        ld (msg+1),a
        end 40000
