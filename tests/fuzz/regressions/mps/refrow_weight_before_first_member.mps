NAME
REFROW
 ref
ROWS
 N obj
 L ref
COLUMNS
 x obj 1
 M 'MARKER' 'SOSORG'
 x ref 2
 y ref 3
 M 'MARKER' 'SOSEND'
ENDATA
