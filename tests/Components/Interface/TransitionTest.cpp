// Picture transitions: which frame is shown after each update, and their data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/Interface/Transition.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Logic/Logic.h"
#include "Resources/ResourceManager.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

using Trace = std::vector<std::string>;

// The stage is a member, so each test gets its own objects and textures, and the constructor body
// below runs once the stage exists.
class TransitionTest : public testing::Test {
protected:
    TransitionTest() {
        // Quarter seconds add up exactly in floats.
        QEZ::FRC::Instance()->dt = 0.25;
        for (const char* name : {"A.png", "B.png", "C.png"}) stage.AddTexture(name);
    }

    // The y scale is half the x scale, so mixed-up axes would show. A null name gives a frame
    // without a picture.
    QEZ::TransitionFrame Frame(const char* texture, float scale, float time) {
        QEZ::TransitionFrame frame;
        frame.texture = texture ? QEZ::ResourceManager::Instance()->GetTexture(texture) : nullptr;
        frame.scale = QZVec2(scale, scale / 2.0f);
        frame.time = time;
        return frame;
    }

    // The renderable goes on before the transition, which is refused without one, and the frames
    // are in place before Initialize. Scale 7 and "Default.png" mark an untouched object, which
    // Shown reports as "Default.png@7".
    Transition* Make(std::vector<QEZ::TransitionFrame> frames) {
        GameObject* object = stage.Create("Transition", {}, {7.0f, 7.0f});
        auto* renderable = new QEZ::Renderable();
        object->AttachComp(renderable);
        renderable->texture = QEZ::ResourceManager::Instance()->GetTexture("Default.png");
        auto* transition = stage.Attach(object, new Transition());
        transition->frames = std::move(frames);
        object->Initialize();
        return transition;
    }

    // The texture name and x scale on the object after each of `updates` updates.
    std::vector<std::string> Shown(Transition* transition, int updates) {
        std::vector<std::string> trace;
        for (int i = 0; i < updates; ++i) {
            stage.Frame();
            // Read after the update, so entry 0 is the state after the first one. The scale is cut
            // to a whole number, so tests should use whole x scales.
            const auto* texture = transition->owner->GetComp<QEZ::Renderable>()->texture;
            trace.push_back(texture->GetName() + "@" +
                            std::to_string(static_cast<int>(GameplayStage::Scale(transition->owner).x)));
        }
        return trace;
    }

    GameplayStage stage;
};

TEST_F(TransitionTest, EachFrameShowsFromTheUpdateAfterItBecomesCurrentAndTheLastStays) {
    Transition* transition = Make({Frame("A.png", 100, 1.0f), Frame("B.png", 200, 2.0f)});
    // Frame 0 lasts until its timer exceeds 1 s: the fifth update (1.25 s) advances, still
    // showing A; B shows from the sixth on and never leaves.
    const Trace expected = {"A.png@100", "A.png@100", "A.png@100", "A.png@100", "A.png@100",
                            "B.png@200", "B.png@200", "B.png@200", "B.png@200", "B.png@200",
                            "B.png@200", "B.png@200", "B.png@200", "B.png@200", "B.png@200"};
    EXPECT_EQ(Shown(transition, 15), expected);
    // Fifteen updates are 3.75 s and B is shown for ten of them, 2.5 s. That is past its own 2 s,
    // yet the index stays on the last frame.
    EXPECT_EQ(transition->frameIndex, 1);
}

TEST_F(TransitionTest, SequencesOfOneAndThreeFrames) {
    // A time of 0.25 s lasts two updates, because a timer equal to the limit does not exceed it.
    // In the second case A takes updates 1 and 2, the frame without a picture takes 3 and 4 and
    // still reads "A.png@100" rather than 300, and C follows from the fifth.
    const struct {
        const char* name;
        std::vector<QEZ::TransitionFrame> frames;
        Trace expected;
    } cases[] = {
        {"one frame for good", {Frame("C.png", 50, 0.25f)}, {"C.png@50", "C.png@50", "C.png@50", "C.png@50"}},
        {"a frame without a picture leaves picture and scale",
         {Frame("A.png", 100, 0.25f), Frame(nullptr, 300, 0.25f), Frame("C.png", 50, 0.0f)},
         {"A.png@100", "A.png@100", "A.png@100", "A.png@100", "C.png@50", "C.png@50"}},
        {"no frames: nothing happens", {}, {"Default.png@7", "Default.png@7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds another object to the same stage; only the newest one is traced.
        Transition* transition = Make(c.frames);
        EXPECT_EQ(Shown(transition, static_cast<int>(c.expected.size())), c.expected);
    }
}

// The missing dependency is found at attach time: the call yields null, the object keeps no
// transition, and the message names the type that is needed.
TEST_F(TransitionTest, NeedsARenderable) {
    GameObject* object = stage.Create("Bare");
    EXPECT_EQ(stage.Attach(object, new Transition()), nullptr);
    EXPECT_EQ(object->GetComp<Transition>(), nullptr);
    EXPECT_TRUE(stage.recorder.Saw("QEZ::Renderable"));
}

TEST_F(TransitionTest, ShutdownLeavesTheLogicSystem) {
    Transition* transition = Make({Frame("A.png", 1, 1)});
    // Checked before the shutdown as well, since the second check would also pass for a transition
    // that had never been registered.
    EXPECT_TRUE(QEZ::Logic::Instance()->HasLogicComp(transition));
    transition->owner->Shutdown();
    EXPECT_FALSE(QEZ::Logic::Instance()->HasLogicComp(transition));
}

TEST_F(TransitionTest, FramesRoundTripThroughTheirData) {
    // Neither transition here is attached to an object; reading and writing need only the frame
    // data.
    Transition written;
    written.frames = {Frame("A.png", 100, 1.5f), Frame("C.png", 40, 3.0f)};
    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    written.StreamWrite(out.BeginNode("Transition"));
    const std::string path = testing_support::TempDir() + "/transition.xml";
    ASSERT_TRUE(out.WriteToFile(path.c_str()));

    // A separate serializer loads the file again, so the values really pass through text on disk,
    // and the texture comes back by name.
    QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
    ASSERT_TRUE(in.LoadFile(path.c_str()));
    Transition read;
    read.StreamRead(in.FirstChild("Transition"));
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[1].texture->GetName(), "C.png");
    EXPECT_FLOAT_EQ(read.frames[1].scale.x, 40.0f);
    // Half of 40, as Frame sets it, so both axes are stored on their own.
    EXPECT_FLOAT_EQ(read.frames[1].scale.y, 20.0f);
    EXPECT_FLOAT_EQ(read.frames[0].time, 1.5f);
    EXPECT_EQ(read.frameIndex, 0);
}

}  // namespace
