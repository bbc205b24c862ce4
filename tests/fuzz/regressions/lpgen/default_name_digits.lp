\ A set named like a default set name with more digits than default names hold,
\ then an unnamed set: it gets a free default name (s1), nothing is leaked.
min
 x + y
sos
 s12345678901234567: S1:: x:1 y:2
 S2:: x:1 y:2
end
