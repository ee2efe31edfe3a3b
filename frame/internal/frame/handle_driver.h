#pragma once
#include <cstdint>

#include "frame/text_channel.h"

// The standard-handle driver's slots. Their driver instance is the Dos.

// Input on handle 0; output on handle 1, written out at every line end when
// it is a character device and only when full or closing when it is a file.
uint16_t handle_open(TextChannel& channel, void* dos);
uint16_t handle_read(TextChannel& channel, void* dos);
uint16_t handle_write_device(TextChannel& channel, void* dos);
// As handle_write_device, and a short write gives 101.
uint16_t handle_write_file(TextChannel& channel, void* dos);
// Handles 0 to 4 belong to DOS and stay open.
uint16_t handle_close(TextChannel& channel, void* dos);
