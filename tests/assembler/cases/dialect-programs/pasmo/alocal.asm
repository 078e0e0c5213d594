; pasmo --alocal: _name belongs to the last label without _.
        org 0
first:  ld b,2
_loop:  djnz _loop
        jr _done
_done:  ret
second: ld b,3
_loop:  djnz _loop
_done:  ret
