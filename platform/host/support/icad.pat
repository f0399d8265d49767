; Hatch patterns of the CAD host. Each pattern starts with "*NAME, description"; each
; following line is one family of parallel lines:
;   angle, x-origin, y-origin, delta-x, delta-y [, dash, ...]
; delta-x runs along the line, delta-y across it; dashes are drawn (positive), gaps (negative)
; or dots (0). Lengths are for a scale of 1.
*ANSI32, Steel
45, 0,0, 0,9.525
45, 4.49013,0, 0,9.525
*ANSI36, Marble, slate, glass
45, 0,0, 5.55625,3.175, 7.9375,-1.5875,0,-1.5875
*SQDOTS, Dots on a square grid
0, 0,0, 0,1, 0,-1
*SPANTILE, Roof tiles laid in courses, joints staggered
0, 0,0, 0,1
90, 0,0, 1,.5, 1,-1
