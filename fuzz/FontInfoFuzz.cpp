// Arbitrary bytes as a ".finfo" file: read (which loads the font it names), written and read
// back. It runs in a directory of its own, and inputs naming a directory are skipped, so that
// the atlas a font load writes stays there.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "QEZFont/QEZFont.h"
#include "ScratchDirectory.h"
#include "Utilities/XMLSerializer.h"

namespace {

bool NamesADirectory(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (data[i] == '/' || data[i] == '\\') return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::InstallQuietReporter(), fuzz_support::EnterScratchDirectory("finfo"), true);
    (void)ready;
    if (NamesADirectory(data, size) || !fuzz_support::WriteInput("in.finfo", data, size)) return 0;
    FontInfo info;
    QEZ::LoadObjectFromFile(&info, "in.finfo");
    QEZ::SaveObjectToFile(&info, "out.finfo");
    FontInfo again;
    QEZ::LoadObjectFromFile(&again, "out.finfo");
    return 0;
}
