; A classic failure that pasmo and sjasmplus both assemble: a note names them
 ORG 32768
 LD A,$FF
 RET
