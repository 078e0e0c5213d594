; Made by make_fixtures.sh from sources.asm with pasmo. Do not edit.
ld a,a ; 7F
ld a,b ; 78
ld a,c ; 79
ld a,d ; 7A
ld a,e ; 7B
ld a,h ; 7C
ld a,l ; 7D
ld a,(hl) ; 7E
ld (hl),a ; 77
ld a,(ix) ; DD 7E 00
ld (ix),a ; DD 77 00
ld a,(ix+127) ; DD 7E 7F
ld (ix+127),a ; DD 77 7F
ld a,(iy-128) ; FD 7E 80
ld (iy-128),a ; FD 77 80
ld b,a ; 47
ld b,b ; 40
ld b,c ; 41
ld b,d ; 42
ld b,e ; 43
ld b,h ; 44
ld b,l ; 45
ld b,(hl) ; 46
ld (hl),b ; 70
ld b,(ix) ; DD 46 00
ld (ix),b ; DD 70 00
ld b,(ix+127) ; DD 46 7F
ld (ix+127),b ; DD 70 7F
ld b,(iy-128) ; FD 46 80
ld (iy-128),b ; FD 70 80
ld c,a ; 4F
ld c,b ; 48
ld c,c ; 49
ld c,d ; 4A
ld c,e ; 4B
ld c,h ; 4C
ld c,l ; 4D
ld c,(hl) ; 4E
ld (hl),c ; 71
ld c,(ix) ; DD 4E 00
ld (ix),c ; DD 71 00
ld c,(ix+127) ; DD 4E 7F
ld (ix+127),c ; DD 71 7F
ld c,(iy-128) ; FD 4E 80
ld (iy-128),c ; FD 71 80
ld d,a ; 57
ld d,b ; 50
ld d,c ; 51
ld d,d ; 52
ld d,e ; 53
ld d,h ; 54
ld d,l ; 55
ld d,(hl) ; 56
ld (hl),d ; 72
ld d,(ix) ; DD 56 00
ld (ix),d ; DD 72 00
ld d,(ix+127) ; DD 56 7F
ld (ix+127),d ; DD 72 7F
ld d,(iy-128) ; FD 56 80
ld (iy-128),d ; FD 72 80
ld e,a ; 5F
ld e,b ; 58
ld e,c ; 59
ld e,d ; 5A
ld e,e ; 5B
ld e,h ; 5C
ld e,l ; 5D
ld e,(hl) ; 5E
ld (hl),e ; 73
ld e,(ix) ; DD 5E 00
ld (ix),e ; DD 73 00
ld e,(ix+127) ; DD 5E 7F
ld (ix+127),e ; DD 73 7F
ld e,(iy-128) ; FD 5E 80
ld (iy-128),e ; FD 73 80
ld h,a ; 67
ld h,b ; 60
ld h,c ; 61
ld h,d ; 62
ld h,e ; 63
ld h,h ; 64
ld h,l ; 65
ld h,(hl) ; 66
ld (hl),h ; 74
ld h,(ix) ; DD 66 00
ld (ix),h ; DD 74 00
ld h,(ix+127) ; DD 66 7F
ld (ix+127),h ; DD 74 7F
ld h,(iy-128) ; FD 66 80
ld (iy-128),h ; FD 74 80
ld l,a ; 6F
ld l,b ; 68
ld l,c ; 69
ld l,d ; 6A
ld l,e ; 6B
ld l,h ; 6C
ld l,l ; 6D
ld l,(hl) ; 6E
ld (hl),l ; 75
ld l,(ix) ; DD 6E 00
ld (ix),l ; DD 75 00
ld l,(ix+127) ; DD 6E 7F
ld (ix+127),l ; DD 75 7F
ld l,(iy-128) ; FD 6E 80
ld (iy-128),l ; FD 75 80
ld b,0 ; 06 00
ld b,127 ; 06 7F
ld b,128 ; 06 80
ld b,255 ; 06 FF
ld b,-1 ; 06 FF
ld b,-128 ; 06 80
ld b,256 ; 06 00
ld b,-129 ; 06 7F
ld b,-256 ; 06 00
ld b,-257 ; 06 FF
ld b,0x1FF ; 06 FF
ld b,70000 ; 06 70
ld (hl),0 ; 36 00
ld (ix+5),0 ; DD 36 05 00
ld (hl),255 ; 36 FF
ld (ix+5),255 ; DD 36 05 FF
ld (hl),-128 ; 36 80
ld (ix+5),-128 ; DD 36 05 80
ld (hl),256 ; 36 00
ld (ix+5),256 ; DD 36 05 00
ld (hl),-129 ; 36 7F
ld (ix+5),-129 ; DD 36 05 7F
ld a,(ix) ; DD 7E 00
ld a,(ix+0) ; DD 7E 00
ld a,(ix+5) ; DD 7E 05
ld a,(ix+127) ; DD 7E 7F
ld a,(ix-128) ; DD 7E 80
ld a,(iy-1) ; FD 7E FF
ld a,(ix+128) ; DD 7E 80
ld a,(ix+255) ; DD 7E FF
ld (ix+128),a ; DD 77 80
ld (ix+128),0 ; DD 36 80 00
ld a,(bc) ; 0A
ld (bc),a ; 02
ld a,(de) ; 1A
ld (de),a ; 12
ld a,i ; ED 57
ld i,a ; ED 47
ld a,r ; ED 5F
ld r,a ; ED 4F
ld a,(0) ; 3A 00 00
ld (0),a ; 32 00 00
ld a,(65535) ; 3A FF FF
ld (65535),a ; 32 FF FF
ld a,(65536) ; 3A 00 00
ld (65536),a ; 32 00 00
ld a,(-1) ; 3A FF FF
ld (-1),a ; 32 FF FF
ld b,(5) ; 06 05 warning
ld (hl),(5) ; 36 05 warning
ld (ix+1),(5) ; DD 36 01 05
add a,(5) ; C6 05 warning
sub (5) ; D6 05 warning
cp (5) ; FE 05 warning
call (5) ; CD 05 00
rst (8) ; CF
im (1) ; ED 56
bit (1),a ; CB 4F
jr (32770) ; 18 00
djnz (32770) ; 10 00
out ((5)),a ; D3 05
in a,((5)) ; DB 05
ld ixh,(5) ; DD 26 05 warning
ld bc,0 ; 01 00 00
ld bc,255 ; 01 FF 00
ld bc,32768 ; 01 00 80
ld bc,65535 ; 01 FF FF
ld bc,65536 ; 01 00 00
ld bc,-1 ; 01 FF FF
ld bc,-32768 ; 01 00 80
ld bc,-65536 ; 01 00 00
ld bc,-65537 ; 01 FF FF
ld bc,0x12345 ; 01 45 23
ld bc,(4660) ; ED 4B 34 12
ld (4660),bc ; ED 43 34 12
ld de,0 ; 11 00 00
ld de,255 ; 11 FF 00
ld de,32768 ; 11 00 80
ld de,65535 ; 11 FF FF
ld de,65536 ; 11 00 00
ld de,-1 ; 11 FF FF
ld de,-32768 ; 11 00 80
ld de,-65536 ; 11 00 00
ld de,-65537 ; 11 FF FF
ld de,0x12345 ; 11 45 23
ld de,(4660) ; ED 5B 34 12
ld (4660),de ; ED 53 34 12
ld hl,0 ; 21 00 00
ld hl,255 ; 21 FF 00
ld hl,32768 ; 21 00 80
ld hl,65535 ; 21 FF FF
ld hl,65536 ; 21 00 00
ld hl,-1 ; 21 FF FF
ld hl,-32768 ; 21 00 80
ld hl,-65536 ; 21 00 00
ld hl,-65537 ; 21 FF FF
ld hl,0x12345 ; 21 45 23
ld hl,(4660) ; 2A 34 12
ld (4660),hl ; 22 34 12
ld sp,0 ; 31 00 00
ld sp,255 ; 31 FF 00
ld sp,32768 ; 31 00 80
ld sp,65535 ; 31 FF FF
ld sp,65536 ; 31 00 00
ld sp,-1 ; 31 FF FF
ld sp,-32768 ; 31 00 80
ld sp,-65536 ; 31 00 00
ld sp,-65537 ; 31 FF FF
ld sp,0x12345 ; 31 45 23
ld sp,(4660) ; ED 7B 34 12
ld (4660),sp ; ED 73 34 12
ld ix,0 ; DD 21 00 00
ld ix,255 ; DD 21 FF 00
ld ix,32768 ; DD 21 00 80
ld ix,65535 ; DD 21 FF FF
ld ix,65536 ; DD 21 00 00
ld ix,-1 ; DD 21 FF FF
ld ix,-32768 ; DD 21 00 80
ld ix,-65536 ; DD 21 00 00
ld ix,-65537 ; DD 21 FF FF
ld ix,0x12345 ; DD 21 45 23
ld ix,(4660) ; DD 2A 34 12
ld (4660),ix ; DD 22 34 12
ld iy,0 ; FD 21 00 00
ld iy,255 ; FD 21 FF 00
ld iy,32768 ; FD 21 00 80
ld iy,65535 ; FD 21 FF FF
ld iy,65536 ; FD 21 00 00
ld iy,-1 ; FD 21 FF FF
ld iy,-32768 ; FD 21 00 80
ld iy,-65536 ; FD 21 00 00
ld iy,-65537 ; FD 21 FF FF
ld iy,0x12345 ; FD 21 45 23
ld iy,(4660) ; FD 2A 34 12
ld (4660),iy ; FD 22 34 12
ld sp,hl ; F9
ld sp,ix ; DD F9
ld sp,iy ; FD F9
push bc ; C5
push de ; D5
push hl ; E5
push af ; F5
push ix ; DD E5
push iy ; FD E5
pop bc ; C1
pop de ; D1
pop hl ; E1
pop af ; F1
pop ix ; DD E1
pop iy ; FD E1
ex de,hl ; EB
ex af,af' ; 08
ex (sp),hl ; E3
ex (sp),ix ; DD E3
ex (sp),iy ; FD E3
exx ; D9
ldi ; ED A0
ldir ; ED B0
ldd ; ED A8
lddr ; ED B8
cpi ; ED A1
cpir ; ED B1
cpd ; ED A9
cpdr ; ED B9
ini ; ED A2
inir ; ED B2
ind ; ED AA
indr ; ED BA
outi ; ED A3
otir ; ED B3
outd ; ED AB
otdr ; ED BB
add a,a ; 87
add a,b ; 80
add a,c ; 81
add a,d ; 82
add a,e ; 83
add a,h ; 84
add a,l ; 85
add a,(hl) ; 86
add a,(ix) ; DD 86 00
add a,(ix+127) ; DD 86 7F
add a,(iy-128) ; FD 86 80
add a,0 ; C6 00
add a,255 ; C6 FF
add a,-128 ; C6 80
add a,256 ; C6 00
add a,-257 ; C6 FF
add a,ixh ; DD 84
add a,ixl ; DD 85
add a,iyh ; FD 84
add a,iyl ; FD 85
adc a,a ; 8F
adc a,b ; 88
adc a,c ; 89
adc a,d ; 8A
adc a,e ; 8B
adc a,h ; 8C
adc a,l ; 8D
adc a,(hl) ; 8E
adc a,(ix) ; DD 8E 00
adc a,(ix+127) ; DD 8E 7F
adc a,(iy-128) ; FD 8E 80
adc a,0 ; CE 00
adc a,255 ; CE FF
adc a,-128 ; CE 80
adc a,256 ; CE 00
adc a,-257 ; CE FF
adc a,ixh ; DD 8C
adc a,ixl ; DD 8D
adc a,iyh ; FD 8C
adc a,iyl ; FD 8D
sbc a,a ; 9F
sbc a,b ; 98
sbc a,c ; 99
sbc a,d ; 9A
sbc a,e ; 9B
sbc a,h ; 9C
sbc a,l ; 9D
sbc a,(hl) ; 9E
sbc a,(ix) ; DD 9E 00
sbc a,(ix+127) ; DD 9E 7F
sbc a,(iy-128) ; FD 9E 80
sbc a,0 ; DE 00
sbc a,255 ; DE FF
sbc a,-128 ; DE 80
sbc a,256 ; DE 00
sbc a,-257 ; DE FF
sbc a,ixh ; DD 9C
sbc a,ixl ; DD 9D
sbc a,iyh ; FD 9C
sbc a,iyl ; FD 9D
sub a ; 97
sub b ; 90
sub c ; 91
sub d ; 92
sub e ; 93
sub h ; 94
sub l ; 95
sub (hl) ; 96
sub (ix) ; DD 96 00
sub (ix+127) ; DD 96 7F
sub (iy-128) ; FD 96 80
sub 0 ; D6 00
sub 255 ; D6 FF
sub -128 ; D6 80
sub 256 ; D6 00
sub -257 ; D6 FF
sub ixh ; DD 94
sub ixl ; DD 95
sub iyh ; FD 94
sub iyl ; FD 95
and a ; A7
and b ; A0
and c ; A1
and d ; A2
and e ; A3
and h ; A4
and l ; A5
and (hl) ; A6
and (ix) ; DD A6 00
and (ix+127) ; DD A6 7F
and (iy-128) ; FD A6 80
and 0 ; E6 00
and 255 ; E6 FF
and -128 ; E6 80
and 256 ; E6 00
and -257 ; E6 FF
and ixh ; DD A4
and ixl ; DD A5
and iyh ; FD A4
and iyl ; FD A5
xor a ; AF
xor b ; A8
xor c ; A9
xor d ; AA
xor e ; AB
xor h ; AC
xor l ; AD
xor (hl) ; AE
xor (ix) ; DD AE 00
xor (ix+127) ; DD AE 7F
xor (iy-128) ; FD AE 80
xor 0 ; EE 00
xor 255 ; EE FF
xor -128 ; EE 80
xor 256 ; EE 00
xor -257 ; EE FF
xor ixh ; DD AC
xor ixl ; DD AD
xor iyh ; FD AC
xor iyl ; FD AD
or a ; B7
or b ; B0
or c ; B1
or d ; B2
or e ; B3
or h ; B4
or l ; B5
or (hl) ; B6
or (ix) ; DD B6 00
or (ix+127) ; DD B6 7F
or (iy-128) ; FD B6 80
or 0 ; F6 00
or 255 ; F6 FF
or -128 ; F6 80
or 256 ; F6 00
or -257 ; F6 FF
or ixh ; DD B4
or ixl ; DD B5
or iyh ; FD B4
or iyl ; FD B5
cp a ; BF
cp b ; B8
cp c ; B9
cp d ; BA
cp e ; BB
cp h ; BC
cp l ; BD
cp (hl) ; BE
cp (ix) ; DD BE 00
cp (ix+127) ; DD BE 7F
cp (iy-128) ; FD BE 80
cp 0 ; FE 00
cp 255 ; FE FF
cp -128 ; FE 80
cp 256 ; FE 00
cp -257 ; FE FF
cp ixh ; DD BC
cp ixl ; DD BD
cp iyh ; FD BC
cp iyl ; FD BD
inc a ; 3C
inc b ; 04
inc c ; 0C
inc d ; 14
inc e ; 1C
inc h ; 24
inc l ; 2C
inc (hl) ; 34
inc (ix) ; DD 34 00
inc (ix+127) ; DD 34 7F
inc (iy-128) ; FD 34 80
inc bc ; 03
inc de ; 13
inc hl ; 23
inc sp ; 33
inc ix ; DD 23
inc iy ; FD 23
inc ixh ; DD 24
inc ixl ; DD 2C
inc iyh ; FD 24
inc iyl ; FD 2C
dec a ; 3D
dec b ; 05
dec c ; 0D
dec d ; 15
dec e ; 1D
dec h ; 25
dec l ; 2D
dec (hl) ; 35
dec (ix) ; DD 35 00
dec (ix+127) ; DD 35 7F
dec (iy-128) ; FD 35 80
dec bc ; 0B
dec de ; 1B
dec hl ; 2B
dec sp ; 3B
dec ix ; DD 2B
dec iy ; FD 2B
dec ixh ; DD 25
dec ixl ; DD 2D
dec iyh ; FD 25
dec iyl ; FD 2D
daa ; 27
cpl ; 2F
neg ; ED 44
ccf ; 3F
scf ; 37
nop ; 00
halt ; 76
di ; F3
ei ; FB
im 0 ; ED 46
im 1 ; ED 56
im 2 ; ED 5E
add hl,bc ; 09
adc hl,bc ; ED 4A
sbc hl,bc ; ED 42
add hl,de ; 19
adc hl,de ; ED 5A
sbc hl,de ; ED 52
add hl,hl ; 29
adc hl,hl ; ED 6A
sbc hl,hl ; ED 62
add hl,sp ; 39
adc hl,sp ; ED 7A
sbc hl,sp ; ED 72
add ix,bc ; DD 09
add ix,de ; DD 19
add ix,ix ; DD 29
add ix,sp ; DD 39
add iy,bc ; FD 09
add iy,de ; FD 19
add iy,iy ; FD 29
add iy,sp ; FD 39
rlca ; 07
rla ; 17
rrca ; 0F
rra ; 1F
rld ; ED 6F
rrd ; ED 67
rlc a ; CB 07
rlc b ; CB 00
rlc c ; CB 01
rlc d ; CB 02
rlc e ; CB 03
rlc h ; CB 04
rlc l ; CB 05
rlc (hl) ; CB 06
rlc (ix) ; DD CB 00 06
rlc (ix+127) ; DD CB 7F 06
rlc (iy-128) ; FD CB 80 06
rl a ; CB 17
rl b ; CB 10
rl c ; CB 11
rl d ; CB 12
rl e ; CB 13
rl h ; CB 14
rl l ; CB 15
rl (hl) ; CB 16
rl (ix) ; DD CB 00 16
rl (ix+127) ; DD CB 7F 16
rl (iy-128) ; FD CB 80 16
rrc a ; CB 0F
rrc b ; CB 08
rrc c ; CB 09
rrc d ; CB 0A
rrc e ; CB 0B
rrc h ; CB 0C
rrc l ; CB 0D
rrc (hl) ; CB 0E
rrc (ix) ; DD CB 00 0E
rrc (ix+127) ; DD CB 7F 0E
rrc (iy-128) ; FD CB 80 0E
rr a ; CB 1F
rr b ; CB 18
rr c ; CB 19
rr d ; CB 1A
rr e ; CB 1B
rr h ; CB 1C
rr l ; CB 1D
rr (hl) ; CB 1E
rr (ix) ; DD CB 00 1E
rr (ix+127) ; DD CB 7F 1E
rr (iy-128) ; FD CB 80 1E
sla a ; CB 27
sla b ; CB 20
sla c ; CB 21
sla d ; CB 22
sla e ; CB 23
sla h ; CB 24
sla l ; CB 25
sla (hl) ; CB 26
sla (ix) ; DD CB 00 26
sla (ix+127) ; DD CB 7F 26
sla (iy-128) ; FD CB 80 26
sra a ; CB 2F
sra b ; CB 28
sra c ; CB 29
sra d ; CB 2A
sra e ; CB 2B
sra h ; CB 2C
sra l ; CB 2D
sra (hl) ; CB 2E
sra (ix) ; DD CB 00 2E
sra (ix+127) ; DD CB 7F 2E
sra (iy-128) ; FD CB 80 2E
srl a ; CB 3F
srl b ; CB 38
srl c ; CB 39
srl d ; CB 3A
srl e ; CB 3B
srl h ; CB 3C
srl l ; CB 3D
srl (hl) ; CB 3E
srl (ix) ; DD CB 00 3E
srl (ix+127) ; DD CB 7F 3E
srl (iy-128) ; FD CB 80 3E
sll a ; CB 37
sll b ; CB 30
sll c ; CB 31
sll d ; CB 32
sll e ; CB 33
sll h ; CB 34
sll l ; CB 35
sll (hl) ; CB 36
sll (ix) ; DD CB 00 36
sll (ix+127) ; DD CB 7F 36
sll (iy-128) ; FD CB 80 36
bit 0,a ; CB 47
bit 1,a ; CB 4F
bit 2,a ; CB 57
bit 3,a ; CB 5F
bit 4,a ; CB 67
bit 5,a ; CB 6F
bit 6,a ; CB 77
bit 7,a ; CB 7F
bit 3,a ; CB 5F
bit 3,b ; CB 58
bit 3,c ; CB 59
bit 3,d ; CB 5A
bit 3,e ; CB 5B
bit 3,h ; CB 5C
bit 3,l ; CB 5D
bit 3,(hl) ; CB 5E
bit 3,(ix) ; DD CB 00 5E
bit 3,(ix+127) ; DD CB 7F 5E
bit 3,(iy-128) ; FD CB 80 5E
res 0,a ; CB 87
res 1,a ; CB 8F
res 2,a ; CB 97
res 3,a ; CB 9F
res 4,a ; CB A7
res 5,a ; CB AF
res 6,a ; CB B7
res 7,a ; CB BF
res 3,a ; CB 9F
res 3,b ; CB 98
res 3,c ; CB 99
res 3,d ; CB 9A
res 3,e ; CB 9B
res 3,h ; CB 9C
res 3,l ; CB 9D
res 3,(hl) ; CB 9E
res 3,(ix) ; DD CB 00 9E
res 3,(ix+127) ; DD CB 7F 9E
res 3,(iy-128) ; FD CB 80 9E
set 0,a ; CB C7
set 1,a ; CB CF
set 2,a ; CB D7
set 3,a ; CB DF
set 4,a ; CB E7
set 5,a ; CB EF
set 6,a ; CB F7
set 7,a ; CB FF
set 3,a ; CB DF
set 3,b ; CB D8
set 3,c ; CB D9
set 3,d ; CB DA
set 3,e ; CB DB
set 3,h ; CB DC
set 3,l ; CB DD
set 3,(hl) ; CB DE
set 3,(ix) ; DD CB 00 DE
set 3,(ix+127) ; DD CB 7F DE
set 3,(iy-128) ; FD CB 80 DE
jp 0 ; C3 00 00
jp 65535 ; C3 FF FF
jp 65536 ; C3 00 00
jp (hl) ; E9
jp (ix) ; DD E9
jp (iy) ; FD E9
jp nz,4660 ; C2 34 12
call nz,4660 ; C4 34 12
ret nz ; C0
jp z,4660 ; CA 34 12
call z,4660 ; CC 34 12
ret z ; C8
jp nc,4660 ; D2 34 12
call nc,4660 ; D4 34 12
ret nc ; D0
jp c,4660 ; DA 34 12
call c,4660 ; DC 34 12
ret c ; D8
jp po,4660 ; E2 34 12
call po,4660 ; E4 34 12
ret po ; E0
jp pe,4660 ; EA 34 12
call pe,4660 ; EC 34 12
ret pe ; E8
jp p,4660 ; F2 34 12
call p,4660 ; F4 34 12
ret p ; F0
jp m,4660 ; FA 34 12
call m,4660 ; FC 34 12
ret m ; F8
call 4660 ; CD 34 12
call 65536 ; CD 00 00
ret ; C9
reti ; ED 4D
retn ; ED 45
jr 32770 ; 18 00
djnz 32770 ; 10 00
jr nz,32770 ; 20 00
jr z,32770 ; 28 00
jr nc,32770 ; 30 00
jr c,32770 ; 38 00
jr 32897 ; 18 7F
djnz 32897 ; 10 7F
jr nz,32897 ; 20 7F
jr z,32897 ; 28 7F
jr nc,32897 ; 30 7F
jr c,32897 ; 38 7F
jr 32642 ; 18 80
djnz 32642 ; 10 80
jr nz,32642 ; 20 80
jr z,32642 ; 28 80
jr nc,32642 ; 30 80
jr c,32642 ; 38 80
rst 0 ; C7
rst 8 ; CF
rst 16 ; D7
rst 24 ; DF
rst 32 ; E7
rst 40 ; EF
rst 48 ; F7
rst 56 ; FF
in a,(c) ; ED 78
out (c),a ; ED 79
in b,(c) ; ED 40
out (c),b ; ED 41
in c,(c) ; ED 48
out (c),c ; ED 49
in d,(c) ; ED 50
out (c),d ; ED 51
in e,(c) ; ED 58
out (c),e ; ED 59
in h,(c) ; ED 60
out (c),h ; ED 61
in l,(c) ; ED 68
out (c),l ; ED 69
in a,(0) ; DB 00
in a,(255) ; DB FF
in a,(256) ; DB 00
out (0),a ; D3 00
out (255),a ; D3 FF
out (256),a ; D3 00
ld ixh,ixh ; DD 64
ld ixh,ixl ; DD 65
ld ixh,a ; DD 67
ld ixh,b ; DD 60
ld ixh,c ; DD 61
ld ixh,d ; DD 62
ld ixh,e ; DD 63
ld ixh,h ; DD 64
ld ixh,l ; DD 65
ld b,ixh ; DD 44
ld ixh,5 ; DD 26 05
ld ixh,-1 ; DD 26 FF
ld ixh,256 ; DD 26 00
ld ixl,ixh ; DD 6C
ld ixl,ixl ; DD 6D
ld ixl,a ; DD 6F
ld ixl,b ; DD 68
ld ixl,c ; DD 69
ld ixl,d ; DD 6A
ld ixl,e ; DD 6B
ld ixl,h ; DD 6C
ld ixl,l ; DD 6D
ld b,ixl ; DD 45
ld ixl,5 ; DD 2E 05
ld ixl,-1 ; DD 2E FF
ld ixl,256 ; DD 2E 00
ld iyh,iyh ; FD 64
ld iyh,iyl ; FD 65
ld iyh,a ; FD 67
ld iyh,b ; FD 60
ld iyh,c ; FD 61
ld iyh,d ; FD 62
ld iyh,e ; FD 63
ld iyh,h ; FD 64
ld iyh,l ; FD 65
ld b,iyh ; FD 44
ld iyh,5 ; FD 26 05
ld iyh,-1 ; FD 26 FF
ld iyh,256 ; FD 26 00
ld iyl,iyh ; FD 6C
ld iyl,iyl ; FD 6D
ld iyl,a ; FD 6F
ld iyl,b ; FD 68
ld iyl,c ; FD 69
ld iyl,d ; FD 6A
ld iyl,e ; FD 6B
ld iyl,h ; FD 6C
ld iyl,l ; FD 6D
ld b,iyl ; FD 45
ld iyl,5 ; FD 2E 05
ld iyl,-1 ; FD 2E FF
ld iyl,256 ; FD 2E 00
LD A,B ; 78
ld A,b ; 78
LD A,IXH ; DD 7C
PUSH AF ; F5
EX AF,AF' ; 08
JP (HL) ; E9
