/*
 * Turns a font file into glyph boxes, kerning and a texture atlas, and turns text into a mesh that
 * uses them. FontInfo::StreamRead and FontInfo::LoadFromFile both go through LoadFont, which opens
 * the file as a FontFace, has BakeFontAtlas place and optionally draw the glyphs, and then fills
 * the FontInfo. The drawn atlas travels through a PNG on disk, which the resource manager loads as
 * a texture. Placement is worked out anew on each load, even when an existing PNG is reused, so
 * the texture coordinates fit only if range, pixel height and atlas size are those the PNG was
 * drawn with. CreateTextMesh needs a FontInfo that has been filled this way.
 */
#include "QEZFont/QEZFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <stb_image_write.h>
#include <stb_rect_pack.h>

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

// Finds the size by seeking to the end and then reads it in one go; a short read counts as
// failure. An empty file succeeds with no bytes, and FontFace::Open then refuses it.
bool ReadWholeFile(const char* path, std::vector<unsigned char>* bytes) {
    FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    // ftell answers -1 on failure, which the size test below catches before the value is turned
    // into a length.
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return ok;
}

// Receives the encoder's output; context is the vector to grow. Appending keeps the image whole
// however many pieces it comes in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Encodes the coverage as a grey PNG and replaces the file; no file is left when it fails.
bool WriteAtlasPng(const char* path, const unsigned char* pixels, int width, int height) {
    if (!path || !*path) return false;
    std::vector<unsigned char> png;
    // Encoded in memory first, so the file is opened only once the whole image is ready.
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 1, pixels, width)) return false;
    const std::string native = NativePath(path);
    FILE* file = std::fopen(native.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Buffered bytes may reach the disk only on closing, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(native.c_str());
    return false;
}

// Space kept right of and below every glyph in the atlas.
constexpr int kPadding = 1;

