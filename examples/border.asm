; Полосы на бордюре: цвет меняется, пока не нажата любая клавиша
        ORG 32768
START:  LD A,0
LOOP:   OUT (254),A         ; цвет бордюра
        LD B,A
        XOR A
        IN A,(254)          ; опрос всех полурядов клавиатуры
        CPL
        AND 31
        JR NZ,DONE
        LD A,B
        INC A
        AND 7
        JR LOOP
DONE:   RET
SPRITE: DEFB 24,60,126,219,255,36,90,165
TEXT:   DEFM "ZX-MIRT"
