// Damaged font files: each is refused with one message, and nothing reads past the file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "QEZFont/QEZFont.h"
#include "Resources/FilePath.h"
#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "QEZFont/FontFixture.h"

using testing_support::ErrorRecorder;
using text_test::TempDir;

namespace {

// Relative, so these tests depend on the directory they are run from.
constexpr const char* kGameFont = "./data/Fonts/Pacifico.ttf";

// Binary mode keeps every byte as given. The temporary stream is closed at the end of its
// statement, so the file is complete when the path is returned.
std::string Write(const TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The game's font with the first table's offset moved past the end of the file.
std::string TableOffsetPastTheEnd(std::string font) {
    // TrueType numbers are stored with the high byte first. For a font of 100000 bytes, 101000
    // becomes 00 01 8A 88.
    const uint32_t past = static_cast<uint32_t>(font.size()) + 1000;
    const unsigned char offset[4] = {static_cast<unsigned char>(past >> 24), static_cast<unsigned char>(past >> 16),
                                     static_cast<unsigned char>(past >> 8), static_cast<unsigned char>(past)};
    // A 12-byte header comes before the table records, and each record holds a 4-byte tag and a
    // 4-byte checksum before its offset. The offset of the first table is therefore at bytes 20 to
    // 23.
    std::memcpy(&font[12 + 8], offset, 4);
    return font;
}

std::string RandomBytes(size_t count) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

struct Damage {
    const char* name;
    std::string bytes;
};

std::vector<Damage> DamagedCopies() {
    const std::string font = testing_support::ReadWholeFile(kGameFont);
    return {
        {"truncated to half", font.substr(0, font.size() / 2)},
        {"truncated after the table directory", font.substr(0, 300)},
        {"last 16 bytes cut", font.substr(0, font.size() - 16)},
        {"12 bytes", font.substr(0, 12)},
        {"table offset past the end", TableOffsetPastTheEnd(font)},
        {"empty", ""},
        {"random bytes", RandomBytes(4096)},
        {"random bytes behind a TrueType header", font.substr(0, 4) + RandomBytes(2000)},
    };
}

TEST(FontDamage, EachDamagedFontIsRefusedWithOneMessage) {
    // Guards the table: with a missing or tiny font, the cuts at 300 bytes and at size - 16 and
    // the write at byte 20 would not make the damage they are named for.
    ASSERT_GT(testing_support::ReadWholeFile(kGameFont).size(), 1000u);
    TempDir dir;
    for (const Damage& d : DamagedCopies()) {
        SCOPED_TRACE(d.name);
        const std::string path = Write(dir, "Damaged.ttf", d.bytes);
        const std::string atlas = dir.File("Damaged.png");
        // A new recorder for each copy, so the count of one belongs to this copy alone.
        ErrorRecorder rec;
        FontInfo font;
        EXPECT_FALSE(LoadFont(path.c_str(), 32, 197, 512, 512, 70.0f, &font, true, atlas.c_str()));
        ASSERT_EQ(rec.Count(), 1u);
        EXPECT_EQ(rec.boxes[0].Message(), "Could not read the font file " + path);
        EXPECT_FALSE(font.IsLoaded());
        // Asking an unloaded font for a glyph must give null, not index an empty list.
        EXPECT_EQ(font.Glyph('A'), nullptr);
        EXPECT_FALSE(std::filesystem::exists(atlas));
    }
}

using FontDamageLoader = text_test::FontLoaderTest;

// The game carries on without the font: the loader gives nothing, and nothing else is reported.
TEST_F(FontDamageLoader, TtfLoaderGivesNoFontForADamagedCopy) {
    TempDir dir;
    for (const Damage& d : DamagedCopies()) {
        SCOPED_TRACE(d.name);
        const std::string path = Write(dir, "Pacifico.ttf", d.bytes);
        ErrorRecorder rec;
        // The same damage through the resource loader, which picks the atlas path itself; hence
        // the check below for a .png beside the copy.
        EXPECT_EQ(FontInfo::LoadFromFile(FilePath(path)), nullptr);
        ASSERT_EQ(rec.Count(), 1u);
        EXPECT_TRUE(rec.Saw("Could not read the font file")) << rec.boxes[0].text;
        EXPECT_FALSE(std::filesystem::exists(dir.File("Pacifico.png")));
    }
}

}  // namespace
