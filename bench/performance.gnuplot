# SPDX-License-Identifier: MIT
# Cost against the number of devices, from kaldo-benchreport's plot data:
#   gnuplot -e "data='plot.dat'; output='performance.png'" performance.gnuplot
# Log-log axes: a straight line of slope one is linear growth; the dotted
# line of each colour is the operation's floor.
set terminal pngcairo size 1000,720 font ",10"
set output output
set logscale xy
set xrange [800:125000]
set xtics ("1,000" 1000, "10,000" 10000, "100,000" 100000)
set format y "%g"
set xlabel "devices in the machine"
set ylabel "CPU time per call (ms)"
set title "Kaldo on generated machines: cost per call (solid) and its floor (dotted)"
set key inside left top spacing 1.1 font ",9" box opaque
set grid xtics ytics mxtics mytics lc rgb "#dddddd"

# Columns of plot.dat: devices, then each operation and its floor.
ops = "2 4 8 14 16 20 22"
names = "'load (floor: bare DOM parse)' 'allDevices, no handle held' 'listFromType, no handle held' 'query IS Battery' 'query usage == FileSystem' 'accessor on every device, first use' 'accessor on every device, cached'"
colors = "#1f77b4 #d62728 #2ca02c #9467bd #8c564b #ff7f0e #17becf"

plot for [i=1:words(ops)] data using 1:(column(word(ops,i)+0)) with linespoints lw 2 pt 7 lc rgb word(colors,i) title word(names,i), \
     for [i=1:words(ops)] data using 1:(column(word(ops,i)+1)) with lines dt 3 lw 1.5 lc rgb word(colors,i) notitle, \
     x / 1000 * 0.01 with lines dt 2 lw 1 lc rgb "#888888" title "linear growth (slope 1)"
