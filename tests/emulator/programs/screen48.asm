; A 48K program: a subroutine called through the stack the snapshot starts with, and a byte
; of page 0, which the snapshot places at #C000. The result, #42, goes to the first screen
; byte. Like every program here it ends in a loop on itself, where the test stops Fuse.
        ORG #8000
START   LD A,(DATA)
        CALL ADDTWO
        LD (#4000),A
        JR STOP
ADDTWO  ADD A,2
        RET
STOP    JR STOP
        PAGE 0
DATA    DEFB #40
