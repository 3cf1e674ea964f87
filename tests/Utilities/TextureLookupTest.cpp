/*
 * Checks how animation frames turn texture names into registered resources and back. The fixture
 * registers two empty textures with the resource manager. The test then reads three frames,
 * compares the pointers they hold, and writes the same frames out to see which names reach the
 * file.
 */
#include <gtest/gtest.h>

#include "Graphics/QEZTexture.h"
#include "Resources/Resource.h"
#include "Resources/ResourceManager.h"
#include "Support/GLContext.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;
using QEZ::XMLSerializer;

namespace {

// Frames name their textures; reading looks the names up, writing stores them back.
class FrameTextures : public testing_support::GLTest {
protected:
    void SetUp() override {
        // A skip in the base class only returns from the base's SetUp, so it has to be tested here
        // before textures are made.
        GLTest::SetUp();
        if (IsSkipped()) return;
        // Add goes through this pointer, so it is set first.
        manager = QEZ::ResourceManager::Instance();
        fallback = Add("Default.png");
        known = Add("a.png");
    }
    // Releasing the manager keeps these textures out of whatever test comes next.
    void TearDown() override { QEZ::ResourceManager::ReleaseInstance(); }

    // Registers a texture under a name without reading an image. The returned pointer is kept for
    // comparisons and is not deleted by the fixture.
    QEZ::Resource<QEZ::Texture>* Add(const char* name) {
        auto* wrapper = new QEZ::Resource<QEZ::Texture>();
        wrapper->name = name;
        wrapper->SetRaw(new QEZ::Texture());
        manager->AddResource(wrapper);
        return wrapper;
    }

    QEZ::ResourceManager* manager = nullptr;
    QEZ::Resource<QEZ::Texture>* fallback = nullptr;
    QEZ::Resource<QEZ::Texture>* known = nullptr;
};

TEST_F(FrameTextures, NamesResolveWithTheDefaultForUnknownAndMissingOnes) {
    XMLSerializer root(ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(testing_support::WriteTempFile("frames.anim",
                                                             "<root><Animation>"
                                                             "<Frame><Texture value=\"a.png\"/><Time value=\"1\"/></Frame>"
                                                             "<Frame><Texture value=\"nope.png\"/></Frame>"
                                                             "<Frame/>"
                                                             "</Animation></root>")
                                  .c_str()));
    std::vector<QEZ::AnimFrame> frames;
    root.ReadAnimFrames("Animation", &frames);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].texture, known);
    EXPECT_EQ(frames[1].texture, fallback);
    EXPECT_EQ(frames[2].texture, fallback);

    XMLSerializer out(ISerializer::eWrite);
    // The second frame now points to the default, so Default.png is the name it is written with,
    // not the nope.png it was read from.
    out.WriteAnimFrames("Animation", &frames);
    const std::string path = testing_support::TempDir() + "/frames-out.anim";
    ASSERT_TRUE(out.WriteToFile(path.c_str()));
    const std::string text = testing_support::ReadWholeFile(path);
    EXPECT_NE(text.find("<Texture value=\"a.png\"/>"), std::string::npos);
    EXPECT_NE(text.find("<Texture value=\"Default.png\"/>"), std::string::npos);
}

}  // namespace
