#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Core/QEZFactory.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"
#include "Resources/ResourceManager.h"

namespace text_test {

// A free font from Debian (fonts-dejavu-core).
inline const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline bool HaveTestFont() { return std::filesystem::exists(kFontPath); }

#define SKIP_WITHOUT_TEST_FONT() \
    if (!text_test::HaveTestFont()) GTEST_SKIP() << "needs " << text_test::kFontPath

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloom_text_XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }
    std::string path;
};

// The test font copied into dir, so that its atlas is written beside it.
inline std::string CopyTestFont(const TempDir& dir, const std::string& name = "Test.ttf") {
    const std::string target = dir.File(name);
    std::filesystem::copy_file(kFontPath, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

// The resource manager with its loaders, as the ".ttf" loader needs it; what the loaders
// registered is deleted afterwards.
class FontLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::Factory::Instance()->Register<FontInfo>();
        QEZ::Factory::Instance()->Register<QEZ::Texture>();
        QEZ::Factory::Instance()->Register<QEZ::Resource<QEZ::Texture>>();
        QEZ::ResourceManager::Instance()->InitLoaders();
    }
    void TearDown() override {
        QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
        for (auto it = manager->resources.begin(); it != manager->resources.end();) {
            delete it->second;
            it = manager->resources.erase(it);
        }
        manager->defaults.clear();
    }
};

// A hand-made two-glyph font (codes 65 'A' and 66 'B') with known metrics and kerning.
inline FontInfo MakeTinyFont() {
    FontInfo font;
    font.StartChar = 65;
    font.EndChar = 67;
    font.glyphCount = 2;
    font.FontSize = 10.0f;
    font.lineHeight = 12.0f;
    GlyphInfo a;
    a.codepoint = 65;
    a.x0 = 1.0f; a.y0 = -2.0f; a.x1 = 5.0f; a.y1 = 7.0f;
    a.uLeft = 0.1f; a.vBottom = 0.2f; a.uRight = 0.3f; a.vTop = 0.4f;
    a.advance = 6.0f;
    GlyphInfo b = a;
    b.codepoint = 66;
    b.x0 = 0.5f; b.x1 = 4.5f;
    b.uLeft = 0.5f; b.uRight = 0.7f;
    b.advance = 5.0f;
    font.glyphs = {a, b};
    // [A][A], [A][B], [B][A], [B][B]
    font.kerning = {0.25f, -1.5f, 0.75f, 2.0f};
    return font;
}

}  // namespace text_test
