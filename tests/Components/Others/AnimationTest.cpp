// Flip-book animations: the ".anim" data, the animation component's stepping and its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/RegisteredAssets.h"
#include "Support/TempFiles.h"
#include "Support/XmlText.h"
#include "Utilities/XMLSerializer.h"

using testing_support::ErrorRecorder;
using testing_support::RegisterAsset;

namespace {

// A frame time that adds up exactly in floats: 16 updates are 0.25 s.
constexpr float kFrame = 1.0f / 64.0f;

// Gives each test four empty textures, told apart only by their resource pointers, and a fixed
// frame time. The tests drive AnimComp::Update by hand and read its index, its timer and the
// renderable's texture.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::Factory* factory = QEZ::Factory::Instance();
        factory->Register<QEZ::Animation>();
        factory->Register<QEZ::AnimComp>();
        factory->Register<QEZ::Renderable>();
        // This name is the fallback: a frame whose texture is not loaded and a frame made by
        // AddFrame both end up with it.
        defaultTex = RegisterAsset("Default.png", new QEZ::Texture());
        texA = RegisterAsset("a.png", new QEZ::Texture());
        texB = RegisterAsset("b.png", new QEZ::Texture());
        texC = RegisterAsset("c.png", new QEZ::Texture());
        QEZ::FRC::Instance()->dt = kFrame;
    }
    // Runs before the fixture's members are destroyed, so the components go while the assets they
    // point to are still registered.
    void TearDown() override {
        for (QEZ::GameObject* object : objects) delete object;
    }

    // Fills in the count and duration that reading a file would derive. A frame's time is the
    // moment it ends, counted from the start of the animation, so the last time is the whole
    // duration; {0.25, 0.5} lasts 0.5 s. The empty case is split off because back() needs an
    // element.
    QEZ::Resource<QEZ::Animation>* MakeAnim(const std::string& name, std::vector<QEZ::AnimFrame> frames) {
        auto* anim = new QEZ::Animation();
        anim->frames = std::move(frames);
        anim->frameCount = static_cast<int>(anim->frames.size());
        anim->duration = anim->frames.empty() ? 0.0f : anim->frames.back().time;
        return RegisterAsset(name, anim);
    }

    // An object with a renderable and an animation component, listening for the end event.
    QEZ::AnimComp* MakeAnimated() {
        // The fixture keeps the object in its list and deletes it in TearDown; tests use only the
        // component.
        auto* object = new QEZ::GameObject();
        objects.push_back(object);
        object->AttachComp(new QEZ::Renderable());
        auto* comp = new QEZ::AnimComp();
        // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(object->AttachComp(comp));
        // The end event is sent through the owning object, so the test listens there and not on
        // the component.
        object->Subscribe(this, &AnimationTest::OnEnded);
        return comp;
    }
    void OnEnded(const QEZ::OnAnimEnded&) { ++ended; }

    static QEZ::Renderable* RenderableOf(QEZ::AnimComp* comp) { return comp->owner->GetComp<QEZ::Renderable>(); }

    testing_support::RegisteredAssets assets;
    QEZ::Resource<QEZ::Texture>*defaultTex = nullptr, *texA = nullptr, *texB = nullptr, *texC = nullptr;
    std::vector<QEZ::GameObject*> objects;
    int ended = 0;
};

TEST_F(AnimationTest, FileReadsNameFramesAndDuration) {
    auto root = testing_support::ReadXmlText(R"(<Name value="Walk.anim"/>
        <Animation>
            <Frame><Texture value="a.png"/><Time value="0.250000"/></Frame>
            <Frame><Texture value="missing.png"/><Time value="0.500000"/></Frame>
        </Animation>)");
    QEZ::Animation anim;
    // A name set beforehand shows that reading replaces it.
    anim.name = "before";
    anim.StreamRead(root.get());
    EXPECT_EQ(anim.name, "Walk.anim");
    ASSERT_EQ(anim.frameCount, 2);
    ASSERT_EQ(anim.frames.size(), 2u);
    EXPECT_EQ(anim.frames[0].texture, texA);
    EXPECT_FLOAT_EQ(anim.frames[0].time, 0.25f);
    // A texture that is not loaded shows the default one.
    EXPECT_EQ(anim.frames[1].texture, defaultTex);
    // The time of the last frame, not the sum of the times, which would be 0.75.
    EXPECT_FLOAT_EQ(anim.duration, 0.5f);
}

