NAME multi
OBJNAME
 second
ROWS
 N first
 N second
 N third 2 0.5 0 0.1
 L r
COLUMNS
 x first 1 second 2
 x third 3 r 1
 y first 4 r 1
RHS
 rhs second 5
BOUNDS
 UI B x 3
 LI B y 1
 SC B y 4
 FR B2 x
ENDATA
