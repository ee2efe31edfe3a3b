#pragma once
#include "hosting/byte_sink.h"

// A sink that writes whole to the descriptor `fd` holds (read at each
// write), and gives errno when the descriptor refuses.
ByteSink descriptor_sink(const int& fd);
