; --no-warnings silences the dialect note too
 ORG 32768
 LD A,$FF
 RET