// A glyph's bitmap in whole pixels around the pen, rows counted downwards from the top.
struct PixelBox {
    // x1 and y1 lie just past the last pixel. Rows above the baseline are negative, and a box left
    // at zero stands for a glyph with nothing to draw.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// A glyph's box (y up) and advance in font units.
struct UnitMetrics {
    // Left at zero for a glyph that cannot be loaded; one without an outline, such as a space,
    // still gets its advance.
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long advance = 0;
};

// FreeType shortens a table that runs past the end of the file and reads on; such a file is a
// damaged copy and is refused whole. Collections and other formats get FreeType's own checks.
bool TablesInsideFile(const unsigned char* data, size_t size) {
    // Numbers in these font files are stored with the high byte first, whatever the host's order.
    const auto u16 = [data](size_t at) { return static_cast<uint32_t>(data[at]) << 8 | data[at + 1]; };
    const auto u32 = [&u16](size_t at) { return u16(at) << 16 | u16(at + 2); };
    // The header takes 12 bytes and each table record another 16, so a font with 10 tables needs
    // 172 bytes before its records may be read.
    if (size < 12) return false;
    const uint32_t version = u32(0);
    constexpr uint32_t kTrueType = 0x00010000, kApple = 0x74727565 /* true */, kCff = 0x4F54544F /* OTTO */;
    if (version != kTrueType && version != kApple && version != kCff) return true;
    const size_t tables = u16(4);
    if (12 + tables * 16 > size) return false;
    for (size_t i = 0; i < tables; ++i) {
        // Within its 16 bytes, a record holds the table's offset at byte 8 and its length at byte
        // 12.
        const size_t offset = u32(12 + i * 16 + 8), length = u32(12 + i * 16 + 12);
        // Compared by subtraction, since offset + length could wrap where size_t has 32 bits. The
        // first test keeps the subtraction from going below zero.
        if (offset > size || length > size - offset) return false;
    }
    return true;
}

// A TrueType face over bytes the caller keeps, scaled so that ascent - descent is the pixel
// height. The outlines are scaled here rather than by FreeType's sizing, which may round the
// size to whole pixels for some fonts.
class FontFace {
public:
    FontFace() = default;
    // The destructor releases both handles, so a copy would release them twice.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() {
        // The face goes first: closing the library also destroys its faces, and the handle would
        // then be dangling.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // False for anything FreeType rejects, a face without outlines or without a vertical extent.
    bool Open(const unsigned char* data, size_t size, float pixelHeight) {
        // FreeType takes the size as a signed long, hence the upper limit. The table check comes
        // last because it reads the bytes.
        if (!data || size > static_cast<size_t>(LONG_MAX) || !TablesInsideFile(data, size)) return false;
        if (FT_Init_FreeType(&library) != 0) return false;
        if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &face) != 0) {
            // Keeps the destructor from releasing a face that was never made; the library is still
            // released there.
            face = nullptr;
            return false;
        }
        if (!FT_IS_SCALABLE(face)) return false;
        // FreeType's height is the distance between baselines, so the gap is what remains of it
        // after ascent and descent.
        long ascent = face->ascender, descent = face->descender, lineGap = face->height - (ascent - descent);
        // The horizontal header is preferred when the font has one, as FreeType may have taken its
        // own values from another table.
        if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
            ascent = hhea->Ascender;
            descent = hhea->Descender;
            lineGap = hhea->Line_Gap;
        }
        if (ascent - descent <= 0) return false;
        // Descent is negative below the baseline. With ascent 1900, descent -500, a gap of 100 and
        // a pixel height of 24, the scale is 24 / 2400 = 0.01 and the line height is 25.
        scale = pixelHeight / static_cast<float>(ascent - descent);
        lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
        // A zero, negative or non-finite height is refused here as well, because BakeFontAtlas
        // opens a face without going through LoadFont's checks.
        return std::isfinite(scale) && scale > 0.0f;
    }

    // Every glyph of the range loads: a font that fails on one is damaged.
    bool LoadsRange(int firstCode, int count) const {
        // A character the font lacks has glyph index 0, whose placeholder glyph is loaded instead,
        // so gaps in the range do not fail the font.
        for (int i = 0; i < count; ++i)
            if (FT_Load_Glyph(face, GlyphIndex(firstCode + i), FT_LOAD_NO_SCALE) != 0) return false;
        return true;
    }

    float Scale() const { return scale; }
    float LineHeight() const { return lineHeight; }
    bool HasKerning() const { return FT_HAS_KERNING(face); }
    // 0 when the font has no glyph for the character.
    unsigned GlyphIndex(int code) const { return FT_Get_Char_Index(face, static_cast<FT_ULong>(code)); }

    // Zero for a glyph FreeType cannot load.
    UnitMetrics Metrics(unsigned glyph) const {
        UnitMetrics m;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return m;
        const FT_Glyph_Metrics& gm = face->glyph->metrics;
        m.advance = gm.horiAdvance;
        // The advance is already set, so a space moves the pen although its box stays empty.
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) return m;
        m.x0 = gm.horiBearingX;
        m.y1 = gm.horiBearingY;
        m.x1 = gm.horiBearingX + gm.width;
        // The bearing is measured up to the top of the box, so the bottom is the top less the
        // height: a bearing of 700 and a height of 900 give 700 and -200.
        m.y0 = gm.horiBearingY - gm.height;
        return m;
    }

    // The glyph's box scaled and rounded outwards; empty for a glyph without an outline.
    PixelBox BitmapBox(unsigned glyph) const {
        const UnitMetrics m = Metrics(glyph);
        PixelBox box;
        if (m.x1 <= m.x0 || m.y1 <= m.y0) return box;
        box.x0 = ToPixel(std::floor(m.x0 * static_cast<double>(scale)));
        box.x1 = ToPixel(std::ceil(m.x1 * static_cast<double>(scale)));
        // The sign turns the y axis over, so the top edge comes from y1. At scale 0.01 a glyph
        // from -210 to 1460 covers rows -15 to 3, 18 in all.
        box.y0 = ToPixel(std::floor(-m.y1 * static_cast<double>(scale)));
        box.y1 = ToPixel(std::ceil(-m.y0 * static_cast<double>(scale)));
        return box;
    }

    // Draws the glyph's coverage into box.Width() x box.Height() pixels at target (rows of pitch
    // bytes). Outline parts outside the box are clipped.
    void Render(unsigned glyph, const PixelBox& box, unsigned char* target, int pitch) const {
        if (box.Width() <= 0 || box.Height() <= 0) return;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
        FT_Outline* outline = &face->glyph->outline;
        // Font units to 26.6 pixels, with the box's bottom-left corner at the origin.
        const FT_Fixed unit = static_cast<FT_Fixed>(std::lround(static_cast<double>(scale) * 64.0 * 65536.0));
        FT_Matrix matrix{unit, 0, 0, unit};
        // Changes the outline held in the face's glyph slot. Each call loads the glyph again
        // first, so the scaling never adds up.
        FT_Outline_Transform(outline, &matrix);
        // box.y1 counts rows below the baseline, so adding it lifts the lowest row to y = 0. For
        // rows -15 to 3 the baseline ends up 3 pixels above the bottom.
        FT_Outline_Translate(outline, -static_cast<FT_Pos>(box.x0) * 64, static_cast<FT_Pos>(box.y1) * 64);
        // Points far outside the box (a box that lies about its outline) are left undrawn.
        FT_BBox cbox;
        FT_Outline_Get_CBox(outline, &cbox);
        // In 26.6 units this is 262144 pixels to either side.
        constexpr FT_Pos kLimit = FT_Pos(1) << 24;
        if (cbox.xMin < -kLimit || cbox.yMin < -kLimit || cbox.xMax > kLimit || cbox.yMax > kLimit) return;
        FT_Bitmap bitmap{};
        bitmap.rows = static_cast<unsigned>(box.Height());
        bitmap.width = static_cast<unsigned>(box.Width());
        // A positive pitch puts the top row first in memory, the order in which the PNG is
        // written.
        bitmap.pitch = pitch;
        bitmap.buffer = target;
        bitmap.num_grays = 256;
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        // Draws into the buffer given and does not clear it, so the caller provides zeroed pixels.
        FT_Outline_Get_Bitmap(library, outline, &bitmap);
    }

    // Font units the pair is moved by; only the font's kerning table is read.
    long Kerning(unsigned left, unsigned right) const {
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0;
        return delta.x;
    }

