; Each surprise of the dialect: a warning on standard error, the log unchanged
 ORG 32768
X EQU LATER
START LD A,X
 CALL Ball
Ball: RET
BALL EQU 3
 ENT NOSUCH
 PAGE 5
 DEFB 1,2,3
 PAGE 2
 ORG 40000
LATER NOP
