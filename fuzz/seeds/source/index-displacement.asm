 LD (IX+128),A
 LD A,(IY-129)
 LD (IX+),A
 LD (IX+ -),A
 JP (IX+1)