private:
    // Kept well inside int, so that sizes and sums of boxes stay defined.
    static int ToPixel(double v) { return static_cast<int>(std::clamp(v, -1.0e8, 1.0e8)); }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Pixels per font unit, set by Open.
    float scale = 0.0f;
    float lineHeight = 0.0f;
};

}  // namespace

FontInfo::FontInfo() = default;
FontInfo::~FontInfo() = default;

// Tells whether LoadFont got as far as filling the tables. An empty range does not count as loaded
// although LoadFont accepts it, while a font whose atlas could not be written does.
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
    DebugErrorIf(FontFile.empty(), __FILE__, __LINE__, "FontInfo::StreamRead: Font file empty! (in %s)",
                 serializer->SourceFile().c_str());
    if (FontFile.empty()) return;
    if (FontTexFile.empty()) {
        char size[64];
        // Six decimals are always written, so base name arial at size 24 gives
        // arial_24.000000.png.
        std::snprintf(size, sizeof size, "%f", FontSize);
        FontTexFile = FilePath(FontFile).baseName + "_" + size + ".png";
    }
    // An atlas already loaded or on disk is reused as it is.
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    bool haveAtlas = resources->GetTyped<QEZ::Texture>(FilePath(FontTexFile).FileName().c_str()) != nullptr;
    if (!haveAtlas && FileExists(FontTexFile)) haveAtlas = resources->Load<QEZ::Texture>(FontTexFile.c_str()) != nullptr;
    // LoadFont assigns to both of these members while it still uses the paths it was given, so it
    // gets copies.
    const std::string fontFile = FontFile, atlasFile = FontTexFile;
    // Without baking, the glyphs are still measured and placed, as their coordinates are not
    // stored anywhere. The 256 x 64 size must stay in step with the PNG files already drawn.
    LoadFont(fontFile.c_str(), StartChar, EndChar, 256, 64, FontSize, this, !haveAtlas, atlasFile.c_str());
}

// Writes only the settings, under the names StreamRead looks for; glyphs and kerning are worked
// out again on reading.
void FontInfo::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteString("FontFile", &FontFile);
    serializer->WriteString("FontTexFile", &FontTexFile);
    serializer->WriteInt("StartChar", &StartChar);
    serializer->WriteInt("EndChar", &EndChar);
    serializer->WriteFloat("FontSize", &FontSize);
}

const GlyphInfo* FontInfo::Glyph(unsigned code) const {
    if (!InRange(code)) return nullptr;
    // Points into the glyph table, so the pointer does not survive another LoadFont on this
    // object.
    return &glyphs[code - static_cast<unsigned>(StartChar)];
}

