maximize multi-objectives
 o1: Priority=2 Weight=0.5 AbsTol=0 RelTol=0.1
  x + y
 o2: priority=-1
  2 y + 3
st
 x + y <= 1
end
