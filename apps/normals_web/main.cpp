// normals in a web page: the program's main sequence on a simulated PC,
// drawn in the page and typed at from its keyboard.
#include "program/run_program.h"
#include "web/web_host.h"

int main(int argc, char** argv) { web_run(&run_program, argc, argv); }