float FontInfo::Kerning(unsigned code, unsigned next) const {
    if (!InRange(code) || !InRange(next)) return 0.0f;
    const size_t n = static_cast<size_t>(glyphCount);
    if (kerning.size() != n * n) return 0.0f;
    // The row is the left character, the column the one after it. With StartChar 32 and 95 glyphs,
    // 'A' followed by 'V' is entry 33 * 95 + 54 = 3189.
    return kerning[(code - StartChar) * n + (next - StartChar)];
}

std::string DefaultAtlasPath(const std::string& ttfPath) {
    std::string full = ttfPath;
    // One kind of separator is enough for the searches below: fonts/arial.ttf gives
    // fonts\arial.png.
    for (char& c : full)
        if (c == '/') c = '\\';
    const size_t slash = full.find_last_of('\\');
    const size_t dot = full.find_last_of('.');
    // A dot before the last separator belongs to a folder, so fonts.v2/arial gets .png appended
    // instead of being cut at the folder's dot.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return full + ".png";
    return full.substr(0, dot) + ".png";
}

// Places the glyphs of the range in an atlas and, with bake set, draws them and writes the PNG.
// rects gets one entry per character in order, also on failure, when entries stay at their
// defaults. Glyphs that do not fit are reported but do not make the call fail; an unusable font or
// an unwritten PNG does.
bool BakeFontAtlas(const unsigned char* fontData, size_t fontSize, int firstCode, int glyphCount, float pixelHeight,
                   int width, int height, bool bake, const char* atlasPath, std::vector<AtlasRect>* rects) {
    rects->assign(glyphCount > 0 ? static_cast<size_t>(glyphCount) : 0, AtlasRect{});
    if (glyphCount <= 0) return true;

    FontFace font;
    if (!font.Open(fontData, fontSize, pixelHeight)) return false;

    // One rectangle per glyph with a pixel of space right and below; glyphs the font lacks after
    // the first one share its rectangle.
    std::vector<stbrp_rect> packRects(static_cast<size_t>(glyphCount));
    std::vector<PixelBox> boxes(static_cast<size_t>(glyphCount));
    // Index of the first character the font lacks. It is placed like any other glyph, with the
    // font's placeholder image.
    int missing = -1;
    for (int i = 0; i < glyphCount; ++i) {
        stbrp_rect& r = packRects[static_cast<size_t>(i)];
        r.id = i;
        const unsigned g = font.GlyphIndex(firstCode + i);
        // Leaves the rectangle at 0 x 0. Other entries are at least the padding wide and high, so
        // the second loop can tell them apart.
        if (g == 0 && missing >= 0) continue;
        if (g == 0) missing = i;
        PixelBox& box = boxes[static_cast<size_t>(i)];
        box = font.BitmapBox(g);
        // Wider than the atlas never fits; the packer is spared sizes it cannot hold.
        r.w = std::min(box.Width(), width) + kPadding;
        r.h = std::min(box.Height(), height) + kPadding;
    }
    stbrp_context pack;
    // The packer works on an area one pixel smaller each way, 255 x 63 for a 256 x 64 atlas,
    // because the results are shifted by one pixel afterwards.
    const int targetWidth = width - kPadding, targetHeight = height - kPadding;
    // One node per column is what the packer needs to work at full precision.
    std::vector<stbrp_node> nodes(static_cast<size_t>(targetWidth > 0 ? targetWidth : 0));
    // For an atlas with no room the packer is not called, was_packed stays 0 and the glyphs count
    // as not fitting.
    if (targetWidth > 0 && targetHeight > 0) {
        stbrp_init_target(&pack, targetWidth, targetHeight, nodes.data(), targetWidth);
        stbrp_pack_rects(&pack, packRects.data(), glyphCount);
    }

    std::vector<unsigned char> pixels;
    if (bake) pixels.assign(static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0), 0);

    int unpacked = 0;
    for (int i = 0; i < glyphCount; ++i) {
        const stbrp_rect& r = packRects[static_cast<size_t>(i)];
        AtlasRect& out = (*rects)[static_cast<size_t>(i)];
        if (r.w == 0 && r.h == 0) {
            // The first missing character has a lower index, so its entry is already final here.
            if (missing >= 0) out = (*rects)[static_cast<size_t>(missing)];
            continue;
        }
        const PixelBox& box = boxes[static_cast<size_t>(i)];
        // The box is compared as well because the packed size was cut to the atlas; drawing an
        // oversized box would run outside the pixels.
        if (!r.was_packed || box.Width() > width || box.Height() > height) {
            ++unpacked;
            continue;
        }
        // The packer's rectangle with the padding taken off the left and top.
        out = AtlasRect{r.x + kPadding, r.y + kPadding, r.x + r.w, r.y + r.h, true};
        // An 11 x 18 glyph is packed as 12 x 19. Placed at (0, 0) it gets the rectangle {1, 1, 12,
        // 19}, so in a 256 pixel wide atlas its first pixel is at 1 * 256 + 1 = 257. Passing the
        // atlas width as pitch steps from row to row.
        if (bake) font.Render(font.GlyphIndex(firstCode + i), box, &pixels[static_cast<size_t>(out.y0) * width + out.x0], width);
    }
    DebugErrorIf(unpacked > 0, __FILE__, __LINE__, "LoadFont: %d glyphs did not fit the %d x %d atlas", unpacked,
                 width, height);

    if (!bake) return true;
    const bool ok = width > 0 && height > 0 && WriteAtlasPng(atlasPath, pixels.data(), width, height);
    DebugErrorIf(!ok, __FILE__, __LINE__, "LoadFont: Could not write the font atlas %s", atlasPath ? atlasPath : "");
    return ok;
}

