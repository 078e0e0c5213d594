routine:
        ld a,7
        ret
