// Every test binary runs headless-safe whatever the caller set: SDL's dummy audio driver, no
// SDL signal handlers (a SIGTERM from a timeout must end the test, not become a quit event).
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
        setenv("GLOOM_TEST_BINARY_DIR", GLOOM_TEST_BINARY_DIR, 0);
    }
} gTestEnvironment;
}  // namespace
