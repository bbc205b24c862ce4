Minimize
 obj: 2 x + 3 y - 2e1z + 3ex
Subject To
 c1: x + y >= 2
 c2: x + 3
 y <= 4
 st + x >= 1
Bounds
 x <= 10
 -inf <= y <= inf
Generals
 x
End
