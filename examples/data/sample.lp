\ A small production-planning model: the sample solved by scripts/solve.
Maximize
 obj: 3 x + 2 y + 4 z
Subject To
 c1: x + y + 2 z <= 4
 c2: 2 x + z <= 5
 c3: x + 3 y + z <= 7
Bounds
 0 <= x <= 10
End
