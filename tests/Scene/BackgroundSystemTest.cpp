/*
 * Drives the scrolling backdrop with fake tiles whose widths are chosen per test, so positions,
 * lengths and speeds can be worked out by hand. The fixture hands the system a tile source and one
 * level of layers; SetLevel then lays the tiles out and each Update moves them. The screen is 1920
 * units wide with the origin in its middle, so a strip starts at x = -960. The two file tests use
 * no tiles: they load, write and reload the backdrop description and compare the layers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Scene/BackgroundSystem.h"
#include "Support/ErrorRecorder.h"
#include "Utilities/XMLSerializer.h"

using QEZ::BackgroundLayer;
using QEZ::BackgroundSystem;
using QEZ::BackgroundTile;
using QEZ::GameObject;

namespace {

// Tiles as plain objects with a transform; texture sizes by image name.
class FakeTiles : public QEZ::BackgroundTileSource {
public:
    // The map decides which images exist; a name that is not in it acts as a missing texture.
    explicit FakeTiles(std::map<std::string, float> widths) : widths_(std::move(widths)) {}
    // Deletes the objects the system never handed back, so a test may end with tiles still on
    // screen.
    ~FakeTiles() override {
        for (GameObject* object : live) delete object;
    }

    // A width of -1 stands for an image that cannot be found.
    float TextureWidth(const BackgroundTile& d) override {
        auto it = widths_.find(d.image);
        return it == widths_.end() ? -1.0f : it->second;
    }
    // Returns null for an unknown image and leaves *size untouched, so the caller must check the
    // object before it uses the size.
    GameObject* CreateTileObject(const BackgroundTile& d, QZVec2* size) override {
        auto it = widths_.find(d.image);
        if (it == widths_.end()) return nullptr;
        auto* object = new GameObject();
        object->AttachComp(new QEZ::TransformComp());
        *size = QZVec2(it->second, 100.0f);
        live.insert(object);
        ++created;
        return object;
    }
    // An object is deleted only while it is in the live set, but each call is counted, so
    // destroying a tile twice raises the count without a double delete.
    void DestroyTileObject(GameObject* object) override {
        if (live.erase(object)) delete object;
        ++destroyed;
    }

    std::set<GameObject*> live;
    int created = 0, destroyed = 0;

private:
    std::map<std::string, float> widths_;
};

// Builds a layer with one definition per image, numbered from 0. An aligned layer gets speed 1
// whatever was passed, the same value the file reader gives it; its real speed is computed later.
BackgroundLayer Layer(float speed, std::initializer_list<const char*> images, bool align = false) {
    BackgroundLayer layer;
    layer.speed = align ? 1.0f : speed;
    layer.align = align;
    layer.Z = -5.0f;
    int index = 0;
    for (const char* image : images) {
        BackgroundTile d;
        d.image = image;
        d.index = index++;
        layer.definitions.push_back(d);
    }
    return layer;
}

// The translation is the centre of a tile, so its left edge lies half a width further left: an 800
// wide tile centred at -560 starts at -960.
float X(const BackgroundTile& tile) { return tile.object->GetComp<QEZ::TransformComp>()->Local.translation.x; }
float LeftEdge(const BackgroundTile& tile) { return X(tile) - tile.width * 0.5f; }

// The system owns the tile source, and the tiles member only points at it to read the counters. It
// is null until Use has been called.
struct BackgroundFixture : ::testing::Test {
    BackgroundSystem system;
    FakeTiles* tiles = nullptr;

    void Use(std::map<std::string, float> widths, std::vector<BackgroundLayer> layers) {
        auto source = std::make_unique<FakeTiles>(std::move(widths));
        // The pointer is taken before the move, which leaves the unique_ptr empty. A second Use
        // replaces the source, so its counters start at zero again.
        tiles = source.get();
        system.SetTileSource(std::move(source));
        // One level only. Level numbers start at 1, so SetLevel(1) works on levels[0].
        system.levels = {std::move(layers)};
        system.active = true;
        // The clock is a singleton shared with other tests; a time left over from one of them
        // could put a layer past its length at once.
        QEZ::FRC::Instance()->levelTime = 0.0;
    }
    // The reference holds only until the levels are replaced, so fetch it again after another Use.
    BackgroundLayer& Layer0() { return system.levels[0][0]; }
};

// Every layer and definition as read from the file.
void ExpectSameLayers(const BackgroundSystem& expected, const BackgroundSystem& actual) {
    // The size checks guard the indexing below. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    ASSERT_EQ(expected.levels.size(), actual.levels.size());
    for (size_t l = 0; l < expected.levels.size(); ++l) {
        ASSERT_EQ(expected.levels[l].size(), actual.levels[l].size());
        for (size_t i = 0; i < expected.levels[l].size(); ++i) {
            const BackgroundLayer& a = expected.levels[l][i];
            const BackgroundLayer& b = actual.levels[l][i];
            EXPECT_EQ(a.Z, b.Z);
            EXPECT_EQ(a.align, b.align);
            EXPECT_EQ(a.speed, b.speed);
            ASSERT_EQ(a.definitions.size(), b.definitions.size());
            for (size_t d = 0; d < a.definitions.size(); ++d) {
                EXPECT_EQ(a.definitions[d].image, b.definitions[d].image);
                EXPECT_EQ(a.definitions[d].anim, b.definitions[d].anim);
                EXPECT_EQ(a.definitions[d].xSize, b.definitions[d].xSize);
                EXPECT_EQ(a.definitions[d].ySize, b.definitions[d].ySize);
                EXPECT_EQ(a.definitions[d].xOffset, b.definitions[d].xOffset);
                EXPECT_EQ(a.definitions[d].yOffset, b.definitions[d].yOffset);
            }
        }
    }
}

}  // namespace

TEST_F(BackgroundFixture, ScrollsBySpeedFactorTimesSpeedEachFrame) {
    EXPECT_FLOAT_EQ(BackgroundSystem().speedFactor, 1.75f);  // before Initialize, for silent starts
    // At 4000 units the strip is wider than the screen, so there is something left to scroll. One
    // frame moves it by speed 1 times factor 1.75.
    Use({{"wide", 4000.0f}}, {Layer(1.0f, {"wide"})});
    system.SetLevel(1);
    ASSERT_EQ(Layer0().tiles.size(), 1u);
    const float before = X(Layer0().tiles[0]);
    system.Update();
    EXPECT_FLOAT_EQ(X(Layer0().tiles[0]), before - 1.75f);
    // The second translation has to follow the first, and its z must keep the layer's depth of -5.
    EXPECT_FLOAT_EQ(Layer0().tiles[0].object->GetComp<QEZ::TransformComp>()->Local.translationZ.x, before - 1.75f);
    EXPECT_EQ(Layer0().tiles[0].object->GetComp<QEZ::TransformComp>()->Local.translationZ.z, -5.0f);
}

TEST_F(BackgroundFixture, ThreeTileStripLaysOutLeftToRightAndIsNotRepeated) {
    Use({{"a", 800.0f}}, {Layer(1.0f, {"a", "a", "a"})});
    system.SetLevel(1);
    ASSERT_EQ(Layer0().tiles.size(), 3u);
    // Each tile starts where the one before it ends: -960, then -960 + 800 = -160, then 640. The
    // strip ends at 1440, past the right screen edge at 960.
    EXPECT_FLOAT_EQ(LeftEdge(Layer0().tiles[0]), -960.0f);
    EXPECT_FLOAT_EQ(LeftEdge(Layer0().tiles[1]), -160.0f);
    EXPECT_FLOAT_EQ(LeftEdge(Layer0().tiles[2]), 640.0f);
    // 50 frames move the strip by 87.5 units, far less than one tile, and no fourth tile may
    // appear.
    for (int frame = 0; frame < 50; ++frame) system.Update();
    EXPECT_EQ(tiles->created, 3);
}

TEST_F(BackgroundFixture, FirstTileGoesOnlyWhenTheSecondCentrePassesTheLeftLimit) {
    Use({{"a", 800.0f}, {"b", 800.0f}}, {Layer(1.0f, {"a", "a", "a", "a", "a", "a"})});
    system.SetLevel(1);
    BackgroundLayer& layer = Layer0();
    // Set after SetLevel, which works out the real length and would overwrite it.
    layer.length = 1e9f;  // keep scrolling
    int frames = 0;
    // The second centre starts at 240 and has to move 2160 units, which takes 1235 frames of 1.75.
    // The cap of 5000 ends the loop if no tile is ever destroyed, and the count below then fails.
    while (tiles->destroyed == 0 && frames < 5000) {
        // Read before the update, because once the first tile is gone index 1 names another tile.
        // Taking off one step of 1.75 gives the place this tile had when the decision was made.
        const float secondCentre = X(layer.tiles[1]);
        system.Update();
        ++frames;
        if (tiles->destroyed) EXPECT_LT(secondCentre - 1.75f, -1920.0f) << "destroyed too early";
        else EXPECT_GE(X(layer.tiles[0]) - 1e-3f, -1920.0f - 800.0f * 1.5f) << "kept too long";
    }
    EXPECT_EQ(tiles->destroyed, 1);

    // With fewer than three tiles nothing is destroyed, however far they go.
    Use({{"a", 800.0f}}, {Layer(1.0f, {"a", "a"})});
    system.SetLevel(1);
    Layer0().length = 1e9f;
    // 3000 frames move both tiles by 5250 units, so their centres end near -5810 and -5010, well
    // past the limit of -1920.
    for (int frame = 0; frame < 3000; ++frame) system.Update();
    EXPECT_EQ(tiles->destroyed, 0);
}

TEST_F(BackgroundFixture, AlignedLayerEndsWithTheFirstAndWiderStripsRunFaster) {
    Use({{"a", 1000.0f}, {"b", 2000.0f}},
        {Layer(1.0f, {"a", "a", "a"}), Layer(0.0f, {"a", "a"}, true), Layer(0.0f, {"b", "b"}, true)});
    // The level is set directly and the speeds are computed alone, without laying out tiles
    // through SetLevel.
    system.currentLevel = 1;
    system.ComputeLayerSpeeds();
    const auto& layers = system.levels[0];
    // A length is the time in seconds until the strip's right end reaches the screen's: (3000 -
    // 1920) / (60 * 1.75) = 10.29. To end together with it, the aligned strips of 2000 and 4000
    // units need speeds of 80 / 1080 = 0.07 and 2080 / 1080 = 1.93.
    const float expected = (3000.0f - 1920.0f) / (60.0f * 1.75f);
    EXPECT_NEAR(layers[0].length, expected, 1e-3f);
    EXPECT_NEAR(layers[1].length, layers[0].length, 1e-3f);
    EXPECT_NEAR(layers[2].length, layers[0].length, 1e-3f);
    EXPECT_GT(layers[2].speed, layers[1].speed);
}

TEST_F(BackgroundFixture, StripExactlyOneScreenWideStopsAtOnce) {
    Use({{"a", 960.0f}}, {Layer(1.0f, {"a", "a"})});
    system.SetLevel(1);
    // Two tiles of 960 fill the screen exactly, so nothing is left to scroll: 1920 - 1920 = 0.
    // SetLevel does not stop the system itself; the first Update does.
    EXPECT_NEAR(Layer0().length, 0.0f, 1e-5f);
    EXPECT_FALSE(system.stopped);
    system.Update();
    EXPECT_TRUE(system.stopped);
}

TEST_F(BackgroundFixture, LevelsWithoutDataDoNothing) {
    testing_support::ErrorRecorder rec;
    Use({{"a", 800.0f}}, {Layer(1.0f, {"a"})});
    // Only level 1 exists, so these lie below, just past, far past and on the negative side of the
    // range. None may create a tile or index the levels.
    for (int level : {0, 2, 99, -3}) {
        system.SetLevel(level);
        system.Update();
        EXPECT_EQ(tiles->created, 0) << level;
        EXPECT_TRUE(system.stopped) << level;
        EXPECT_FALSE(system.IsTile(nullptr));
    }
    system.levels.clear();
    system.SetLevel(1);
    EXPECT_TRUE(rec.Saw("No Backgrounds Found !"));

    // A zero speed or factor gives zero lengths, never infinities.
    Use({{"a", 800.0f}}, {Layer(0.0f, {"a", "a"}), Layer(0.0f, {"a"}, true)});
    // The factor is part of the divisor of a length, so 0 would give an infinity or NaN if it were
    // not handled.
    system.speedFactor = 0.0f;
    system.currentLevel = 1;
    system.ComputeLayerSpeeds();
    for (const BackgroundLayer& layer : system.levels[0]) {
        EXPECT_EQ(layer.length, 0.0f);
        // NaN is the one value that differs from itself, so this fails only for a NaN speed.
        EXPECT_EQ(layer.speed == layer.speed, true);
    }
}

TEST_F(BackgroundFixture, MissingTileResourcesAreSkipped) {
    Use({{"a", 800.0f}}, {Layer(1.0f, {"missing", "a"})});
    system.SetLevel(1);
    // The failed definition leaves no gap: "a" is second in the list but becomes the first tile.
    ASSERT_EQ(Layer0().tiles.size(), 1u);
    EXPECT_EQ(Layer0().tiles[0].image, "a");
    EXPECT_TRUE(system.IsTile(Layer0().tiles[0].object));
    // Clearing has to do two things: empty the layer's tile list and hand the objects back to the
    // source, which the empty live set shows.
    system.ClearTiles();
    EXPECT_TRUE(Layer0().tiles.empty());
    EXPECT_TRUE(tiles->live.empty());
    EXPECT_FALSE(system.tilesSpawned);
}

// The text covers what the reader must cope with: a second tile under another element name, values
// left out, an aligned layer and a missing Level_3 that hides Level_4.
TEST(BackgroundFile, ReadsAndWritesTheSameDefinitionsAndKeys) {
    const char* text =
        "<root><BackGround>"
        "<Level_1>"
        "<Layer_0><Z value=\"-10.000000\"/><align value=\"false\"/><speed_scalar value=\"0.500000\"/>"
        "<BG><anim value=\"false\"/><image value=\"sky\"/><xSize value=\"2.000000\"/><ySize value=\"1.500000\"/>"
        "<xOffset value=\"3.000000\"/><yOffset value=\"-4.000000\"/></BG>"
        "<Other><image value=\"hills\"/></Other></Layer_0>"
        "<Layer_1><Z value=\"-9.000000\"/><align value=\"true\"/><BG><anim value=\"true\"/><image value=\"fog\"/></BG></Layer_1>"
        "</Level_1>"
        "<Level_2><Layer_0><speed_scalar value=\"2.000000\"/><BG><image value=\"cave\"/></BG></Layer_0></Level_2>"
        "<Level_4><Layer_0/></Level_4>"
        "</BackGround></root>";
    const std::string in = ::testing::TempDir() + "bg_in.info", out = ::testing::TempDir() + "bg_out.info";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before LoadInfo opens the file.
    std::ofstream(in) << text;

    BackgroundSystem system;
    system.LoadInfo(in.c_str());
    ASSERT_EQ(system.levels.size(), 2u);  // numbering stops at the first gap
    const auto& layer0 = system.levels[0][0];
    EXPECT_EQ(layer0.Z, -10.0f);
    EXPECT_EQ(layer0.speed, 0.5f);
    ASSERT_EQ(layer0.definitions.size(), 2u);  // later siblings count whatever their name
    EXPECT_EQ(layer0.definitions[0].xSize, 2.0f);
    EXPECT_EQ(layer0.definitions[0].yOffset, -4.0f);
    EXPECT_EQ(layer0.definitions[1].image, "hills");
    EXPECT_EQ(layer0.definitions[1].index, 1);
    EXPECT_EQ(system.levels[0][1].speed, 1.0f);  // aligned
    EXPECT_TRUE(system.levels[0][1].definitions[0].anim);
    EXPECT_EQ(system.levels[1][0].Z, -1.0f);  // defaults

    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    system.StreamWrite(&root);
    ASSERT_TRUE(root.WriteToFile(out.c_str()));
    BackgroundSystem again;
    again.LoadInfo(out.c_str());
    ASSERT_EQ(again.levels.size(), 2u);
    ASSERT_EQ(again.levels[0].size(), 2u);
    ExpectSameLayers(system, again);
    // The saved text is searched as well, because a reload cannot tell whether an aligned layer's
    // speed was left out or written and ignored.
    std::ifstream written(out);
    const std::string saved((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    const size_t layer1 = saved.find("<Layer_1>"), layer1End = saved.find("</Layer_1>");
    ASSERT_NE(layer1End, std::string::npos);
    // The search stays between the tags of this one layer, since other layers do write a
    // speed_scalar.
    EXPECT_EQ(saved.substr(layer1, layer1End - layer1).find("speed_scalar"), std::string::npos)
        << "aligned layers have none";
    EXPECT_NE(saved.find("<xSize value=\"2.000000\"/>"), std::string::npos);

    testing_support::ErrorRecorder rec;
    system.LoadInfo("./no/such/Background.info");
    // A failed load must also drop the two levels read earlier, so no old backdrop stays behind.
    EXPECT_TRUE(system.levels.empty());
    EXPECT_TRUE(rec.Saw("Couldn't find background file"));
}

TEST(BackgroundFile, BadNumbersInTheShippedFileAreReportedAndTheRestOfTheBackdropStays) {
    std::ifstream shipped(BackgroundSystem::kInfoPath);
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as an empty string, so this stops the test before the
    // edits search in nothing.
    ASSERT_FALSE(text.empty());
    BackgroundSystem clean;
    clean.LoadInfo(BackgroundSystem::kInfoPath);
    ASSERT_FALSE(clean.levels.empty());

    // Each bad value replaces the value the fallback gives, so the read must match the clean file.
    const std::pair<const char*, const char*> edits[] = {
        {"<speed_scalar value=\"1.000000\"/>", "<speed_scalar value=\"nan\"/>"},
        {"<xSize value=\"1.000000\"/>", "<xSize value=\"1e30\"/>"},
        {"<ySize value=\"1.000000\"/>", "<ySize value=\"-inf\"/>"},
        {"<xOffset value=\"0.000000\"/>", "<xOffset value=\"nan\"/>"},
    };
    for (const auto& edit : edits) {
        // Finds the first match, which is why the messages below name Level_1/Layer_0. Each edit
        // changes a different key, so none disturbs another's search.
        const size_t at = text.find(edit.first);
        ASSERT_NE(at, std::string::npos) << edit.first;
        text.replace(at, std::strlen(edit.first), edit.second);
    }
    const std::string path = ::testing::TempDir() + "bad_Background.info";
    std::ofstream(path) << text;

    testing_support::ErrorRecorder rec;
    BackgroundSystem bad;
    bad.LoadInfo(path.c_str());
    // One box per edit. 1e30 is a finite number, so the reader has to check the range as well as
    // refuse nan and inf.
    ASSERT_EQ(rec.Count(), 4u);
    EXPECT_TRUE(rec.Saw("\"BackGround/Level_1/Layer_0/speed_scalar\" is nan"));
    EXPECT_TRUE(rec.Saw("\"BackGround/Level_1/Layer_0/BG/xSize\" is 1e+30"));
    // The message names the file as well as the element, so a bad value can be found among several
    // files.
    EXPECT_TRUE(rec.Saw(path));

    ExpectSameLayers(clean, bad);
}
