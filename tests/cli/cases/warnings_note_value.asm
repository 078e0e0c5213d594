; A failure whose log gives no reason gets a note before the error line
 ORG 32768
 LD A,256
