min
 x + y + z + w + v
st
 c1: x + y >= 1
user cuts
 u1: x + y <= 5
lazy constraints
 x - y >= -2 -> z
bounds
 x <= 10
 -inf <= y <= inf
 z free
 2 <= w <= 3
 q >= 2
generals
 x
integers
 z v
binaries
 w
semi-continuous
 y
end
