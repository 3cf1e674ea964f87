// Under LeakSanitizer, Mesa's driver must stay mapped until exit: when it unloads first, its
// allocations are reported without symbols and cannot be suppressed. Loading it once here with
// RTLD_NODELETE keeps it resident for every test binary.
#include <dlfcn.h>

namespace {
struct KeepGLDriverLoaded {
    KeepGLDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
        const char* libraries[] = {"libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                   "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
    }
} gKeepGLDriverLoaded;
}  // namespace
