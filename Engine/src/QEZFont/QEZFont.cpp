#include "QEZFont/QEZFont.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The library is built with the rectangle packer included first; its record layout must match.
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#include <stb_image_write.h>

#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZTexture.h"
#include "Resources/FilePath.h"
#include "Resources/Resource.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(FontInfo, QEZ::IBase, "struct FontInfo");

namespace {

bool ReadWholeFile(const char* path, std::vector<unsigned char>* bytes) {
    FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 12 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Encodes the coverage as a grey PNG and replaces the file; no file is left when it fails.
bool WriteAtlasPng(const char* path, const unsigned char* pixels, int width, int height) {
    if (!path || !*path) return false;
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 1, pixels, width)) return false;
    const std::string native = NativePath(path);
    FILE* file = std::fopen(native.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(native.c_str());
    return false;
}

}  // namespace

FontInfo::FontInfo() = default;
FontInfo::~FontInfo() = default;

bool FontInfo::IsLoaded() const {
    const size_t n = static_cast<size_t>(glyphCount);
    return glyphCount > 0 && glyphs.size() == n && kerning.size() == n * n;
}

void FontInfo::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadString("FontFile", &FontFile);
    serializer->ReadString("FontTexFile", &FontTexFile);
    serializer->ReadInt("StartChar", &StartChar);
    serializer->ReadInt("EndChar", &EndChar);
    serializer->ReadFloat("FontSize", &FontSize);
    DebugErrorIf(FontFile.empty(), __FILE__, __LINE__, "FontInfo::StreamRead: Font file empty!");
    if (FontFile.empty()) return;
    if (FontTexFile.empty()) {
        char size[64];
        std::snprintf(size, sizeof size, "%f", FontSize);
        FontTexFile = FilePath(FontFile).baseName + "_" + size + ".png";
    }
    // An atlas already loaded or on disk is reused as it is.
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    bool haveAtlas = resources->GetTyped<QEZ::Texture>(FilePath(FontTexFile).FileName().c_str()) != nullptr;
    if (!haveAtlas && FileExists(FontTexFile)) haveAtlas = resources->Load<QEZ::Texture>(FontTexFile.c_str()) != nullptr;
    const std::string fontFile = FontFile, atlasFile = FontTexFile;
    LoadFont(fontFile.c_str(), StartChar, EndChar, 256, 64, FontSize, this, !haveAtlas, atlasFile.c_str());
}

void FontInfo::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteString("FontFile", &FontFile);
    serializer->WriteString("FontTexFile", &FontTexFile);
    serializer->WriteInt("StartChar", &StartChar);
    serializer->WriteInt("EndChar", &EndChar);
    serializer->WriteFloat("FontSize", &FontSize);
}

const GlyphInfo* FontInfo::Glyph(unsigned code) const {
    if (!InRange(code)) return nullptr;
    return &glyphs[code - static_cast<unsigned>(StartChar)];
}

float FontInfo::Kerning(unsigned code, unsigned next) const {
    if (!InRange(code) || !InRange(next)) return 0.0f;
    const size_t n = static_cast<size_t>(glyphCount);
    if (kerning.size() != n * n) return 0.0f;
    return kerning[(code - StartChar) * n + (next - StartChar)];
}

std::string DefaultAtlasPath(const std::string& ttfPath) {
    std::string full = ttfPath;
    for (char& c : full)
        if (c == '/') c = '\\';
    const size_t slash = full.find_last_of('\\');
    const size_t dot = full.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return full + ".png";
    return full.substr(0, dot) + ".png";
}

