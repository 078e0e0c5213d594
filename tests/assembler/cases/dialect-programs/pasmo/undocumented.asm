; The undocumented instructions pasmo builds.
        org 0
        ld ixh,a
        ld a,ixl
        ld iyh,5
        inc ixh
        dec iyl
        add a,ixh
        sub iyl
        sll b
        sll (hl)
