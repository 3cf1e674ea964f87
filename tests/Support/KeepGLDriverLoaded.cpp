// Under LeakSanitizer, Mesa's driver must stay mapped until exit: when it unloads first, its
// allocations are reported without symbols and cannot be suppressed. Loading it once here with
// RTLD_NODELETE keeps it resident for every test binary.
#include <dlfcn.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOOM_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLOOM_ASAN 1
#endif

namespace {
struct KeepGLDriverLoaded {
    KeepGLDriverLoaded() {
#if defined(GLOOM_ASAN)
        const char* libraries[] = {"libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                   "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_NODELETE);
#endif
    }
} gKeepGLDriverLoaded;
}  // namespace
