метка EQU 5 ; пять
 ORG 32768
 LD A,МЕТКА
 DEFB метка+1