bool BakeFontAtlas(const unsigned char* fontData, int firstCode, int glyphCount, float pixelHeight,
                   int width, int height, bool bake, const char* atlasPath, std::vector<AtlasRect>* rects) {
    rects->assign(glyphCount > 0 ? static_cast<size_t>(glyphCount) : 0, AtlasRect{});
    if (glyphCount <= 0) return true;

    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, fontData, stbtt_GetFontOffsetForIndex(fontData, 0))) return false;

    std::vector<stbtt_packedchar> chars(static_cast<size_t>(glyphCount));
    std::memset(chars.data(), 0, chars.size() * sizeof(stbtt_packedchar));
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.first_unicode_codepoint_in_range = firstCode;
    range.num_chars = glyphCount;
    range.chardata_for_range = chars.data();

    unsigned char* pixels = nullptr;
    if (bake) {
        pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(width) * height, 1));
        if (!pixels) {
            DebugErrorIf(true, __FILE__, __LINE__, "ERROR WHILE LOADING FONT");
            return false;
        }
    }
    stbtt_pack_context pack;
    stbrp_rect* packRects = nullptr;
    const bool begun = width > 1 && height > 1 && stbtt_PackBegin(&pack, pixels, width, height, width, 1, nullptr);
    if (begun) packRects = static_cast<stbrp_rect*>(std::calloc(static_cast<size_t>(glyphCount), sizeof(stbrp_rect)));
    DebugErrorIf(!packRects, __FILE__, __LINE__, "ERROR WHILE LOADING FONT");
    if (!packRects) {
        if (begun) stbtt_PackEnd(&pack);
        std::free(pixels);
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int n = stbtt_PackFontRangesGatherRects(&pack, &font, &range, 1, packRects);
    stbtt_PackFontRangesPackRects(&pack, packRects, n);

    // The rectangles as rendering leaves them: padding taken off the left and top. Glyphs the
    // font lacks after the first one share its rectangle, as the renderer does.
    int unpacked = 0;
    int missing = -1;
    for (int i = 0; i < n; ++i) {
        const stbrp_rect& r = packRects[i];
        AtlasRect& out = (*rects)[static_cast<size_t>(i)];
        if (!r.was_packed) {
            ++unpacked;
            continue;
        }
        if (r.w == 0 && r.h == 0) {
            if (missing >= 0) out = (*rects)[static_cast<size_t>(missing)];
            continue;
        }
        out = AtlasRect{r.x + 1, r.y + 1, r.x + r.w, r.y + r.h, true};
        if (missing < 0 && stbtt_FindGlyphIndex(&font, firstCode + i) == 0) missing = i;
    }
    DebugErrorIf(unpacked > 0, __FILE__, __LINE__, "LoadFont: %d glyphs did not fit the %d x %d atlas", unpacked,
                 width, height);

    bool ok = true;
    if (bake) {
        stbtt_PackFontRangesRenderIntoRects(&pack, &font, &range, 1, packRects);
        ok = WriteAtlasPng(atlasPath, pixels, width, height);
        DebugErrorIf(!ok, __FILE__, __LINE__, "LoadFont: Could not write the font atlas %s", atlasPath ? atlasPath : "");
    }
    stbtt_PackEnd(&pack);
    std::free(packRects);
    std::free(pixels);
    return ok;
}

bool LoadFont(const char* ttfPath, int firstCode, int endCode, int atlasWidth, int atlasHeight, float pixelHeight,
              FontInfo* info, bool bake, const char* atlasPath) {
    DebugAssert(ttfPath != nullptr, __FILE__, __LINE__, "No Font file name provided");
    DebugAssert(info != nullptr, __FILE__, __LINE__, "No Font Info provided when loading the font file");
    if (!ttfPath || !info) return false;

    info->FontFile = ttfPath;
    info->FontTexFile = atlasPath ? std::string(atlasPath) : DefaultAtlasPath(ttfPath);
    info->StartChar = firstCode;
    info->EndChar = endCode;
    info->FontSize = pixelHeight;
    info->glyphCount = 0;
    info->glyphs.clear();
    info->kerning.clear();

    const int count = endCode - firstCode;
    const bool rangeOk = firstCode >= 0 && count >= 0 && count <= kMaxFontGlyphs;
    DebugErrorIf(!rangeOk, __FILE__, __LINE__, "LoadFont: Bad character range %d to %d in %s", firstCode, endCode,
                 ttfPath);
    if (!rangeOk) return false;

    std::vector<unsigned char> data;
    stbtt_fontinfo font;
    // A font file holds at least its 12-byte offset table.
    const bool readable = ReadWholeFile(ttfPath, &data) &&
                          stbtt_GetFontOffsetForIndex(data.data(), 0) >= 0 &&
                          stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
    DebugErrorIf(!readable, __FILE__, __LINE__, "LoadFont: Could not read the font file %s", ttfPath);
    if (!readable) return false;

    std::vector<AtlasRect> rects;
    const bool baked = BakeFontAtlas(data.data(), firstCode, count, pixelHeight, atlasWidth, atlasHeight, bake,
                                     info->FontTexFile.c_str(), &rects);

    info->glyphCount = count;
    info->glyphs.assign(static_cast<size_t>(count), GlyphInfo{});
    info->kerning.assign(static_cast<size_t>(count) * count, 0.0f);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    info->lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;

    const float w = static_cast<float>(atlasWidth > 0 ? atlasWidth : 1);
    const float h = static_cast<float>(atlasHeight > 0 ? atlasHeight : 1);
    std::vector<int> glyphIndex(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) glyphIndex[static_cast<size_t>(i)] = stbtt_FindGlyphIndex(&font, firstCode + i);

    for (int i = 0; i < count; ++i) {
        const int g = glyphIndex[static_cast<size_t>(i)];
        GlyphInfo& glyph = info->glyphs[static_cast<size_t>(i)];
        glyph.codepoint = firstCode + i;
        int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
        if (stbtt_GetGlyphBox(&font, g, &bx0, &by0, &bx1, &by1)) {
            glyph.x0 = bx0 * scale;
            glyph.y0 = by0 * scale;
            glyph.x1 = bx1 * scale;
            glyph.y1 = by1 * scale;
        }
        if (i < static_cast<int>(rects.size())) {
            const AtlasRect& r = rects[static_cast<size_t>(i)];
            glyph.uLeft = r.x0 / w;
            glyph.uRight = r.x1 / w;
            glyph.vBottom = 1.0f - r.y1 / h;
            glyph.vTop = 1.0f - r.y0 / h;
        }
        int advance = 0, leftBearing = 0;
        stbtt_GetGlyphHMetrics(&font, g, &advance, &leftBearing);
        glyph.advance = advance * scale;
        float* row = &info->kerning[static_cast<size_t>(i) * count];
        for (int j = 0; j < count; ++j)
            row[j] = stbtt_GetGlyphKernAdvance(&font, g, glyphIndex[static_cast<size_t>(j)]) * scale;
    }
    return baked;
}

