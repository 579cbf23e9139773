#pragma once
// The C library's elementary functions with the same bits on every system:
// the C libraries of Linux and Windows differ in the last place of some
// results, and a filter designed from them differs with them. Each is
// computed in double-double arithmetic to about 2^-95 of its value and
// rounded once, so a result is the nearest double but where the exact value
// lies within that of a midpoint. Zeros, infinities, NaNs and arguments
// outside a function's domain are the C library's own: C specifies those
// results exactly.

namespace kit {

double PortableExp(double x);
double PortableLog(double x);
double PortableLog10(double x);
double PortablePow(double x, double y);
double PortableSin(double x);
double PortableCos(double x);
double PortableTan(double x);
double PortableAtan(double x);
double PortableAsin(double x);
double PortableAtan2(double y, double x);

}  // namespace kit
