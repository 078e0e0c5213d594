; Forward references settle in ORG, DS, ALIGN and IF as well.
        org start
        ld hl,table
        ld a,count
        ds gap, #AA
        align boundary
        if later > 100
        db 1
        else
        db 2
        endif
        jr done
table:  db 1, 2, 3
count   equ $ - table
gap     equ 3
boundary equ 8
done:   ret
later   equ 200
start   equ #9000
