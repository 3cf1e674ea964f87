/*
 * Reads PNG files, checks and decodes them, and puts the pixels into GL textures.
 * DecodeImageFlipped runs the CPU half: reading, header check, decoding and row flip, where the
 * first three return a reason and an empty string means go on. LoadImage then moves the pixels
 * into a Texture and Upload hands them to GL and frees them. Binding normally goes through the
 * glstate cache; code here that calls glBindTexture directly invalidates the cache afterwards,
 * since its record may no longer match GL.
 */
#include "Graphics/QEZTexture.h"

#include <GL/glew.h>
#include <spng.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Resources/DataNames.h"
#include "Resources/FilePath.h"

namespace QEZ {

QEZ_TYPE_DEF(Texture, IBase, "class QEZ::Texture");

Texture::Texture() { CreateGLTexture(); }

Texture::Texture(const Texture& other) : IBase(other), width(other.width), height(other.height) {
    const size_t bytes = size_t(width) * height * 4;
    if (bytes == 0) {
        CreateGLTexture();
        return;
    }
    pixels.reset(new unsigned char[bytes]);
    if (other.pixels) {
        std::memcpy(pixels.get(), other.pixels.get(), bytes);
    } else if (other.id && HasGLContext()) {
        // The source's pixels are already on the GPU only: read them back.
        glstate::BindTexture2D(other.id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
        QEZ_CHECK_GL();
    }
    CreateGLTexture();
    // A source still holding CPU pixels has not uploaded them, and the copy stays in that same
    // state with its own buffer. Pixels read back from the GPU are uploaded at once, which also
    // works out opaque, a flag this constructor does not copy.
    if (!other.pixels) Upload();
}

Texture::~Texture() {
    pixels.reset();
    if (id && HasGLContext()) {
        glBindTexture(GL_TEXTURE_2D, id);
        glDeleteTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, 0);
        // GL may hand a deleted name out again. If the cache still held the old id, binding a new
        // texture with that number could be skipped as already done.
        glstate::Invalidate();
    }
}

void Texture::CreateGLTexture() {
    if (id || !HasGLContext()) return;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glstate::Invalidate();
    QEZ_CHECK_GL();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter reads mipmaps. With level 0 alone the texture would be
    // incomplete and could not be sampled, so this setting is needed, not just a matter of looks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    QEZ_CHECK_GL();
}

void Texture::Upload() {
    if (!id || size_t(width) * height == 0 || !pixels || !HasGLContext()) return;
    glstate::BindTexture2D(id);
    // Rows of any width are packed tightly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.get());
    // Has to run before the pixels are freed on the next line, as the alpha values are not kept on
    // the CPU after that.
    opaque = AllOpaque(pixels.get(), size_t(width) * height);
    pixels.reset();
    QEZ_CHECK_GL();
}

bool Texture::LoadFile(const std::string& path) {
    DecodedImage image = DecodeImageFlipped(path);
    if (!image.decoded) ReportImageProblem(path, image.error);
    return LoadImage(std::move(image));
}

bool Texture::LoadImage(DecodedImage image) {
    pixels.reset();
    if (!image.decoded) return false;
    pixels = std::move(image.pixels);
    width = image.width;
    height = image.height;
    // Returns at once when the constructor already made the texture; it matters for one
    // constructed before there was a GL context.
    CreateGLTexture();
    Upload();
    return true;
}

IBase* Texture::LoadFromFile(const FilePath& path) {
    DecodedImage image = DecodeImageFlipped(path.fullPath);
    return LoadFromImage(path, image);
}

IBase* Texture::LoadFromImage(const FilePath& path, DecodedImage& image) {
    // Checked before Create, so a file without an image never produces a Texture object that a
    // look-up could find.
    if (!image.decoded) {
        ReportImageProblem(path.fullPath, image.error + "; " + DataNames::kDefaultTexture + " is drawn in its place");
        return nullptr;
    }
    Texture* texture = Factory::Instance()->Create<Texture>(path.FileName().c_str());
    if (texture) texture->LoadImage(std::move(image));
    return texture;
}

void Texture::SetLinearFiltering() {
    if (!id || !HasGLContext()) return;
    glstate::BindTexture2D(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    QEZ_CHECK_GL();
}

bool AllOpaque(const unsigned char* rgba, size_t pixelCount) {
    unsigned char all = 255;
    // Alpha is the fourth byte of each pixel. ANDing them all keeps 255 only if each one is 255: a
    // single 254 leaves 254. There is no early exit, and zero pixels count as opaque.
    for (size_t i = 0; i < pixelCount; ++i) all &= rgba[4 * i + 3];
    return all == 255;
}

void Texture::Bind() const { glstate::BindTexture2D(id); }

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate packs at most about 1032 bytes into one: image data shorter than its rows need at that
// rate can never fill them, so its buffer is not even allocated.
constexpr uint64_t kMaxDeflateRatio = 1032;

// The length comes from strlen, so a prefix with a zero byte in it would be compared only up to
// that byte.
bool StartsWith(const std::vector<unsigned char>& bytes, const char* text) {
    const size_t length = std::strlen(text);
    return bytes.size() >= length && std::memcmp(bytes.data(), text, length) == 0;
}

// What a file that is not a PNG seems to be, from its first bytes.
std::string NotPng(const std::vector<unsigned char>& bytes) {
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return "is a GIF image, not a PNG image";
    if (StartsWith(bytes, "\xff\xd8\xff")) return "is a JPEG image, not a PNG image";
    if (StartsWith(bytes, "BM")) return "is a BMP image, not a PNG image";
    // The third byte must be white space, so "P6" and a newline match while a text starting with
    // "P65" does not.
    if (bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7' && std::isspace(bytes[2]))
        return "is a PNM image, not a PNG image";
    bool text = true;
    // Looks at no more than the first 512 bytes. Bytes from 0x80 up pass as text, so UTF-8 is
    // recognised; a zero byte or another control character ends the guess.
    for (size_t i = 0; i < bytes.size() && i < 512 && text; ++i)
        text = bytes[i] >= 0x20 || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r';
    return text ? "is a text file, not a PNG image" : "is not a PNG image (its first bytes are not a PNG signature)";
}

// Each byte is widened before the shift, as a byte of 0x80 or more shifted by 24 would not fit a
// signed int. The bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian32(const unsigned char* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// The whole file, when it is a regular file of at most kMaxImageFileBytes; else the reason.
std::string ReadImageFile(const std::string& path, std::vector<unsigned char>& bytes) {
    namespace fs = std::filesystem;
    const std::string native = NativePath(path);
    std::error_code error;
    // Links are followed, so the tests below judge the target and not the link. The error_code
    // form reports trouble without throwing.
    const fs::file_status status = fs::status(native, error);
    if (!fs::exists(status)) return "does not exist";
    // A device or a pipe (a link to /dev/zero, say) would be read for ever, or block.
    if (!fs::is_regular_file(status)) return "is not a regular file";
    const uintmax_t size = fs::file_size(native, error);
    if (error) return "cannot be read: " + error.message();
    if (size == 0) return "is empty";
    if (size > kMaxImageFileBytes)
        return "is " + std::to_string(size >> 20) + " MiB; an image file can be at most " +
               std::to_string(kMaxImageFileBytes >> 20) + " MiB";
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file) return std::string("cannot be opened: ") + std::strerror(errno);
    bytes.resize(static_cast<size_t>(size));
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int readError = errno;
    std::fclose(file);
    if (failed) return std::string("cannot be read: ") + std::strerror(readError);
    bytes.resize(read);  // a file that shrank meanwhile
    return bytes.empty() ? "is empty" : "";
}

// What the header alone rules out, before any pixel memory is taken.
std::string CheckHeader(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return NotPng(bytes);
    // The first chunk must be the 13-byte header; libspng says so when it is not.
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "";
    // The 8-byte signature, the chunk length (4) and its type (4) come first, so the width is at 8
    // + 4 + 4 = 16, the height at 20 and the bit depth at 24.
    const uint32_t width = BigEndian32(bytes.data() + 16);
    const uint32_t height = BigEndian32(bytes.data() + 20);
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0) return "is " + size + "; a texture needs at least one pixel each way";
    if (width > uint32_t(kMaxTextureSize) || height > uint32_t(kMaxTextureSize))
        return "is " + size + "; a texture can be at most " + std::to_string(kMaxTextureSize) +
               " pixels wide and tall";
    const unsigned bitDepth = bytes[24];
    // A lower bound for a row: one sample per pixel whatever the colour type, rounded up to whole
    // bytes, plus the filter byte that starts each row. At 16384 x 16384 and 8 bits that is 16385
    // * 16384 = 268451840 bytes, so a file under 260128 bytes is refused. Colour images need more
    // than this, so the test does not turn away a file that could be complete.
    const uint64_t rowBytes = (uint64_t(width) * bitDepth + 7) / 8 + 1;
    if (rowBytes * height > uint64_t(bytes.size()) * kMaxDeflateRatio)
        return "is " + size + ", more than its " + std::to_string(bytes.size()) + " bytes can hold";
    return "";
}

// Decodes a file that passed CheckHeader into RGBA rows, top row first.
std::string DecodePng(const std::vector<unsigned char>& bytes, DecodedImage& image) {
    // The deleter frees the context on every return path below.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), &spng_ctx_free);
    if (!context) return "cannot be decoded: out of memory";
    spng_ctx* ctx = context.get();
    spng_set_image_limits(ctx, kMaxTextureSize, kMaxTextureSize);
    // Text and profile chunks are skipped, but inflating them must not take more than the file.
    spng_set_chunk_limits(ctx, kMaxImageFileBytes, kMaxImageFileBytes);
    // Each later step runs only while result is 0, so the first error is the one reported at the
    // end. libspng reads from this buffer without copying it, so bytes has to outlive the decode.
    int result = spng_set_png_buffer(ctx, bytes.data(), bytes.size());
    spng_ihdr header{};
    if (result == 0) result = spng_get_ihdr(ctx, &header);
    size_t length = 0;
    if (result == 0) result = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &length);
    // FlipRows and Upload step through the buffer as width * height * 4 bytes, 24 for a 3 x 2
    // image, so any other length is refused here.
    if (result == 0 && length != size_t(header.width) * header.height * 4) result = SPNG_EOVERFLOW;
    std::unique_ptr<unsigned char[]> pixels;
    if (result == 0) {
        // The nothrow form turns a failed allocation into a reason for this one file instead of an
        // exception.
        pixels.reset(new (std::nothrow) unsigned char[length]);
        if (!pixels) return "cannot be decoded: out of memory";
        // The TRNS flag applies the transparency chunk to the alpha channel; without it such
        // images would come out opaque.
        result = spng_decode_image(ctx, pixels.get(), length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (result != 0) return std::string("is not a valid PNG image: ") + spng_strerror(result);
    // The image is filled in only after full success, so a failed decode leaves it with null
    // pixels and a size of 0 x 0.
    image.pixels = std::move(pixels);
    image.width = header.width;
    image.height = header.height;
    return "";
}

// PNG stores the top row first while GL takes the first row as the bottom one. Rows are swapped
// from the outside inwards through one spare row: of three rows, 0 and 2 change places and 1
// stays. The height must be at least 1, since height - 1 would wrap round for 0.
void FlipRows(unsigned char* pixels, uint32_t width, uint32_t height) {
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> spare(row);
    for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels + row * top;
        unsigned char* b = pixels + row * bottom;
        std::memcpy(spare.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, spare.data(), row);
    }
}

}  // namespace

