#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "code_location.h"
#include "frame_fixture.h"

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
  Dl_info info{};
  if (dladdr(place, &info) == 0 || info.dli_saddr == nullptr)
    return ::testing::AssertionFailure() << place << " is in no known symbol";
  if (info.dli_saddr != reinterpret_cast<const void*>(function) || into == 0)
    return ::testing::AssertionFailure()
           << place << " lies in " << (info.dli_sname ? info.dli_sname : "?");
  return ::testing::AssertionSuccess();
}
