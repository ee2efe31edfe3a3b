/* The ten lines every normal run prints, for the C peer and the least
   drawing; C and C++ both include this. */
#ifndef NORMALS_BENCH_NORMAL_RUN_LINES_H
#define NORMALS_BENCH_NORMAL_RUN_LINES_H

#define NORMAL_RUN_LINE_COUNT 10
#define NORMAL_RUN_LINES                                                  \
  " 78.75\n102.19\n 98.51\n 90.63\n113.30\n109.97\n107.17\n 89.48\n 88.43\n" \
  " 88.17\n"

#endif
