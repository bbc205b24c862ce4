NAME          m  Iterations 0  Rows 3  Cols 4
 XU x1       c1          1.500000000000000e+00
 XL x2       g           2.0
 BS y
 BR r                   -2.5e+00
 SR g  0
 SC z                    4.0
ENDATA
