; Every number form pasmo reads, and its character constants.
        org 8000h
        db 255, 0FFh, 0ffh, #FF, $FF, 0xFF, &FF, %11111111, 11111111b, 377q, 377o
        db 'a', "b", 'a'+1, '\n'
        dw 1234h, $, $+2
