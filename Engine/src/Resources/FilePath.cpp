/*
 * Splits a path at its last separator and last dot, and turns stored backslash paths into the
 * slash form before they go to the file system. Set does the splitting once; the rest works from
 * the stored fullPath through NativePath, which FileExists and ClimbsOut also use.
 */
#include "Resources/FilePath.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Core/DebugError.h"
#include "Platform/Platform.h"

FilePath::FilePath(const char* path) { Set(path); }

void FilePath::Set(const char* path) {
    // Null keeps the current fullPath and splits it again; on a fresh object all parts stay empty.
    if (path) fullPath = path;
    if (fullPath.empty()) return;
    std::replace(fullPath.begin(), fullPath.end(), '/', '\\');

    const size_t slash = fullPath.rfind('\\');
    // For data\Levels\a.lvl the slash is at 11 and the name starts at 12, giving directory
    // data\Levels\, base name a and extension .lvl.
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    directory = fullPath.substr(0, nameStart);

    // A dot in a directory name ("./data/x") is not an extension.
    const size_t dot = fullPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) {
        baseName = fullPath.substr(nameStart);
        extension.clear();
    } else {
        baseName = fullPath.substr(nameStart, dot - nameStart);
        extension = fullPath.substr(dot);
    }
}

std::string FilePath::OpenPath() const { return NativePath(fullPath); }

uint64_t FilePath::LastAccessTime() const {
    if (fullPath.empty()) return 0;
    const std::string native = OpenPath();
    // A file that cannot be opened ends here with 0, so an error from the time query below goes to
    // ExitWithLastError instead.
    if (!std::ifstream(native, std::ios::binary).is_open()) return 0;

    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(native, error);
    if (error) {
        platform::SetLastSystemError(error.value(), error.message());
        ExitWithLastError("FilePath::LastAccessTime");
    }
    // The file clock's epoch is unspecified in C++17: go through the system clock.
    using namespace std::chrono;
    const auto sinceNow = written - std::filesystem::file_time_type::clock::now();
    const auto systemTime = system_clock::now() + duration_cast<system_clock::duration>(sinceNow);
    // One second after 1970 counts 10000000 units here and becomes 116444736010000000 with the
    // offset.
    const int64_t unix100ns = duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(
                                  systemTime.time_since_epoch()).count();
    constexpr int64_t kUnixEpochAsFileTime = 116444736000000000LL;  // 1970-01-01 in 100 ns since 1601
    return static_cast<uint64_t>(unix100ns + kUnixEpochAsFileTime);
}

std::string NativePath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(NativePath(path), error);
}

bool ClimbsOut(const std::string& path) {
    const std::string native = NativePath(path);
    if (!native.empty() && native[0] == '/') return true;
    // Whole parts are compared, so data/a..b.png passes while data/../x counts as climbing.
    for (const std::filesystem::path& part : std::filesystem::path(native))
        if (part == "..") return true;
    return false;
}
