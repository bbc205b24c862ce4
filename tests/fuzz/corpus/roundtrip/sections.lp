Maximize multi-objectives
 o1: Priority=2 Weight=1 AbsTol=0 RelTol=0
  x + [ 2 x ^ 2 + 4 x * y ] / 2
Subject To
 i1: b = 1 -> x + y <= 3
 q1: [ x ^ 2 ] <= 4
User Cuts
 u1: x + y <= 5
Lazy Constraints
 l1: x - y >= -2
SOS
 s1: S1:: x:1 y:2
PWL
 p1: y = x 1 (0, 0) (1, 1) -1
End
