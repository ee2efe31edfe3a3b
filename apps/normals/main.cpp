// normals: the program's main sequence on a simulated PC, driven from the
// terminal or the pipes this process was given.
#include "host_main.h"
#include "run_program.h"

int main() { host_run(&run_program); }
