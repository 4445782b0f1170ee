#pragma once
// The few functions of the C maths library the calculations need. Where
// the program is linked against the shared libraries, the library is
// loaded when a calculation first asks for one, not at every start: most
// starts show a menu and wait, and loading it cost each start about a
// quarter of a millisecond and a quarter of a megabyte. The functions are
// the library's own either way, so every result is the same.
namespace pw::maths {

double pow(double x, double y);
double log(double x);
double fmod(double x, double y);
double nearbyint(double x);

}  // namespace pw::maths