// Fills info from the font file. The request is stored and the old tables are emptied before
// anything is checked, so after an early failure IsLoaded says no. A failed bake also returns
// false but leaves usable metrics, so callers that can do without the atlas ask IsLoaded instead
// of using the result.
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

    // endCode is not included: 32 to 127 makes 95 characters.
    const int count = endCode - firstCode;
    const bool rangeOk = firstCode >= 0 && count >= 0 && count <= kMaxFontGlyphs;
    const std::string shown = NativePath(ttfPath);
    DebugErrorIf(!rangeOk, __FILE__, __LINE__, "LoadFont: Bad character range %d to %d in %s", firstCode, endCode,
                 shown.c_str());
    if (!rangeOk) return false;
    // Beyond this a glyph box no longer fits the integers the packer works in.
    const bool sizeOk = std::isfinite(pixelHeight) && pixelHeight > 0.0f && pixelHeight <= kMaxPixelHeight;
    DebugErrorIf(!sizeOk, __FILE__, __LINE__, "LoadFont: Bad pixel height %f in %s", pixelHeight, shown.c_str());
    if (!sizeOk) return false;

    std::vector<unsigned char> data;
    FontFace font;
    // Each step needs the one before it, and the chain stops at the first that fails. The bytes
    // must outlive font, which reads from them until the end of this function.
    const bool readable = ReadWholeFile(ttfPath, &data) && font.Open(data.data(), data.size(), pixelHeight) &&
                          font.LoadsRange(firstCode, count);
    DebugErrorIf(!readable, __FILE__, __LINE__, "Could not read the font file %s", shown.c_str());
    if (!readable) return false;

    std::vector<AtlasRect> rects;
    const bool baked = BakeFontAtlas(data.data(), data.size(), firstCode, count, pixelHeight, atlasWidth, atlasHeight,
                                     bake, info->FontTexFile.c_str(), &rects);

    info->glyphCount = count;
    info->glyphs.assign(static_cast<size_t>(count), GlyphInfo{});
    // One entry per ordered pair, 9025 for 95 characters. Zero means no adjustment.
    info->kerning.assign(static_cast<size_t>(count) * count, 0.0f);
    info->lineHeight = font.LineHeight();

    // Avoids a division by zero for an atlas without a size.
    const float w = static_cast<float>(atlasWidth > 0 ? atlasWidth : 1);
    const float h = static_cast<float>(atlasHeight > 0 ? atlasHeight : 1);
    std::vector<unsigned> glyphIndex(static_cast<size_t>(count));
    // Looked up once per character, as the kerning loop below needs them for each pair.
    for (int i = 0; i < count; ++i) glyphIndex[static_cast<size_t>(i)] = font.GlyphIndex(firstCode + i);

    const float scale = font.Scale();
    for (int i = 0; i < count; ++i) {
        const unsigned g = glyphIndex[static_cast<size_t>(i)];
        GlyphInfo& glyph = info->glyphs[static_cast<size_t>(i)];
        glyph.codepoint = firstCode + i;
        const UnitMetrics m = font.Metrics(g);
        glyph.x0 = m.x0 * scale;
        glyph.y0 = m.y0 * scale;
        glyph.x1 = m.x1 * scale;
        glyph.y1 = m.y1 * scale;
        glyph.advance = m.advance * scale;
        if (i < static_cast<int>(rects.size())) {
            const AtlasRect& r = rects[static_cast<size_t>(i)];
            glyph.uLeft = r.x0 / w;
            glyph.uRight = r.x1 / w;
            // Image rows count from the top and v from the bottom. In an atlas 64 high, rows 1 to
            // 19 give vTop = 1 - 1/64 = 0.984 and vBottom = 1 - 19/64 = 0.703.
            glyph.vBottom = 1.0f - r.y1 / h;
            glyph.vTop = 1.0f - r.y0 / h;
        }
        // The row keeps its zeros when the font has no kerning table.
        if (!font.HasKerning()) continue;
        float* row = &info->kerning[static_cast<size_t>(i) * count];
        for (int j = 0; j < count; ++j) row[j] = font.Kerning(g, glyphIndex[static_cast<size_t>(j)]) * scale;
    }
    return baked;
}

