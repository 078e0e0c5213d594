; Only sjasmplus reads 0b101 as binary: the note names sjasmplus alone
 ORG 32768
 LD A,0b101
