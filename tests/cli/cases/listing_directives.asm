; Листинг: каждая директива, две страницы, цепочки EQU
BASE    EQU #4000
NEXT    EQU BASE+1          ; назад по цепочке
DOWN    EQU NEXT-#4002      ; отрицательное значение
BIG     EQU 70000           ; шире 16 бит
EARLY   EQU LATER           ; метка команды ниже: в первом проходе 0
HERE    EQU $

        ORG 32768
START   DEFB 1,#FF,%101,-1,"A"
        DEFW START
TEXT    DEFM "Hello"
FILL    DEFS 20,#E5         ; 16 байт видно, +4
        DEFS 16,1
        DEFS 17
ALONE
        ENT START
метка   LD A,TEXT-START
LATER   RET
SWITCH  PAGE 5
BANK    DEFW BANK
        DEFW $

        PAGE 2
BACK    DEFB BACK-START
START   NOP                 ; вторая метка START
        ORG 40000
        DEFB 0
        PAGE 0