QEZ::IBase* FontInfo::LoadFromFile(const FilePath& path) {
    FontInfo* info = QEZ::Factory::Instance()->Create<FontInfo>(path.FileName().c_str());
    if (!info) return nullptr;
    // Always draws the atlas, under the default path next to the font file. The result is not
    // used: a font without its PNG still has metrics, and IsLoaded below decides.
    LoadFont(path.fullPath.c_str(), kLoaderFirstChar, kLoaderEndChar, kLoaderAtlasSize, kLoaderAtlasSize,
             kLoaderPixelHeight, info, true, nullptr);
    if (!info->IsLoaded()) {
        delete info;
        return nullptr;
    }
    // Has to come after LoadFont, which writes the PNG and sets FontTexFile. The atlas may be
    // missing, which the next line allows for.
    info->atlas = QEZ::ResourceManager::Instance()->Load<QEZ::Texture>(info->FontTexFile.c_str());
    if (QEZ::Texture* atlas = info->atlas ? info->atlas->Get() : nullptr) atlas->SetLinearFiltering();
    return info;
}

int CountDrawnGlyphs(const char* text, const FontInfo& font) {
    int count = 0;
    // A null text counts as empty. The cast keeps bytes above 127 positive: 0xE9 is looked up as
    // 233, not as a huge number made from a negative char.
    for (const char* c = text; c && *c; ++c)
        if (*c != '\n' && font.InRange(static_cast<unsigned char>(*c))) ++count;
    return count;
}

// Builds one quad per glyph that LayoutText hands over. The wrapper is newly allocated and passed
// to the caller; null is returned when text or font is missing.
QEZ::Resource<QEZ::Model>* CreateTextMesh(const char* text, FontInfo* font) {
    DebugAssert(font != nullptr, __FILE__, __LINE__, "CreateTextMesh: You must provide a FontInfo structure");
    DebugAssert(text != nullptr, __FILE__, __LINE__, "CreateTextMesh: You must provide a valid text");
    if (!font || !text) return nullptr;

    auto* model = new QEZ::Model();
    // Two triangles take six vertices, so two drawn characters reserve 12. This only saves
    // reallocations, the insert below grows the list if needed.
    model->vertices.reserve(static_cast<size_t>(CountDrawnGlyphs(text, *font)) * 6);
    LayoutText(text, *font, [&](const TextQuad& q) {
        // Top left, bottom left, bottom right, then top left, bottom right, top right: both
        // triangles run counterclockwise with y up. The colour is plain white.
        const QEZ::Vertex corners[6] = {
            {{q.x0, q.y1}, {q.uLeft, q.vTop}, {1, 1, 1, 1}},  {{q.x0, q.y0}, {q.uLeft, q.vBottom}, {1, 1, 1, 1}},
            {{q.x1, q.y0}, {q.uRight, q.vBottom}, {1, 1, 1, 1}}, {{q.x0, q.y1}, {q.uLeft, q.vTop}, {1, 1, 1, 1}},
            {{q.x1, q.y0}, {q.uRight, q.vBottom}, {1, 1, 1, 1}}, {{q.x1, q.y1}, {q.uRight, q.vTop}, {1, 1, 1, 1}},
        };
        model->vertices.insert(model->vertices.end(), corners, corners + 6);
    });
    // Done once the layout has added its last vertex, so the upload sees the complete list.
    model->UploadToGPU();
    auto* wrapper = new QEZ::Resource<QEZ::Model>();
    wrapper->SetRaw(model);
    return wrapper;
}
