#include "Graphics/GfxFiles.h"

#include <algorithm>
#include <cstdio>

namespace QEZ {

std::string OpenablePath(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* file = std::fopen(OpenablePath(path).c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

}  // namespace QEZ
