/*
 * Locates the build directory from the environment or the running executable and creates the
 * picture folder below it; file system errors come back as an empty string, not an exception.
 */
#include "EndToEnd/BuildDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace e2e {

std::string BuildDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("GLOOM_TEST_BINARY_DIR"); dir && *dir) return dir;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return self.parent_path().parent_path().string();
}

std::string ArtifactDir() {
    const std::string build = BuildDir();
    if (build.empty()) return "";
    const fs::path dir = fs::path(build) / "e2e";
    std::error_code error;
    fs::create_directories(dir, error);
    // A folder that already exists is no error, so repeated calls succeed.
    return error ? std::string() : dir.string();
}

}  // namespace e2e
