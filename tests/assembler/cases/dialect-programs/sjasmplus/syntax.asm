; Statements after ':', fake instructions, several operands at once, undocumented forms.
        org #100
start   ld a,1 : ld b,2 : ret
        ld hl,bc
        ld de,hl
        ld bc,ix
        push af,bc,de
        pop de,bc,af
        inc a,b
        ld a,ixh : ld ixl,b
        sll c
        out (c),0
        in f,(c)
        ex af,af'
        jp start
        // a comment of C
        nop /* a block
        comment */ nop
