max
 obj: x + [ 2 x ^ 2 + 4 x * y ] / 2 + 3
st
 q1: x + [ x * y ] <= 4
 i1: b = 1 -> x + y <= 3
 b 
bounds
 x <= 10
 y free
 -inf <= b <= +inf
binaries
 b
intege[s
 z
semi-continuous
 w
sos
 s1: S1:: x:1 y:2
 S2::
pwl
 p1: y = x 1 (0, 0)
 (1, 0) -1
end
