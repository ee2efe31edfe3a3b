#pragma once
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdint>

#include "frame_fixture/frame_fixture.h"
#include "platform/code_location.h"

// The start of the function that holds `place` and its name where known;
// false when it lies in none. Windows keeps no symbol table in the image,
// but every x64 function's bounds are in its unwind table.
inline bool function_holding(const void* place, const void*& start, const char*& name) {
#ifdef _WIN32
  DWORD64 image = 0;
  const auto pc = reinterpret_cast<DWORD64>(place);
  const RUNTIME_FUNCTION* entry = RtlLookupFunctionEntry(pc, &image, nullptr);
  if (entry == nullptr) return false;
  start = reinterpret_cast<const void*>(image + entry->BeginAddress);
  name = nullptr;
#else
  Dl_info info{};
  if (dladdr(place, &info) == 0 || info.dli_saddr == nullptr) return false;
  start = info.dli_saddr;
  name = info.dli_sname;
#endif
  return true;
}

// Whether the reported location stands for a place inside `function`, past
// its first instruction. Sixteen-bit segments keep only the low 20 bits of
// the distance from the image start (a sanitizer build's image is larger), so
// the place is the one in the function with the same low 20 bits, and it
// must map to exactly the reported location.
template <typename Function>
::testing::AssertionResult located_inside(const ReportedLocation& r, uint16_t psp,
                                          Function* function) {
  const FarPtr absolute{r.location.offset, static_cast<uint16_t>(r.location.segment + psp + 0x10)};
  const auto start = reinterpret_cast<uintptr_t>(function);
  const auto mapped = reinterpret_cast<uintptr_t>(code_address(absolute, psp));
  const uintptr_t into = (mapped - start) & 0xFFFFF;
  const void* place = reinterpret_cast<const void*>(start + into);
  if (!(code_location(place, psp) == absolute))
    return ::testing::AssertionFailure() << "no place in the function maps to the report";
  const void* holder = nullptr;
  const char* name = nullptr;
  if (!function_holding(place, holder, name))
    return ::testing::AssertionFailure() << place << " is in no known symbol";
  if (holder != reinterpret_cast<const void*>(function) || into == 0)
    return ::testing::AssertionFailure() << place << " lies in " << (name ? name : "?");
  return ::testing::AssertionSuccess();
}
