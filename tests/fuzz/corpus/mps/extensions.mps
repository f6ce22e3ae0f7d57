NAME ext
ROWS
 N obj
 L c1
 L c2
COLUMNS
 S1 SOS1 'MARKER' 'SOSORG'
 x obj 1 c1 1
 y obj 1 c1 1
 S1 SOS1 'MARKER' 'SOSEND'
 M 'MARKER' 'INTORG'
 z obj 1 c2 1
 M 'MARKER' 'INTEND'
 w obj 1 c2 1
 u c2 1
 v c2 1
RHS
 rhs c1 1 c2 2
RANGES
 rng c1 2
CSECTION k1 0 QUAD
 w
 u
 v
BOUNDS
 UP b z 1
 SC b x 3
INDICATORS
 IF c1 z 1
QUADOBJ
 x x 2
 x y 1
QCMATRIX c2
 w w 1
ENDATA
