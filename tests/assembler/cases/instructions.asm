; Statements the encoder accepts: source ; bytes. Each is assembled alone, after ORG 32768.
; The pasmo comparison covers the documented forms in plain spelling; these are the forms
; only this dialect has, and its ways of writing operands.

; A character constant is a byte, and a word with high byte 0 where a word is expected.
ld a,"a"            ; 3E 61
LD A,"A"            ; 3E 41
ld b,"z"            ; 06 7A
ld (hl),"*"         ; 36 2A
ld (ix+5),"A"       ; DD 36 05 41
cp "a"              ; FE 61
add a,"A"           ; C6 41
adc a,"A"           ; CE 41
sbc a,"A"           ; DE 41
out ("A"),a         ; D3 41
in a,("A")          ; DB 41
ld hl,"A"           ; 21 41 00
ld ix,"A"           ; DD 21 41 00
ld ("A"),a          ; 32 41 00
ld a,("A")          ; 3A 41 00
jp "A"              ; C3 41 00
jp nz,"A"           ; C2 41 00
ld a,";"            ; 3E 3B

; Every number notation, and expressions.
ld a,#ff            ; 3E FF
ld a,%11111111      ; 3E FF
ld a,-1             ; 3E FF
ld a,#8             ; 3E 08
ld hl,#1234         ; 21 34 12
ld hl,%1000000000000001 ; 21 01 80
ld a,10-5           ; 3E 05
ld a,-5+10          ; 3E 05
ld a,+5             ; 3E 05
ld a,10-            ; 3E 0A
ld (ix+2+3),a       ; DD 77 05
ld (ix-2-3),a       ; DD 77 FB
ld b,(iy+#10)       ; FD 46 10
bit 1+1,a           ; CB 57
bit 3+3,(hl)        ; CB 76
res #7,(ix+1)       ; DD CB 01 BE
rst #38             ; FF
rst 48+8            ; FF
rst %1000           ; CF
im #2               ; ED 5E
im 3-2              ; ED 56
jp $+3              ; C3 03 80
ld hl,$             ; 21 00 80
call 65535          ; CD FF FF

; Parentheses that select no form are not looked at.
ld a,(b)            ; 78
ld b,(c)            ; 41
ld sp,(hl)          ; F9
ld (hl),(5)         ; 36 05
ld (hl),(b)         ; 70
ld (ix+1),(b)       ; DD 70 01
add a,(5)           ; C6 05
sub (5)             ; D6 05
and (b)             ; A0
bit 0,(b)           ; CB 40
rl (b)              ; CB 10
jp (32768)          ; C3 00 80
jp nz,(32768)       ; C2 00 80
call (32768)        ; CD 00 80
; but a parenthesised operand of LD A is always an address.
ld a,(5)            ; 3A 05 00
ld a,(#20)          ; 3A 20 00
ld a,(255)          ; 3A FF 00
ld hl,(#1234)       ; 2A 34 12

; (IX) is (IX+0); a displacement written with JP (IX) is ignored.
inc (ix)            ; DD 34 00
dec (iy)            ; FD 35 00
set 0,(ix)          ; DD CB 00 C6
ld (iy),5           ; FD 36 00 05
jp (ix+7)           ; DD E9
jp (iy-1)           ; FD E9

; IN (HL),(C) follows the pattern of IN r,(C) with the (HL) code 6.
in (hl),(c)         ; ED 70
; IN A,(C) wins over the port form.
in a,(c)            ; ED 78

; The displacement and immediate edges.
ld (ix+127),a       ; DD 77 7F
ld a,(ix-128)       ; DD 7E 80
ld (iy-1),#41       ; FD 36 FF 41
bit 7,(iy-1)        ; FD CB FF 7E
rl (ix+3)           ; DD CB 03 16
add a,(iy+127)      ; FD 86 7F
ld a,255            ; 3E FF
ld a,-128           ; 3E 80
adc a,-128          ; CE 80
adc a,255           ; CE FF

; Relative jumps at both ends of their range.
jr $                ; 18 FE
jr c,$              ; 38 FE
djnz $              ; 10 FE
jr $+129            ; 18 7F
jr $-126            ; 18 80
jr nz,$+129         ; 20 7F
jr z,$-126          ; 28 80
djnz $+129          ; 10 7F
djnz $-126          ; 10 80

; Case does not matter outside quotes.
Ld Hl,#abcd         ; 21 CD AB
ex af,af'           ; 08
EX (SP),IX          ; DD E3
push af             ; F5
Push Ix             ; DD E5