TEST_F(AnimationTest, FramesWithBadTimesAreLeftOutWithOneMessageEach) {
    auto root = testing_support::ReadXmlText(R"(<Name value="Hop.anim"/>
        <Animation>
            <Frame><Texture value="a.png"/><Time value="0.250000"/></Frame>
            <Frame><Texture value="b.png"/><Time value="-1"/></Frame>
            <Frame><Texture value="b.png"/><Time value="nan"/></Frame>
            <Frame><Texture value="c.png"/><Time value="0.500000"/></Frame>
            <Frame><Texture value="c.png"/><Time value="inf"/></Frame>
        </Animation>)");
    ErrorRecorder rec;
    QEZ::Animation anim;
    anim.StreamRead(root.get());
    // Three of the five frames have a time that is negative or not finite. Each gives one message
    // and is dropped, and reading carries on with the next frame.
    ASSERT_EQ(rec.Count(), 3u);
    EXPECT_TRUE(rec.Saw("\"Animation/Frame/Time\" is -1"));
    EXPECT_TRUE(rec.Saw(" line 5: "));
    EXPECT_TRUE(rec.Saw("is nan"));
    EXPECT_TRUE(rec.Saw("is inf"));
    ASSERT_EQ(anim.frameCount, 2);
    EXPECT_EQ(anim.frames[0].texture, texA);
    // The frames kept close up, so "c.png" at 0.5 s moves from fourth place to index 1.
    EXPECT_EQ(anim.frames[1].texture, texC);
    // The dropped last frame has no say in the duration; otherwise it would be infinite.
    EXPECT_FLOAT_EQ(anim.duration, 0.5f);
}

TEST_F(AnimationTest, FileWithoutFramesOrNameGivesAnEmptyAnimation) {
    auto root = testing_support::ReadXmlText(R"(<Other value="1"/>)");
    QEZ::Animation anim;
    anim.name = "before";
    anim.StreamRead(root.get());
    // A missing name clears the old one instead of keeping "before", so a reused object does not
    // pass under a stale name.
    EXPECT_EQ(anim.name, "");
    EXPECT_EQ(anim.frameCount, 0);
    EXPECT_FLOAT_EQ(anim.duration, 0.0f);
}

TEST_F(AnimationTest, WrittenFileReadsBackTheSameFrames) {
    QEZ::Animation anim;
    anim.name = "Jump.anim";
    // Only the frames are set, not the count or the duration, so what is written has to come from
    // the list itself.
    anim.frames = {{0.1f, texA}, {0.3f, texB}};
    const std::string path = testing_support::TempDir() + "/Jump.anim";
    ASSERT_TRUE(QEZ::SaveObjectToFile(&anim, path.c_str()));
    const std::string text = testing_support::ReadWholeFile(path);
    EXPECT_NE(text.find("<Name value=\"Jump.anim\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Texture value=\"b.png\"/>"), std::string::npos) << text;
    // Times are written with six decimals, so finer differences are lost in the file.
    EXPECT_NE(text.find("<Time value=\"0.300000\"/>"), std::string::npos) << text;

    QEZ::Animation back;
    QEZ::LoadObjectFromFile(&back, path.c_str());
    // Count and duration are not copied from the first object; they are worked out again while
    // reading.
    ASSERT_EQ(back.frameCount, 2);
    EXPECT_EQ(back.frames[1].texture, texB);
    EXPECT_FLOAT_EQ(back.duration, 0.3f);
}

