#pragma once
#include <cstdint>
#include <vector>

#include "hosting/follow_cursor.h"
#include "hosting/screen_view.h"

// What the console shows in each cell of the screen (character low,
// attribute high), or UNKNOWN_CELL; one entry per screen cell, row by row.
using CellShadow = std::vector<uint32_t>;
inline constexpr uint32_t UNKNOWN_CELL = 0xFFFFFFFF;

// A rectangle of screen cells, bounds included.
struct CellRect {
  uint16_t top = 0;
  uint16_t left = 0;
  uint16_t bottom = 0;
  uint16_t right = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The cells of the view that differ from the shadow, as few rectangles:
// each run of rows with a change becomes one rectangle spanning the columns
// changed in any of them. The shadow is brought up to date.
std::vector<CellRect> changed_rectangles(const ScreenView& screen, const ScreenWindow& view,
                                              CellShadow& shadow);
