/*
 * Gives the double-precision functions C linkage, so that C sources can link to them by their
 * plain names; there are no float forms, so float callers convert.
 */
#ifndef VSA_KIT_PORTABLE_MATHS_C_H
#define VSA_KIT_PORTABLE_MATHS_C_H
/* kit/portable_maths.h's functions for C code. */

#ifdef __cplusplus
extern "C" {
#endif

double vsa_portable_exp(double x);
double vsa_portable_log(double x);
double vsa_portable_log10(double x);
double vsa_portable_pow(double x, double y);
double vsa_portable_sin(double x);
double vsa_portable_cos(double x);
double vsa_portable_tan(double x);
double vsa_portable_atan(double x);
double vsa_portable_asin(double x);
double vsa_portable_atan2(double y, double x);

#ifdef __cplusplus
}
#endif

#endif
