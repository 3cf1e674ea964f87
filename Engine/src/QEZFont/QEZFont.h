#pragma once
#include <string>
#include <vector>

#include "Core/IBase.h"

class FilePath;

namespace QEZ {
class Texture;
class Model;
template <class T>
class Resource;
}  // namespace QEZ

// One baked glyph: its box around the pen on the baseline (font pixels, y up) and its
// rectangle in the atlas (v counted upwards from the image's bottom row).
struct GlyphInfo {
    int codepoint = 0;
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float uLeft = 0.0f, vBottom = 0.0f, uRight = 0.0f, vTop = 0.0f;
    float advance = 0.0f;
};

// Metrics and kerning of a font baked at one pixel height, plus its atlas texture.
struct FontInfo : public QEZ::IBase {
    QEZ_TYPE_DECL()

    FontInfo();
    ~FontInfo() override;

    // Reads the font's keys and loads it, baking the atlas only when it is neither loaded nor on
    // disk. Does not attach the atlas texture.
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;

    // The glyph and kerning tables hold the range.
    bool IsLoaded() const;

    // The ".ttf" loader's work: the font baked from the file (codes 32 to 196, a 512 x 512 atlas
    // written beside it, 70 pixels high), its atlas loaded as a texture with linear filtering and
    // attached. Null when the font cannot be read.
    static QEZ::IBase* LoadFromFile(const FilePath& path);

    // Null for a code outside StartChar..EndChar-1.
    const GlyphInfo* Glyph(unsigned code) const;
    // 0 unless both codes are in range.
    float Kerning(unsigned code, unsigned next) const;
    // A font whose tables do not match its count (one that failed to load) has no range.
    bool InRange(unsigned code) const {
        return glyphCount > 0 && glyphs.size() == static_cast<size_t>(glyphCount) &&
               code >= static_cast<unsigned>(StartChar) &&
               code < static_cast<unsigned>(StartChar) + static_cast<unsigned>(glyphCount);
    }

    float FontSize = 0.0f;
    float lineHeight = 0.0f;
    std::string FontFile;
    std::string FontTexFile;
    QEZ::Resource<QEZ::Texture>* atlas = nullptr;  // not owned
    int StartChar = 0;
    int EndChar = 0;
    int glyphCount = 0;
    std::vector<GlyphInfo> glyphs;  // glyphCount entries, by code - StartChar
    std::vector<float> kerning;     // glyphCount x glyphCount, [code][next]
};

// A glyph's rectangle in the atlas, in atlas pixels with rows counted downwards.
struct AtlasRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool packed = false;
};

// What the ".ttf" loader bakes: codes 32 to 196 at 70 pixels into a 512 x 512 atlas.
constexpr int kLoaderFirstChar = 32;
constexpr int kLoaderEndChar = 197;
constexpr int kLoaderAtlasSize = 512;
constexpr float kLoaderPixelHeight = 70.0f;

// Largest glyph range a font may cover: the kerning table grows with its square.
constexpr int kMaxFontGlyphs = 4096;
// Largest pixel height a font is rasterised at.
constexpr float kMaxPixelHeight = 4096.0f;

// Packs glyphCount glyphs from firstCode of the font file's bytes into a width x height atlas and,
// only when bake is set, renders them and writes the atlas as a one-channel PNG to atlasPath.
// rects receives one entry per glyph. Returns false when the font cannot be read or the atlas
// could not be written; glyphs that did not fit are reported and come back unpacked.
bool BakeFontAtlas(const unsigned char* fontData, size_t fontSize, int firstCode, int glyphCount, float pixelHeight,
                   int width, int height, bool bake, const char* atlasPath, std::vector<AtlasRect>* rects);

// Fills info from the TrueType file at ttfPath. Without atlasPath the atlas goes beside the font
// with the extension ".png"; the path used is kept in info->FontTexFile.
bool LoadFont(const char* ttfPath, int firstCode, int endCode, int atlasWidth, int atlasHeight,
              float pixelHeight, FontInfo* info, bool bake, const char* atlasPath);

// The atlas path LoadFont uses for a font when none is given: directory and base name of the
// font with ".png", in the stored (backslash) form.
std::string DefaultAtlasPath(const std::string& ttfPath);

// One character's quad of a laid-out text, in font pixels.
struct TextQuad {
    float x0, y0, x1, y1;
    float uLeft, vBottom, uRight, vTop;
};

// Lays out text: the origin is the left end of the first baseline, lines go downwards, characters
// outside the font's range are skipped. Calls emit(const TextQuad&) per drawn character and
// returns how many there were.
template <class Emit>
int LayoutText(const char* text, const FontInfo& font, Emit&& emit) {
    float penX = 0.0f;
    float penY = 0.0f;
    int count = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            penX = 0.0f;
            penY -= font.lineHeight;
            continue;
        }
        const unsigned code = static_cast<unsigned char>(*c);
        const GlyphInfo* g = font.Glyph(code);
        if (!g) continue;
        const TextQuad quad{penX + g->x0, penY + g->y0, penX + g->x1, penY + g->y1,
                            g->uLeft,     g->vBottom,   g->uRight,    g->vTop};
        emit(quad);
        ++count;
        penX += g->advance;
        if (c[1]) penX += font.Kerning(code, static_cast<unsigned char>(c[1]));
    }
    return count;
}

// Number of characters of text that LayoutText draws.
int CountDrawnGlyphs(const char* text, const FontInfo& font);

// A new model wrapper, owned by the caller and not registered with the resource manager, holding
// the text's mesh (six vertices per drawn character) already uploaded. Null, after the box, without
// a font or a text.
QEZ::Resource<QEZ::Model>* CreateTextMesh(const char* text, FontInfo* font);
