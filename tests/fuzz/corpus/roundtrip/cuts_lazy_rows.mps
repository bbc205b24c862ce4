NAME special
OBJSENSE
    MAX
ROWS
 N obj
 L r1
 G r2
 E r3
 L q1
USERCUTS
 L cut
LAZYCONS
 G lazy
COLUMNS
 x obj 1 r1 1
 x r2 2 cut 3
 x lazy 4 q1 5
 y r3 1 obj 2
 y q1 1
RHS
 rhs r2 1 cut 7
 rhs q1 9
QUADOBJ
 x x 2
 x y 1
QCMATRIX q1
 x x 1
 y y 1
INDICATORS
 IF r2 y 1
 IF r3 y 0
ENDATA
