* ENCODING=UTF-8
NAME          m  Iterations 5  Rows 3  Cols 4
 XU x1        c1      
 XL y         g       
 UL z
ENDATA
