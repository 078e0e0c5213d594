; sjasmplus's precedence follows C and computes in 32 bits with sign.
        org 0
        dw 1+1<<2, 2*3 % 4, 1 shl 1 * 3, 12/2<<1
        dw -1 = 1, - 3 + 1, ~3 + 1, !1+1, high 1234h + 1, low 1234h * 2
        dw (0-7)/2, (0-1) >> 1, (0-1) < 0, 65536/2, 70000 - 65536
        dw 5 > 3, 1 == 1, 1 != 2, 3 & 1 == 1, 1 | 2 ^ 3, 1 && 2, 0 || 0
        dw 7 mod 4, 1 shl 3, 100h shr 4, 1 and 3, 1 or 2, 1 xor 3, not 0
