#pragma once
// What every fuzz target needs: error boxes that answer Ignore silently, and scratch files of
// its own that are gone when the run ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/DebugError.h"

namespace fuzz_support {

class QuietReporter : public QEZ::IErrorReporter {
public:
    QEZ::ReportAnswer Report(const char*, const char*) override { return QEZ::ReportAnswer::Ignore; }
    void ReportFatal(const char*, const char*) override {}
};

inline void InstallQuietReporter() {
    static QuietReporter reporter;
    QEZ::SetErrorReporter(&reporter);
}

// A file name unique to this process, in memory where possible, removed at exit.
inline std::string ScratchFile(const std::string& suffix) {
    static std::vector<std::string> files;
    static const bool cleanup = (std::atexit([] {
                                     for (const std::string& f : files) std::remove(f.c_str());
                                 }),
                                 true);
    (void)cleanup;
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    files.push_back(std::string(dir) + "/gloom-fuzz-" + std::to_string(getpid()) + "-" + suffix);
    return files.back();
}

// Writes the input to path; false when it cannot.
inline bool WriteInput(const std::string& path, const unsigned char* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzz_support