QEZ::IBase* FontInfo::LoadFromFile(const FilePath& path) {
    FontInfo* info = QEZ::Factory::Instance()->Create<FontInfo>(path.FileName().c_str());
    if (!info) return nullptr;
    LoadFont(path.fullPath.c_str(), 32, 197, 512, 512, 70.0f, info, true, nullptr);
    if (!info->IsLoaded()) {
        delete info;
        return nullptr;
    }
    info->atlas = QEZ::ResourceManager::Instance()->Load<QEZ::Texture>(info->FontTexFile.c_str());
    if (QEZ::Texture* atlas = info->atlas ? info->atlas->Get() : nullptr) atlas->SetLinearFiltering();
    return info;
}

int CountDrawnGlyphs(const char* text, const FontInfo& font) {
    int count = 0;
    for (const char* c = text; c && *c; ++c)
        if (*c != '\n' && font.InRange(static_cast<unsigned char>(*c))) ++count;
    return count;
}

QEZ::Resource<QEZ::Model>* CreateTextMesh(const char* text, FontInfo* font) {
    DebugAssert(font != nullptr, __FILE__, __LINE__, "CreateTextMesh: You must provide a FontInfo structure");
    DebugAssert(text != nullptr, __FILE__, __LINE__, "CreateTextMesh: You must provide a valid text");
    if (!font || !text) return nullptr;

    auto* model = new QEZ::Model();
    model->vertices.reserve(static_cast<size_t>(CountDrawnGlyphs(text, *font)) * 6);
    LayoutText(text, *font, [&](const TextQuad& q) {
        const QEZ::Vertex corners[6] = {
            {{q.x0, q.y1}, {q.uLeft, q.vTop}, {1, 1, 1, 1}},  {{q.x0, q.y0}, {q.uLeft, q.vBottom}, {1, 1, 1, 1}},
            {{q.x1, q.y0}, {q.uRight, q.vBottom}, {1, 1, 1, 1}}, {{q.x0, q.y1}, {q.uLeft, q.vTop}, {1, 1, 1, 1}},
            {{q.x1, q.y0}, {q.uRight, q.vBottom}, {1, 1, 1, 1}}, {{q.x1, q.y1}, {q.uRight, q.vTop}, {1, 1, 1, 1}},
        };
        model->vertices.insert(model->vertices.end(), corners, corners + 6);
    });
    model->UploadToGPU();
    auto* wrapper = new QEZ::Resource<QEZ::Model>();
    wrapper->SetRaw(model);
    return wrapper;
}
