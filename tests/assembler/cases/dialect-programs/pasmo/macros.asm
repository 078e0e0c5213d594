; Macros with parameters and LOCAL labels, REPT, IF/ELSE, PROC and LOCAL, DEFL.
        org 30000
delay   macro count, reg
        local wait
        ld reg,count
wait:   djnz wait
        endm
        delay 10, b
        delay 20, b
        rept 3
        nop
        endm
        if 1 > 2
        db 1
        else
        db 2
        endif
        if 0
        if 1
        db 3
        endif
        else
        db 4
        endif
step    defl 5
step    defl step * 2
        db step
p1      proc
        local x
x:      nop
        jp x
        endp
p2      proc
        local x
x:      nop
        jp x
        endp
