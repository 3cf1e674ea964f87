/*
 * Decodes image files into RGBA rows and moves them into GL textures. LoadFile decodes, LoadImage
 * takes the pixels over, and Upload gives them to GL and frees the CPU copy. Decoding needs no GL
 * context, so it can be done ahead and its result passed to LoadFromImage; without a context the
 * pixels stay in memory. Binds go through the state cache, and each direct bind is followed by an
 * invalidation.
 */
#include "Graphics/QEZTexture.h"

#include <GL/glew.h>
#include <stb_image.h>

#include <cstdio>
#include <cstring>

#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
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
    // A source that still holds CPU pixels gives the copy pixels that wait for Upload in the same
    // way. Pixels read back from GL are uploaded at once, which also works out opaque and frees
    // them.
    if (!other.pixels) Upload();
}

Texture::~Texture() {
    pixels.reset();
    if (id && HasGLContext()) {
        glBindTexture(GL_TEXTURE_2D, id);
        glDeleteTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The direct binds bypassed the cache, and GL may reuse the deleted id for another
        // texture.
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
    // GL's default minification filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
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
    // Has to come before the pixels are freed. SpriteBatch::NeedsBlend relies on the result to
    // turn blending off.
    opaque = AllOpaque(pixels.get(), size_t(width) * height);
    pixels.reset();
    QEZ_CHECK_GL();
}

void Texture::LoadFile(const std::string& path) { LoadImage(DecodeImageFlipped(path)); }

void Texture::LoadImage(DecodedImage image) {
    pixels.reset();
    // On a failed decode, a texture that already holds an image keeps its size and its GL image.
    if (!image.decoded) return;
    pixels = std::move(image.pixels);
    width = image.width;
    height = image.height;
    CreateGLTexture();
    Upload();
}

IBase* Texture::LoadFromFile(const FilePath& path) {
    Texture* texture = Factory::Instance()->Create<Texture>(path.FileName().c_str());
    if (texture) texture->LoadFile(path.fullPath);
    return texture;
}

IBase* Texture::LoadFromImage(const FilePath& path, DecodedImage& image) {
    Texture* texture = Factory::Instance()->Create<Texture>(path.FileName().c_str());
    // The pixels are moved out of the caller's image, which no longer holds them afterwards.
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

// ANDs the alpha bytes together, so one lower value spoils the result: 255 & 254 is 254. Zero
// pixels count as opaque.
bool AllOpaque(const unsigned char* rgba, size_t pixelCount) {
    unsigned char all = 255;
    for (size_t i = 0; i < pixelCount; ++i) all &= rgba[4 * i + 3];
    return all == 255;
}

void Texture::Bind() const { glstate::BindTexture2D(id); }

// The outputs are written only on success; on any failure they keep what the caller had in them.
bool LoadImageFlipped(const char* path, std::unique_ptr<unsigned char[]>& pixels, uint32_t& width,
                      uint32_t& height) {
    if (!path) return false;
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) return false;
    int w = 0, h = 0, channels = 0;
    // The driver refuses larger textures; decoding one would only cost the memory.
    if (stbi_info_from_file(file, &w, &h, &channels) && (w > kMaxTextureSize || h > kMaxTextureSize)) {
        std::fclose(file);
        DebugAssert(false, __FILE__, __LINE__, "%s is %d x %d pixels; a texture can be at most %d pixels wide and tall",
                    path, w, h, kMaxTextureSize);
        return false;
    }
    // stbi_info_from_file puts the file position back, so this reads from the start. The 4 asks
    // for RGBA whatever the file holds, which the row size below depends on.
    unsigned char* decoded = stbi_load_from_file(file, &w, &h, &channels, 4);
    std::fclose(file);
    if (!decoded) return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    const size_t row = size_t(width) * 4;
    pixels.reset(new unsigned char[row * height]);
    // stb_image gives the top row first, GL expects the bottom one: with height 3, rows 0, 1, 2
    // come from rows 2, 1, 0.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(pixels.get() + row * y, decoded + row * (height - 1 - y), row);
    stbi_image_free(decoded);
    return true;
}

DecodedImage DecodeImageFlipped(const std::string& path) {
    DecodedImage image;
    image.decoded = LoadImageFlipped(path.c_str(), image.pixels, image.width, image.height);
    return image;
}

}  // namespace QEZ
