; Every number form sjasmplus reads, and its character constants.
        org #8000
        db 255, 0FFh, 0ffh, #FF, $FF, 0xFF, %11111111, 11111111b, 0b11111111, 377q, 377o
        db 'a', "b", 'a'+1, "\n", '\n'
        dw 'ab', "ab", 1234h, $, $+2