void ReportImageProblem(const std::string& path, const std::string& reason) {
    DebugAssert(false, __FILE__, __LINE__, "%s %s", NativePath(path).c_str(), reason.c_str());
}

DecodedImage DecodeImageFlipped(const std::string& path) {
    DecodedImage image;
    std::vector<unsigned char> bytes;
    image.error = ReadImageFile(path, bytes);
    // The order matters: the header check rejects impossible sizes before DecodePng allocates
    // memory for them, and no step runs once a reason is set.
    if (image.error.empty()) image.error = CheckHeader(bytes);
    if (image.error.empty()) image.error = DecodePng(bytes, image);
    image.decoded = image.error.empty();
    if (image.decoded) FlipRows(image.pixels.get(), image.width, image.height);
    return image;
}

// On failure the three outputs keep whatever they held before the call. A null path gives false
// with no message, as there is no file to name.
bool LoadImageFlipped(const char* path, std::unique_ptr<unsigned char[]>& pixels, uint32_t& width,
                      uint32_t& height) {
    if (!path) return false;
    DecodedImage image = DecodeImageFlipped(path);
    if (!image.decoded) {
        ReportImageProblem(path, image.error);
        return false;
    }
    pixels = std::move(image.pixels);
    width = image.width;
    height = image.height;
    return true;
}

}  // namespace QEZ
