min
 xé + e1 -  y \ comment
st
 x + 2 >= 3
