; A page the image does not carry: one warning line for the image
 ORG 32768
 RET
 PAGE 5
 DEFB 1,2,3
 PAGE 1
 DEFB 4
