NAME          SMALLLP
ROWS
 N  COST
 G  DEMAND
 L  CAP1
 E  BAL
 L  LIM
COLUMNS
    X1        COST                 2   DEMAND               1
    X1        CAP1                 1   BAL                  1
    X2        COST                 3   DEMAND               1
    X2        LIM                  1
    X3        COST                -1   BAL                 -1
    X3        CAP1                 1
RHS
    RHS       DEMAND               4   CAP1                 6
    RHS       BAL                  1   LIM                  3
BOUNDS
 UP BND       X1                   5
 LO BND       X3                  -2
 UP BND       X3                   4
ENDATA
