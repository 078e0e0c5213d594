; Forward references settle where pasmo takes them (it refuses them in ORG and DS).
        org 9000h
        ld hl,table
        ld a,count
        jr done
table:  db 1, 2, 3
count   equ $ - table
done:   ret
end_mark:
