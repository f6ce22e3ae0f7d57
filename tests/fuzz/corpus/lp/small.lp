max
obj: 3 x + 2 y - z
subject to
c1: x + y + z <= 10
c2: x - y >= -2
c3: x + 3 y = 6
bounds
x <= 4
-inf <= z <= 8
w free
generals
y
binaries
q
sos
s1: x:1 y:2
end
