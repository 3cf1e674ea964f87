#pragma once
// A directory of the target's own, made the working directory and removed at exit, for targets
// whose inputs name files relative to where the game runs.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

inline void EnterScratchDirectory(const std::string& tag) {
    // In memory where possible: rewriting files on a disk file system costs a flush each time.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string dir = std::string(base) + "/gloom-fuzz-" + tag + "-XXXXXX";
    if (!mkdtemp(dir.data()) || chdir(dir.c_str()) != 0) std::abort();
    static std::string made;
    made = dir;
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(made, error);
    });
}

}  // namespace fuzz_support
