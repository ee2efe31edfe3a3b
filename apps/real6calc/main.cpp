// real6calc: answers six-byte real requests, one a line, from stdin on stdout.
#include <unistd.h>

#include "run_requests.h"

int main() { return run_requests(STDIN_FILENO, STDOUT_FILENO); }
