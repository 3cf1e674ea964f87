/*
 * Checks the path from an image file to a GL texture: decoding with the rows flipped, upload,
 * failure and copying. Small PNGs are written first and then loaded. The LoadImageFlipped tests
 * look at the decoded bytes and need no context, while the TextureGL tests read the image back
 * from the driver. Both expect the bottom row first, the order in which GL stores rows.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Graphics/QEZTexture.h"
#include "Support/ErrorRecorder.h"
#include "Support/GLContext.h"

namespace {

using QEZ::Texture;
using testing_support::GLTest;

// A 3 x 2 PNG whose top row is red and bottom row blue.
std::string WriteRedOverBlue() {
    // Tests run as separate processes in parallel: one file per test.
    const std::string path = testing::TempDir() + "red_over_blue_" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    // The PNG writer takes the top row first, so index 0 is red. Width and height differ, so
    // swapping them would show.
    const unsigned char rgba[2][3][4] = {
        {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    // The last argument is the row stride in bytes, 3 pixels of 4 bytes; the writer returns 0 on
    // failure.
    EXPECT_NE(stbi_write_png(path.c_str(), 3, 2, 4, rgba, 3 * 4), 0);
    return path;
}

TEST(LoadImageFlipped, HoldsTheBottomRowFirst) {
    std::unique_ptr<unsigned char[]> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(QEZ::LoadImageFlipped(WriteRedOverBlue().c_str(), pixels, width, height));
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    const unsigned char* firstRow = pixels.get();
    // The second row starts after 3 pixels of 4 bytes, at byte 12.
    const unsigned char* secondRow = pixels.get() + 3 * 4;
    EXPECT_EQ(firstRow[0], 0);
    EXPECT_EQ(firstRow[2], 255);  // blue
    EXPECT_EQ(secondRow[0], 255);  // red
    EXPECT_EQ(secondRow[2], 0);
}

// A missing file, a file that is no image and a null path all return false, and the buffer stays
// null.
TEST(LoadImageFlipped, FailsOnMissingAndUndecodableFiles) {
    std::unique_ptr<unsigned char[]> pixels;
    uint32_t width = 0, height = 0;
    EXPECT_FALSE(QEZ::LoadImageFlipped("no/such/file.png", pixels, width, height));
    const std::string junk = testing::TempDir() + "junk_image.png";
    std::FILE* file = std::fopen(junk.c_str(), "wb");
    std::fputs("not an image", file);
    std::fclose(file);
    EXPECT_FALSE(QEZ::LoadImageFlipped(junk.c_str(), pixels, width, height));
    EXPECT_EQ(pixels, nullptr);
    EXPECT_FALSE(QEZ::LoadImageFlipped(nullptr, pixels, width, height));
}

// The limit itself still loads, and one pixel more is refused, for width and height alike. The
// other side is one pixel, which keeps the files small.
TEST(LoadImageFlipped, RefusesImagesTheDriverCannotTakeWithOneBox) {
    struct Case {
        int width, height;
        bool loads;
    };
    const Case cases[] = {{QEZ::kMaxTextureSize, 1, true}, {20000, 1, false}, {1, QEZ::kMaxTextureSize + 1, false}};
    for (const Case& c : cases) {
        const std::string path = testing::TempDir() + "wide_" + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + ".png";
        // The cast comes first so that the product is computed in size_t rather than int.
        const std::vector<unsigned char> rgba(size_t(c.width) * c.height * 4, 128);
        ASSERT_NE(stbi_write_png(path.c_str(), c.width, c.height, 4, rgba.data(), c.width * 4), 0);
        testing_support::ErrorRecorder rec;
        std::unique_ptr<unsigned char[]> pixels;
        uint32_t width = 0, height = 0;
        EXPECT_EQ(QEZ::LoadImageFlipped(path.c_str(), pixels, width, height), c.loads) << path;
        EXPECT_EQ(rec.Count(), c.loads ? 0u : 1u) << path;
        if (!c.loads) {
            // The box must name the file and its real size, so that a user can tell which image to
            // shrink.
            EXPECT_TRUE(rec.Saw(path + " is " + std::to_string(c.width) + " x " + std::to_string(c.height)));
            EXPECT_EQ(pixels, nullptr);
        }
    }
}

class TextureGL : public GLTest {};

// Returns the texture's level 0 as tightly packed RGBA, so row r starts at byte r * width * 4. The
// buffer is sized from the object's width and height, which must match the uploaded image. The
// texture stays bound afterwards.
std::vector<unsigned char> ReadBack(const Texture& texture) {
    std::vector<unsigned char> data(size_t(texture.width) * texture.height * 4);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    return data;
}

// The id exists before any file is loaded. After the upload the driver has its own copy, so the
// pixels in main memory are released.
TEST_F(TextureGL, LoadUploadsAndFreesThePixels) {
    Texture texture;
    ASSERT_NE(texture.id, 0u);
    texture.LoadFile(WriteRedOverBlue());
    EXPECT_EQ(texture.pixels, nullptr);
    EXPECT_EQ(texture.width, 3u);
    EXPECT_EQ(texture.height, 2u);
    const std::vector<unsigned char> data = ReadBack(texture);
    EXPECT_EQ(data[2], 255);          // row 0 (bottom) blue
    EXPECT_EQ(data[3 * 4 + 0], 255);  // row 1 red
}

// Every separator is turned round, including those of the temp directory. Where a backslash is an
// ordinary file name character, the file opens only if the loader converts them back.
TEST_F(TextureGL, BackslashPathsOpen) {
    std::string path = WriteRedOverBlue();
    for (char& c : path)
        if (c == '/') c = '\\';
    Texture texture;
    texture.LoadFile(path);
    EXPECT_EQ(texture.width, 3u);
}

TEST_F(TextureGL, UndecodableFileLeavesAnEmptyTexture) {
    Texture texture;
    texture.LoadFile("no/such/file.png");
    EXPECT_EQ(texture.width, 0u);
    EXPECT_EQ(texture.height, 0u);
    EXPECT_NE(texture.id, 0u);
    // A generated name counts as a texture only once it has been bound, so this shows more than
    // the nonzero id does.
    EXPECT_TRUE(glIsTexture(texture.id));
}

// The source is deleted before the copy is read back, so the copy passes only if it has an image
// of its own. It is made while the source is alive, so the two ids cannot coincide through reuse.
TEST_F(TextureGL, DestructorDeletesAndCopyOwnsItsImage) {
    auto* source = new Texture();
    source->LoadFile(WriteRedOverBlue());
    const unsigned sourceId = source->id;
    Texture copy(*source);
    delete source;
    EXPECT_FALSE(glIsTexture(sourceId));
    ASSERT_NE(copy.id, sourceId);
    EXPECT_EQ(copy.width, 3u);
    const std::vector<unsigned char> data = ReadBack(copy);
    EXPECT_EQ(data[2], 255);
    EXPECT_EQ(data[3 * 4 + 0], 255);
}

}  // namespace
