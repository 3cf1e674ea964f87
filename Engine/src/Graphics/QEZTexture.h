#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Core/IBase.h"

class FilePath;

namespace QEZ {

// RGBA rows, bottom row first, decoded from a file and not yet uploaded.
struct DecodedImage {
    std::unique_ptr<unsigned char[]> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    bool decoded = false;
};

// An RGBA image in a GL texture. Owns its GL texture; the CPU pixels live only until upload.
class Texture : public IBase {
    QEZ_TYPE_DECL()
public:
    Texture();  // creates the GL texture
    // A copy has its own GL texture with the same image.
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    // Clamp-to-edge, linear filtering, no mipmaps. Nothing when the texture exists.
    void CreateGLTexture();
    // Level 0 from the pixels, which are then freed. Nothing without id or pixels.
    void Upload();
    // The ".png" loader's work: decode flipped, then upload. An undecodable file leaves 0 x 0.
    void LoadFile(const std::string& path);
    // The upload half of LoadFile, for an image decoded elsewhere (on another thread).
    void LoadImage(DecodedImage image);
    // The ".png" loader: a texture named after the file, loaded from it.
    static IBase* LoadFromFile(const FilePath& path);
    // The same for a file whose image was decoded ahead of time.
    static IBase* LoadFromImage(const FilePath& path, DecodedImage& image);
    void SetLinearFiltering();
    // Binds to the 2D target of the active unit (through the state cache).
    void Bind() const;

    uint32_t width = 0;
    uint32_t height = 0;
    std::unique_ptr<unsigned char[]> pixels;  // RGBA, bottom row first
    unsigned id = 0;
    // Every texel has full alpha (known from the upload): drawn untinted it needs no blending.
    bool opaque = false;
};

// True when every one of the RGBA pixels has alpha 255.
bool AllOpaque(const unsigned char* rgba, size_t pixelCount);

// The widest and tallest texture the GL driver takes.
constexpr int kMaxTextureSize = 16384;

// Decodes any image stb_image reads into RGBA rows, bottom row first. An image larger than
// kMaxTextureSize either way is refused with a message.
bool LoadImageFlipped(const char* path, std::unique_ptr<unsigned char[]>& pixels, uint32_t& width,
                      uint32_t& height);
// The same as one value. Touches no GL state, so it may run on any thread.
DecodedImage DecodeImageFlipped(const std::string& path);

}  // namespace QEZ
