#include "platform/address_space.h"

namespace platform {

// A Windows process has no address-space limit of its own to fit.
std::optional<uint64_t> FitAddressSpaceLimit() { return std::nullopt; }

}  // namespace platform
