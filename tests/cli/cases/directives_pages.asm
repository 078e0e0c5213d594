; every directive, two pages
BASE    EQU 16384
        ORG #8000
START   DEFB 1,#FF,%101,-1,"A"
        DEFW START
        DEFW BASE+1
        DEFW "B"
TEXT    DEFM "Mixed Case, kept"
        DEFS 3,#E5
        PAGE 5
BANK    DEFW BANK
        DEFW $
        PAGE 2
        DEFB TEXT-START
        ENT START
