min
 x + y + z
st
 c1: x + y + z <= 3
sos
 s1: S1:: x:1 y:2
 S2:: y z
pwl
 p1: y = x 1 (0, 0)
 (1, 1) -1
 z = x 0 (2,3) 0
end
