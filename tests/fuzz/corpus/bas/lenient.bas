name
 xua x1 c1
 ll q
 sc x2
 bs y c1 1d3
 ZZ
endata
