; INCLUDE finds a file beside the source, INCBIN takes part of a binary file.
        org 50000
        call routine
        ret
        include "inc/routine.asm"
        incbin "inc/blob.dat", 2, 3
        incbin "inc/blob.dat"
