; IF, ELSEIF, ELSE and IFDEF/IFNDEF of DEFINE names, nested.
        org 0
        define DEBUG
        define LEVEL 3
        ifdef DEBUG
        db 1
        endif
        ifndef RELEASE
        db 2
        endif
        if LEVEL == 1
        db 10
        elseif LEVEL == 3
        db 30
        else
        db 99
        endif
        if 0
        if 1
        db 5
        endif
        else
        db 6
        endif
