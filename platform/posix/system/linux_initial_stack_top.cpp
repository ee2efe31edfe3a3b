#include "posix_system/initial_stack_top.h"

#include <sys/auxv.h>

#include <cstring>

// The executable's name is the last thing the kernel copies in under the top.
bool initial_stack_top(const void*, uintptr_t& top, uintptr_t& page) {
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  page = getauxval(AT_PAGESZ);
  if (name == nullptr || page == 0) return false;
  const uintptr_t name_end = reinterpret_cast<uintptr_t>(name) + std::strlen(name) + 1;
  top = (name_end + page - 1) & ~(page - 1);
  return true;
}
