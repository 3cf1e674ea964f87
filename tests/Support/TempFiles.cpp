/*
 * The directory is made on the first TempDir() call and removed when its static owner is
 * destroyed; the helpers read and write in binary mode, so bytes pass unchanged.
 */
#include "Support/TempFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {
struct Dir {
    std::string path;
    Dir() {
        // mkdtemp fills in the X's in place, so this must be a writable array. On failure path
        // stays empty and nothing is removed later.
        char pattern[] = "/tmp/gloom-test-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
    }
    ~Dir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};
}  // namespace

const std::string& TempDir() {
    static Dir dir;
    return dir.path;
}

std::string WriteTempFile(const std::string& name, const std::string& text) {
    const std::string path = TempDir() + "/" + name;
    // The temporary stream closes with this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace testing_support
