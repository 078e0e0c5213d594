; Local .labels belong to the last global label; numbered labels are found with 1b and 1f.
        org #8000
first:  ld b,2
.loop:  djnz .loop
        jr .done
.done:  ret
second: ld b,3
.loop   djnz .loop
        jp first.loop
1:      nop
        jr 1b
        jr 1f
        nop
1       nop
        djnz 1b
@global: nop
        jp global
