; A 128K program: pages in bank 3, filled through PAGE 3, by writing to port #7FFD (bit 4
; keeps the 48K BASIC ROM in), and copies its first byte to the screen.
        ORG #8000
START   LD BC,#7FFD
        LD A,#13
        OUT (C),A
        LD A,(#C000)
        LD (#4000),A
STOP    JR STOP
        PAGE 0
        DEFB #B0
        PAGE 3
        DEFB #A7
