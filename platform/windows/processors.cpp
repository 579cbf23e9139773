/*
 * Counts the set bits of the process's affinity mask (binary 1011 gives 3), answering 1 if the
 * query fails or finds none.
 */
#include "platform/processors.h"

#include <bitset>

#include "platform/windows/windows_api.h"

namespace platform {

unsigned UsableProcessors() {
  DWORD_PTR process_mask, system_mask;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask)) return 1;
  const size_t count = std::bitset<sizeof process_mask * 8>(process_mask).count();
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

}  // namespace platform
