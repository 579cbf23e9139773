#pragma once
// The program's stored real constants, as their six bytes.

#include "kit/real6.h"

namespace kit {

Real6 PiReal6();        // 130, 33, 162, 218, 15, 73
Real6 TwoPiReal6();     // 131, 33, 162, 218, 15, 73
Real6 TwentyPiReal6();  // 134, 170, 74, 209, 83, 123
Real6 TimeStepReal6();  // 1/11025: 115, 144, 58, 198, 55, 62

}  // namespace kit