TEST_F(AnimationTest, LoaderNamesTheAnimationAfterItsFile) {
    const std::string path = testing_support::WriteTempFile(
        "Run.anim", R"(<root><Name value="Inner"/><Animation><Frame><Texture value="c.png"/><Time value="1.0"/></Frame></Animation></root>)");
    // The loader returns a base type, hence the cast, and the test deletes the result itself.
    auto* anim = dynamic_cast<QEZ::Animation*>(QEZ::Animation::LoadFromFile(FilePath(path)));
    ASSERT_NE(anim, nullptr);
    // The file's "Name" replaces the resource name, as reading does.
    EXPECT_EQ(anim->name, "Inner");
    EXPECT_EQ(anim->frameCount, 1);
    delete anim;

    ErrorRecorder rec;
    auto* broken = dynamic_cast<QEZ::Animation*>(
        QEZ::Animation::LoadFromFile(FilePath(testing_support::WriteTempFile("Bad.anim", "<root><"))));
    EXPECT_TRUE(rec.Saw("Couldn't load xmlfile"));
    // Even a file that cannot be parsed gives an object, with no frames, after the message. A
    // caller can tell the failure by the count, not by a null pointer.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->frameCount, 0);
    delete broken;
}

TEST_F(AnimationTest, AddFrameInsertsInTimeOrderWithTheDefaultTexture) {
    QEZ::Animation anim;
    anim.frames = {{0.2f, texA}, {0.6f, texB}};
    // 0.4 lands between the two frames, 0.9 at the end, and the second 0.6 behind the existing
    // one, giving 0.2, 0.4, 0.6, 0.6, 0.9.
    anim.AddFrame(0.4f);
    anim.AddFrame(0.9f);
    anim.AddFrame(0.6f);  // after the frame of equal time
    // The two frames were put in directly, leaving the count unset, so AddFrame takes the new
    // count from the list instead of adding one to the old value.
    ASSERT_EQ(anim.frameCount, 5);
    const float times[] = {0.2f, 0.4f, 0.6f, 0.6f, 0.9f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(anim.frames[i].time, times[i]);
    EXPECT_EQ(anim.frames[1].texture, defaultTex);
    // The textures tell the equal times apart: the old frame keeps index 2 and the new one follows
    // with the default texture.
    EXPECT_EQ(anim.frames[2].texture, texB);
    EXPECT_EQ(anim.frames[3].texture, defaultTex);
    EXPECT_FLOAT_EQ(anim.duration, 0.9f);
}

TEST_F(AnimationTest, StepsOneFramePerUpdateAndWrapsWithOneEvent) {
    auto* walk = MakeAnim("walk.anim", {{0.25f, texA}, {0.5f, texB}});
    QEZ::AnimComp* comp = MakeAnimated();
    comp->SetAnim(walk);
    QEZ::Renderable* r = RenderableOf(comp);
    // Frame 0 while the timer is at most 0.25 s (16 updates), frame 1 from the 17th.
    std::vector<int> frames;
    std::vector<QEZ::Resource<QEZ::Texture>*> textures;
    int wrapUpdate = -1;
    for (int update = 1; update <= 34; ++update) {
        comp->Update();
        frames.push_back(comp->frameIndex);
        textures.push_back(r->texture);
        // Keeps the first update in which the event was seen; the test on wrapUpdate stops later
        // updates from overwriting it.
        if (ended == 1 && wrapUpdate < 0) wrapUpdate = update;
    }
    // Entry i belongs to update i + 1. Update 16 brings the timer to exactly 0.25, which is not
    // yet past the frame's end.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(frames[i], 0) << i;
    for (int i = 16; i < 32; ++i) EXPECT_EQ(frames[i], 1) << i;
    EXPECT_EQ(textures[15], texA);
    // The picture changes in the same update as the index, unlike at the wrap below.
    EXPECT_EQ(textures[16], texB);
    // The first update past 0.5 s wraps: frame 0, the event, the texture left as it was.
    EXPECT_EQ(wrapUpdate, 33);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(frames[32], 0);
    EXPECT_EQ(textures[32], texB);
    EXPECT_EQ(textures[33], texA);
    // The wrap sets the timer to zero and drops the overshoot of 1/64 s. Update 34 then adds one
    // frame time; had the overshoot been kept, this would be two.
    EXPECT_FLOAT_EQ(comp->timer, kFrame);
}

TEST_F(AnimationTest, FramesShorterThanAnUpdateAdvanceOneAtATime) {
    auto* fast = MakeAnim("fast.anim", {{0.001f, texA}, {0.002f, texB}, {0.05f, texC}});
    QEZ::AnimComp* comp = MakeAnimated();
    comp->SetAnim(fast);
    comp->Update();
    // The timer is at about 0.0156 and already past the ends of frames 0 and 1, yet one update
    // moves the index by a single frame.
    EXPECT_EQ(comp->frameIndex, 1);
    comp->Update();
    EXPECT_EQ(comp->frameIndex, 2);
    EXPECT_EQ(RenderableOf(comp)->texture, texC);
    comp->Update();  // timer 0.047: not past the end yet
    EXPECT_EQ(ended, 0);
    // Now the timer is 0.0625, past the 0.05 s of the whole animation, so it wraps.
    comp->Update();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(comp->frameIndex, 0);
}

TEST_F(AnimationTest, LongFramesWrapBeforeReachingTheLastFrame) {
    // With a 0.1 s update the frames of 0.01 s are skipped on the way to the end.
    auto* quick = MakeAnim("quick.anim", {{0.01f, texA}, {0.02f, texB}, {0.03f, texC}});
    QEZ::AnimComp* comp = MakeAnimated();
    comp->SetAnim(quick);
    // Replaces the step from SetUp for this test only, since SetUp sets it again before the next
    // one.
    QEZ::FRC::Instance()->dt = 0.1;
    comp->Update();
    // The end of the animation is tested before the next frame is considered: 0.1 s is past 0.03
    // s, so frames 1 and 2 never become current.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(comp->frameIndex, 0);
}

TEST_F(AnimationTest, SetAnimRestartsOnlyForAnotherAnimation) {
    auto* walk = MakeAnim("walk.anim", {{0.25f, texA}, {0.5f, texB}});
    auto* run = MakeAnim("run.anim", {{0.1f, texC}});
    QEZ::AnimComp* comp = MakeAnimated();
    comp->SetAnim(walk);
    EXPECT_EQ(comp->AnimName, "walk.anim");
    // Twenty updates are 0.3125 s, inside the second frame, so an unwanted restart would show in
    // both index and timer.
    for (int i = 0; i < 20; ++i) comp->Update();
    const float timer = comp->timer;
    comp->SetAnim(walk);
    EXPECT_EQ(comp->frameIndex, 1);
    EXPECT_FLOAT_EQ(comp->timer, timer);
    // Null is ignored and does not stop or clear what is playing.
    comp->SetAnim(nullptr);
    EXPECT_EQ(comp->animation, walk);
    comp->paused = true;
    comp->SetAnim(run);
    EXPECT_EQ(comp->animation, run);
    EXPECT_EQ(comp->AnimName, "run.anim");
    EXPECT_EQ(comp->frameIndex, 0);
    EXPECT_FLOAT_EQ(comp->timer, 0.0f);
    // Switching resets the index and the timer but not the pause, so whoever paused the component
    // has to release it.
    EXPECT_TRUE(comp->paused);
    // The texture follows only at the next update.
    EXPECT_EQ(RenderableOf(comp)->texture, texB);
}

TEST_F(AnimationTest, PausedKeepsFrameAndTimer) {
    auto* walk = MakeAnim("walk.anim", {{0.25f, texA}, {0.5f, texB}});
    QEZ::AnimComp* comp = MakeAnimated();
    comp->SetAnim(walk);
    // The 17th update is the first one on frame 1.
    for (int i = 0; i < 17; ++i) comp->Update();
    comp->paused = true;
    // A hundred updates are about 1.56 s, enough to wrap a running animation of 0.5 s, so the
    // missing event shows that time really stood still.
    for (int i = 0; i < 100; ++i) comp->Update();
    EXPECT_EQ(comp->frameIndex, 1);
    EXPECT_FLOAT_EQ(comp->timer, 17 * kFrame);
    EXPECT_EQ(ended, 0);
    comp->paused = false;
    comp->Update();
    // Goes on from the kept value; the updates made during the pause are not caught up.
    EXPECT_FLOAT_EQ(comp->timer, 18 * kFrame);
}

TEST_F(AnimationTest, NothingToPlayDoesNothing) {
    QEZ::AnimComp* comp = MakeAnimated();
    comp->Update();  // no animation
    comp->SetAnim(MakeAnim("empty.anim", {}));
    comp->Update();  // no frames
    EXPECT_FLOAT_EQ(comp->timer, 0.0f);
    // The renderable started without a texture, and neither a missing nor an empty animation gives
    // it one.
    EXPECT_EQ(RenderableOf(comp)->texture, nullptr);
    // A frame index set out of range by a user is brought back into the frames.
    comp->SetAnim(MakeAnim("one.anim", {{1.0f, texA}}));
    comp->frameIndex = 7;
    comp->Update();
    // The index is corrected before it is used to fetch a frame, so a value past the end of a
    // shorter animation cannot read outside the list.
    EXPECT_EQ(comp->frameIndex, 0);
    EXPECT_EQ(RenderableOf(comp)->texture, texA);
}

TEST_F(AnimationTest, WithoutRenderableAssertsEveryUpdateAndDoesNotAdvance) {
    auto* walk = MakeAnim("walk.anim", {{0.25f, texA}});
    QEZ::AnimComp comp;  // never attached
    comp.SetAnim(walk);
    ErrorRecorder rec;
    comp.Update();
    comp.Update();
    // One message per update, so the error is not silenced after the first.
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(rec.Saw("No Render object for animation"));
    // The timer is left alone too: an animation that cannot be shown does not run on unseen.
    EXPECT_FLOAT_EQ(comp.timer, 0.0f);
}

TEST_F(AnimationTest, NeedsARenderableListedBeforeIt) {
    ErrorRecorder rec;
    QEZ::GameObject object;
    auto* comp = new QEZ::AnimComp();
    // Attaching already fails, so an object never holds this component without a renderable; the
    // case above is reached only by a component that was never attached.
    EXPECT_FALSE(object.AttachComp(comp));
    EXPECT_TRUE(rec.Saw("This component depends on a QEZ::Renderable component"));
    EXPECT_EQ(object.GetComp<QEZ::AnimComp>(), nullptr);
}

TEST_F(AnimationTest, HandlersMaySwitchTheAnimationOnTheEndEvent) {
    auto* once = MakeAnim("once.anim", {{0.01f, texA}});
    auto* idle = MakeAnim("idle.anim", {{1.0f, texB}});
    QEZ::AnimComp* comp = MakeAnimated();
    // Its handler runs inside Update and changes the very component that is sending the event.
    // Update must not go on with the frames of the old animation after that.
    struct Switcher {
        QEZ::AnimComp* comp;
        QEZ::Resource<QEZ::Animation>* next;
        void OnEnded(const QEZ::OnAnimEnded&) { comp->SetAnim(next); }
    } switcher{comp, idle};
    comp->owner->Subscribe(&switcher, &Switcher::OnEnded);
    comp->SetAnim(once);
    // One update of about 0.0156 s is past the 0.01 s animation, so the event comes at once.
    comp->Update();
    EXPECT_EQ(comp->animation, idle);
    comp->Update();
    // The texture of the new animation appears an update later, as after any SetAnim.
    EXPECT_EQ(RenderableOf(comp)->texture, texB);
}

TEST_F(AnimationTest, ReadAndWriteTheAnimationName) {
    auto* walk = MakeAnim("walk.anim", {{0.25f, texA}});
    // Registered without data: the name resolves to a resource whose animation is not there yet,
    // and the component may still point to it.
    QEZ::Resource<QEZ::Animation>* later = RegisterAsset<QEZ::Animation>("later.anim", nullptr);
    // The name follows the file in every row, while the pointer changes only if the name belongs
    // to an animation resource. After "absent.anim" the two disagree: the name is the new one and
    // the animation is still walk.
    const struct {
        const char* file;
        QEZ::Resource<QEZ::Animation>* before;
        QEZ::Resource<QEZ::Animation>* after;
        const char* name;
    } cases[] = {
        {R"(<AnimName value="walk.anim"/>)", nullptr, walk, "walk.anim"},
        {R"(<AnimName value="nullptr"/>)", nullptr, nullptr, "nullptr"},
        {R"(<AnimName value="absent.anim"/>)", walk, walk, "absent.anim"},
        {R"(<AnimName value="a.png"/>)", nullptr, nullptr, "a.png"},  // not an animation
        {R"(<AnimName value="later.anim"/>)", nullptr, later, "later.anim"},  // declared, read later
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QEZ::AnimComp comp;
        // A null entry leaves the new component without an animation, because SetAnim ignores
        // null.
        comp.SetAnim(c.before);
        comp.StreamRead(testing_support::ReadXmlText(c.file).get());
        EXPECT_EQ(comp.animation, c.after);
        EXPECT_EQ(comp.AnimName, c.name);
    }

    // Written as set or read, a name not loaded now included; none writes no name.
    const struct {
        QEZ::Resource<QEZ::Animation>* set;
        const char* read;
        const char* written;
    } writes[] = {{walk, nullptr, "<AnimName value=\"walk.anim\"/>"},
                  {nullptr, R"(<AnimName value="absent.anim"/>)", "<AnimName value=\"absent.anim\"/>"},
                  {nullptr, nullptr, nullptr}};
    for (const auto& w : writes) {
        QEZ::AnimComp comp;
        comp.SetAnim(w.set);
        // The last row neither sets nor reads a name, so its output must not contain the element
        // at all.
        if (w.read) comp.StreamRead(testing_support::ReadXmlText(w.read).get());
        QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
        comp.StreamWrite(&root);
        // Each row writes the same path again, so the text must be read back before the next one.
        const std::string path = testing_support::TempDir() + "/name.xml";
        root.WriteToFile(path.c_str());
        const std::string text = testing_support::ReadWholeFile(path);
        if (w.written)
            EXPECT_NE(text.find(w.written), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("AnimName"), std::string::npos) << text;
    }
}

TEST_F(AnimationTest, CopyTakesThePlayState) {
    auto* walk = MakeAnim("walk.anim", {{0.25f, texA}, {0.5f, texB}});
    QEZ::AnimComp* comp = MakeAnimated();
    comp->SetAnim(walk);
    // Brings the original to frame 1 with a timer of 0.3125 s, so a copy that merely started
    // afresh would differ.
    for (int i = 0; i < 20; ++i) comp->Update();
    comp->paused = true;
    comp->name = "anim";
    QEZ::IComp* copy = comp->Clone();
    auto* typed = dynamic_cast<QEZ::AnimComp*>(copy);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->name, "anim");
    EXPECT_TRUE(typed->paused);
    EXPECT_EQ(typed->frameIndex, 1);
    EXPECT_FLOAT_EQ(typed->timer, comp->timer);
    EXPECT_EQ(typed->animation, walk);
    EXPECT_EQ(typed->AnimName, "walk.anim");
    // The copy belongs to no object yet, which is also why the test deletes it itself.
    EXPECT_EQ(typed->owner, nullptr);
    delete copy;
}

}  // namespace
