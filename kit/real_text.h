#pragma once

#include <string>

#include "kit/real6.h"

namespace kit {

// A real in the 17-character scientific field: a blank or '-', one digit, a
// decimal point, ten digits, 'E', the exponent's sign and two digits, e.g.
// " 4.5000000000E+00". Eleven significant digits; a twelfth digit of 5 or
// more rounds the eleventh up.
std::string ScientificText(Real6 value);

}  // namespace kit
