 DEFM "Привет"
