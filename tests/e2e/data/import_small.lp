\ A small LP in LP format
Maximize
 profit: 3 x + 2 y + 4 z
Subject To
 c1: x + y + 2 z <= 4
 c2: 2 x + z <= 5
 c3: x + 3 y - z >= 1
Bounds
 0 <= x <= 3
 y <= 10
End
