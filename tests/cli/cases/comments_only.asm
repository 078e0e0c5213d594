; nothing but comments

   	
LABEL_ONLY
