#pragma once
#include "dos.h"
#include "keyboard_bios.h"
#include "video_bios.h"

// The machine the logic runs on, as the three interfaces it calls.
struct Platform {
  Dos& dos;
  VideoBios& video;
  KeyboardBios& keyboard;
};
