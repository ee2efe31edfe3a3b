#pragma once
// The C++ library of Debian's emscripten predates std::bit_cast; its clang
// has the builtin the library's own version is made of.
#include <bit>
#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
