#include "platform/maths.h"

#if PENNYWIT_MATHS_LINKED

#include <cmath>

// A program linked statically has the library in it already.
namespace pw::maths {
double pow(double x, double y) { return std::pow(x, y); }
double log(double x) { return std::log(x); }
double fmod(double x, double y) { return std::fmod(x, y); }
double nearbyint(double x) { return std::nearbyint(x); }
}  // namespace pw::maths

#else

#include <dlfcn.h>
#include <gnu/lib-names.h>

#include <string>

#include "platform/fault.h"

namespace pw::maths {

namespace {

struct Library {
    double (*pow)(double, double);
    double (*log)(double);
    double (*fmod)(double, double);
    double (*nearbyint)(double);
};

template <typename F>
void find(void* lib, const char* name, F*& fn) {
    fn = reinterpret_cast<F*>(dlsym(lib, name));
    if (!fn) throw PlatformError(Fault::Internal, std::string("the maths library has no ") + name);
}

const Library& library() {
    static const Library lib = [] {
        // By the system's own name of the library, from the system's own
        // directories, as the loader would have found it at start.
        void* h = dlopen(LIBM_SO, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            throw PlatformError(Fault::Internal, std::string("cannot load the maths library: ") + (why ? why : LIBM_SO));
        }
        Library l{};
        find(h, "pow", l.pow);
        find(h, "log", l.log);
        find(h, "fmod", l.fmod);
        find(h, "nearbyint", l.nearbyint);
        return l;
    }();
    return lib;
}

}  // namespace

double pow(double x, double y) { return library().pow(x, y); }
double log(double x) { return library().log(x); }
double fmod(double x, double y) { return library().fmod(x, y); }
double nearbyint(double x) { return library().nearbyint(x); }

}  // namespace pw::maths

#endif
