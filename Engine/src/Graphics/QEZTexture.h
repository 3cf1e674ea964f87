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
    // Why the file gave no image, worded to follow its name ("is empty"); empty once decoded.
    std::string error;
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
    // Decodes flipped, then uploads. A file that gives no image is reported with its reason and
    // leaves the texture 0 x 0; false then.
    bool LoadFile(const std::string& path);
    // The upload half of LoadFile, for an image decoded elsewhere (on another thread). False, and
    // nothing reported, for an image that was not decoded.
    bool LoadImage(DecodedImage image);
    // The ".png" loader: a texture named after the file, loaded from it. A file that gives no
    // image is reported (file and reason) and gives null, so that look-ups fall back to the
    // default texture.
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

// The largest image file read. A texture the driver takes compresses far below it; the bound
// keeps a file that will not end from being read on and on.
constexpr size_t kMaxImageFileBytes = size_t(128) << 20;

// Decodes a PNG file into RGBA rows, bottom row first. Anything else, an empty, unreadable or
// oversized file, an image of no pixels or one larger than kMaxTextureSize either way is refused
// with one message naming the file and the reason.
bool LoadImageFlipped(const char* path, std::unique_ptr<unsigned char[]>& pixels, uint32_t& width,
                      uint32_t& height);
// The same as one value, with the reason instead of a message. Touches no GL state and shows no
// box, so it may run on any thread.
DecodedImage DecodeImageFlipped(const std::string& path);
// One box: the file (with "/") and the reason DecodeImageFlipped gave.
void ReportImageProblem(const std::string& path, const std::string& reason);

}  // namespace QEZ
