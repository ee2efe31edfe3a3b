#pragma once
#include "platform/dos.h"
#include "platform/keyboard_bios.h"
#include "platform/video_bios.h"

// The machine the logic runs on, as the three interfaces it calls.
struct Platform {
  Dos& dos;
  VideoBios& video;
  KeyboardBios& keyboard;
};
