; DISP: code assembled for one address and placed at another.
        org #8000
        ld hl,moved
        ld de,#C000
        ld bc,moved_end - moved
        ldir
        jp #C000
moved:
        disp #C000
here:   jp here
        ld a,($)
        ent
moved_end:
        ret
