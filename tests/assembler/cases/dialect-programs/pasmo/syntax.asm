; Lines: labels with and without colons, an indented label, a statement in column 1.
org 100h
start   ld a,1
next:   ld b,2
 inner: ld c,3
nop
        ld a,b
        jp start
        jp next
        jp inner
label_with_underscore:
        ld a,(ix+5)
        ld (iy-3),a
        add a,20h
        ex af,af'
        im 2
        rst 38h
        out (254),a
        in a,(254)
