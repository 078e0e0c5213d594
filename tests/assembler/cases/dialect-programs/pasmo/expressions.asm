; pasmo's precedence: shifts with products, prefixes reaching down to the comparisons, 16 bits
; without sign.
        org 0
        dw 1+1<<2, 2*3 mod 4, 1 shl 1 * 3, 12/2<<1
        dw -1 = 1, - 3 + 1, ~3 + 1, !1+1, high 1234h + 1, low 1234h * 2
        dw (0-7)/2, (0-1) >> 1, (0-1) < 0, 65536/2, 70000 - 65536
        dw 5 > 3, 1 eq 1, 2 gt 1, 1 ne 2, 3 or 4 and 1, 1 xor 3, not 0
        dw 1 ? 2 : 3, 0 ? 2 : 3, 1 && 2, 0 || 0
