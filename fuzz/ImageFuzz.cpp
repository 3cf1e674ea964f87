// Arbitrary bytes as a ".png" file, loaded by the texture loader: decoded, flipped and uploaded.
#include <cstdint>
#include <string>

#include "FuzzGL.h"
#include "FuzzSupport.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZTexture.h"
#include "Resources/FilePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = (fuzz_support::InstallQuietReporter(), fuzz_support::StartGL(),
                                     QEZ::Factory::Instance()->Register<QEZ::Texture>(),
                                     fuzz_support::ScratchFile("image.png"));
    if (!fuzz_support::WriteInput(path, data, size)) return 0;
    delete QEZ::Texture::LoadFromFile(FilePath(path.c_str()));
    return 0;
}
