NAME
ROWS
 N obj
 L r
COLUMNS
 S2 s1 'MARKER' 'SOSORG'
 a r 1
 b r 1
 SOS 'MARKER' 'SOSEND'
 c r 1
 d r 1
SOS
 S1
    c 0
    d 0
    zz 3
 s2 named
    a 5
PWLNAM
 p2 c d 0 1
 p1 a b -1 2
PWLCON
 p1 3 4
 p1 1 2
 p2 0 0
ENDATA
