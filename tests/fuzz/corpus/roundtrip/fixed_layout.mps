NAME          TESTLP
ROWS
 N  COST
 L  LIM1
 G  LIM2
 E  MYEQN
COLUMNS
    X1        COST         1.0   LIM1         1.0
    X1        LIM2         1.0
    MARKER                 'MARKER'                 'INTORG'
    X2        COST         2.0   LIM1         1.0
    X2        MYEQN       -1.0
    MARKER                 'MARKER'                 'INTEND'
    X3        COST        -1.0   MYEQN        1.0
RHS
    RHS       COST         5.0
    RHS       LIM1         4.0   LIM2         1.0
RANGES
    RNG       LIM1         2.5   MYEQN       -4.0
BOUNDS
 UP BND       X1           4.0
 MI BND       X3
 UP BND       X3           1.0
ENDATA
