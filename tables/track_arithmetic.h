#pragma once
// Which arithmetic a track is computed in: hw as zolvex, sw as zolvexsw.

namespace tables {

enum class TrackArithmetic { kHardware, kSoftware };

}  // namespace tables
