;
:
 ,
,,
 LD ,
 LD A,
		
$
#
%
