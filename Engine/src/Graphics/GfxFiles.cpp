/*
 * Reads a file in binary through a 4096-byte buffer and returns success, leaving the output empty
 * whenever the open or a read fails.
 */
#include "Graphics/GfxFiles.h"

#include <cstdio>

#include "Resources/FilePath.h"

namespace QEZ {

bool ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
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
