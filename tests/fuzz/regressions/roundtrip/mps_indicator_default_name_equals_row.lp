min
 x
st
 q1: x + [ x ^ 2 + 2 x * y ] <= 4
 i1: b = 1 -x>  y+  <= 3
 b = 0
-> x - y >= 1
end
