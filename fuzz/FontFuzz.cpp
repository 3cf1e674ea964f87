// Arbitrary bytes as a font file: measured, packed and rasterised into an atlas that is written
// out. Nothing may crash, leak or read outside the file.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "QEZFont/QEZFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string font = (fuzz_support::InstallQuietReporter(), fuzz_support::ScratchFile("font.ttf"));
    static const std::string atlas = fuzz_support::ScratchFile("font.png");
    if (!fuzz_support::WriteInput(font, data, size)) return 0;
    // The loader's range at a smaller size, so that each input stays quick.
    FontInfo info;
    LoadFont(font.c_str(), 32, 197, 128, 128, 16.0f, &info, true, atlas.c_str());
    return 0;
}
