 LD A,"
 DEFM "abc
 DEFB """"
 DEFM ""
