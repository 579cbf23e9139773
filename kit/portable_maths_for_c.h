#ifndef VSA_KIT_PORTABLE_MATHS_FOR_C_H
#define VSA_KIT_PORTABLE_MATHS_FOR_C_H
/* Given to a C library's compiler first (-include), this makes the library
   call the kit's portable elementary functions where its sources call the C
   library's: the resampler designs its filters with them, so that its
   output has the same bits on every system. The float functions go through
   the double ones. */

#include <math.h>

#include "portable_maths_c.h"

#define exp vsa_portable_exp
#define log vsa_portable_log
#define log10 vsa_portable_log10
#define pow vsa_portable_pow
#define sin vsa_portable_sin
#define cos vsa_portable_cos
#define tan vsa_portable_tan
#define atan vsa_portable_atan
#define asin vsa_portable_asin
#define atan2 vsa_portable_atan2
#define sinf(x) ((float)vsa_portable_sin(x))
#define cosf(x) ((float)vsa_portable_cos(x))
#define atanf(x) ((float)vsa_portable_atan(x))

#endif
