// Malformed files through the game's own loaders and through the checker. Each case lays its
// files over the checker's clean base; the loader must name the file in one box and go on with
// the rest of its file or list, and the checker must report exactly the same fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Components/Others/Animation.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Core/QEZEngine.h"
#include "DataChecker.h"
#include "DataSet.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

namespace fs = std::filesystem;

namespace {

using datacheck::Problem;

// These paths serve twice: under the case's root they say where a file is written, and in the
// expected messages they must match the text that is printed, leading "./" included.
const char* const kLevelList = "./data/Levels/Resources/ScreenHalvern.reslist";
const char* const kWeapons = "./data/Objects/Weapons.info";
const char* const kSpecial = "./data/Objects/Special_Ability.info";
const char* const kBasicWeapon = "./data/Objects/Basic_Weapon/Basic_Weapon.info";

// The level's list with one more entry in front of the base's two, which must still load.
std::string ListNaming(const std::string& path) {
    return "<root>\n<ResourceList>\n<File value=\"" + path +
           "\"/>\n<File value=\"./data/Images/Splash.png\"/>\n<File value=\"./data/Animations/Glow.anim\"/>\n"
           "</ResourceList>\n</root>\n";
}

std::string WeaponsWithCooldown(const char* basic) {
    return std::string("<root>\n<BubbleCD value=\"0.5\"/>\n<LaserCD value=\"0.25\"/>\n<BasicCD value=\"") + basic +
           "\"/>\n<ShootKey value=\"33\"/>\n</root>\n";
}

std::string SpecialWithBoxes(const char* boxes) {
    return std::string("<root>\n<Waves_Basic value=\"3\"/>\n<Boxes value=\"") + boxes +
           "\"/>\n<AliveTime value=\"5\"/>\n</root>\n";
}

std::string BasicWeaponWithSpeed(const char* speed) {
    return std::string("<root>\n<Upgrades>\n<Upgrade_0>\n<Bullet_0>\n<Speed value=\"") + speed +
           "\"/>\n<Damage value=\"1\"/>\n</Bullet_0>\n</Upgrade_0>\n</Upgrades>\n</root>\n";
}

// A PNG of the given size whose data holds nothing: only its header counts.
std::string EmptyPng(uint32_t width, uint32_t height) {
    // The length is given because the literal contains zero bytes, and without it the string would
    // end at the first. The 16 bytes are the 8-byte signature, the 4-byte chunk length of 13 and
    // the 4-byte chunk type.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores both sizes with the highest byte first: 16384 is 0x4000 and becomes 00 00 40 00.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    // These nine bytes bring the file to 16 + 8 + 5 + 4 = 33, the byte count that the
    // huge_png_of_few_bytes case expects in its message. Changing the length here means changing
    // that text.
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');  // 8-bit RGBA; the CRC is never reached
    return png;
}

// Selects which of the game's readers Load runs, and with it which values are checked afterwards.
enum class Loader { LevelList, WeaponSettings, SpecialSettings, BasicWeapon };

// One file placed under the case's root before the run, replacing the base's file if that has the
// same path.
struct File {
    const char* path;
    std::string bytes;
    const char* linkTo = nullptr;  // a symbolic link instead of bytes
};

// The two messages are held apart because they can differ in wording and in the file they name:
// for link_to_dev_zero the game names the image, while the checker names the list that asks for
// it.
struct Case {
    const char* name;
    std::vector<File> files;
    Loader loader;
    std::string box;  // the game's message, which begins with the file it is about
    Problem problem;  // the checker's report of the same fault
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Must stand before kCases, whose messages are built from it at start-up: within one source file
// such objects are initialised in the order they are defined.
const std::string kFallback = "; Default.png is drawn in its place";

// In the messages a quoted value is text that could not be read as the type wanted, and a bare one
// was read but lies outside its range. So "1e30" is quoted for the whole number Boxes, while for
// the float Speed it is read first and then refused as 1e+30.
const Case kCases[] = {
    {"ppm_header",
     {{"./data/Images/Header.png", "P6\n6666\n6665\n256\n"}, {kLevelList, ListNaming("./data/Images/Header.png")}},
     Loader::LevelList,
     "./data/Images/Header.png is a PNM image, not a PNG image" + kFallback,
     {"./data/Images/Header.png", "is a PNM image, not a PNG image"}},
    {"gif_named_png",
     {{"./data/Images/Moving.png", std::string("GIF89a\x01\0\x01\0\x80\0\0", 13) + std::string(20, '\0')},
      {kLevelList, ListNaming("./data/Images/Moving.png")}},
     Loader::LevelList,
     "./data/Images/Moving.png is a GIF image, not a PNG image" + kFallback,
     {"./data/Images/Moving.png", "is a GIF image, not a PNG image"}},
    {"zero_by_zero_png",
     {{"./data/Images/Nothing.png", EmptyPng(0, 0)}, {kLevelList, ListNaming("./data/Images/Nothing.png")}},
     Loader::LevelList,
     "./data/Images/Nothing.png is 0 x 0 pixels; a texture needs at least one pixel each way" + kFallback,
     {"./data/Images/Nothing.png", "is 0 x 0 pixels; a texture needs at least one pixel each way"}},
    {"huge_png_of_few_bytes",
     {{"./data/Images/Bomb.png", EmptyPng(16384, 16384)}, {kLevelList, ListNaming("./data/Images/Bomb.png")}},
     Loader::LevelList,
     "./data/Images/Bomb.png is 16384 x 16384 pixels, more than its 33 bytes can hold" + kFallback,
     {"./data/Images/Bomb.png", "is 16384 x 16384 pixels, more than its 33 bytes can hold"}},
    {"empty_png",
     {{"./data/Images/Blank.png", ""}, {kLevelList, ListNaming("./data/Images/Blank.png")}},
     Loader::LevelList,
     "./data/Images/Blank.png is empty" + kFallback,
     {"./data/Images/Blank.png", "is empty"}},
    {"text_png",
     {{"./data/Images/Notes.png", "remember to draw this one\n"}, {kLevelList, ListNaming("./data/Images/Notes.png")}},
     Loader::LevelList,
     "./data/Images/Notes.png is a text file, not a PNG image" + kFallback,
     {"./data/Images/Notes.png", "is a text file, not a PNG image"}},
    // Read whole, a device would never end.
    {"link_to_dev_zero",
     {{"./data/Images/Zero.png", "", "/dev/zero"}, {kLevelList, ListNaming("./data/Images/Zero.png")}},
     Loader::LevelList,
     "./data/Images/Zero.png is not a regular file" + kFallback,
     {kLevelList, "names ./data/Images/Zero.png, which is not a regular file"}},
    {"path_leaving_data",
     {{kLevelList, ListNaming("./data/../../outside.png")}},
     Loader::LevelList,
     std::string(kLevelList) + " names a path outside data/, which is not loaded: ./data/../../outside.png",
     {kLevelList, "names a path outside data/: ./data/../../outside.png"}},
    {"number_as_text",
     {{kWeapons, WeaponsWithCooldown("fast")}},
     Loader::WeaponSettings,
     std::string(kWeapons) + " line 4: \"BasicCD\" is \"fast\"; it must be a number",
     {kWeapons, "line 4: \"BasicCD\" is \"fast\"; it must be a number"}},
    {"float_as_int",
     {{kSpecial, SpecialWithBoxes("1e30")}},
     Loader::SpecialSettings,
     std::string(kSpecial) + " line 3: \"Boxes\" is \"1e30\"; it must be a whole number from -2147483648 to 2147483647",
     {kSpecial, "line 3: \"Boxes\" is \"1e30\"; it must be a whole number from -2147483648 to 2147483647"}},
    {"count_too_large",
     {{kSpecial, SpecialWithBoxes("2147483647")}},
     Loader::SpecialSettings,
     std::string(kSpecial) + " line 3: \"Boxes\" is 2147483647; it must be a whole number from 0 to 64",
     {kSpecial, "line 3: \"Boxes\" is 2147483647; it must be a whole number from 0 to 64"}},
    {"absurd_shot_speed",
     {{kBasicWeapon, BasicWeaponWithSpeed("1e30")}},
     Loader::BasicWeapon,
     std::string(kBasicWeapon) +
         " line 5: \"Upgrades/Upgrade_0/Bullet_0/Speed\" is 1e+30; it must be a number from -1e+06 to 1e+06",
     {kBasicWeapon,
      "line 5: \"Upgrades/Upgrade_0/Bullet_0/Speed\" is 1e+30; it must be a number from -1e+06 to 1e+06"}},
};

// The working folder is the case's root while the game's loaders read "./data/...".
class InFolder {
public:
    // The initialiser saves the old folder before the body changes it; in the other order the new
    // folder would be saved and never left.
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    // Also runs when a failed ASSERT returns early from Load. Otherwise later tests would look for
    // their relative fixture paths inside this case's folder.
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// Both tests run once per case, each on a newly assembled folder, so nothing that one of them
// leaves on disk reaches the other.
class MalformedData : public ::testing::TestWithParam<Case> {
protected:
    // Runs once before the suite's first test. TearDown unloads resources between cases but does
    // not release the manager, so the loaders are not set up again.
    static void SetUpTestSuite() {
        QEZ::QEZEngine::RegisterTypesWithoutSystems();
        QEZ::ResourceManager::Instance()->InitLoaders();
    }

    void SetUp() override {
        // Named after the case, so two cases never share a folder.
        root = datacheck_test::AssembleDataSet(std::string("malformed_") + GetParam().name);
        for (const File& file : GetParam().files) {
            const fs::path at = root / file.path;
            fs::create_directories(at.parent_path());
            // A link cannot be created where something already exists, and writing through an old
            // link would change its target. Removing a path that is not there does no harm.
            fs::remove(at);
            if (file.linkTo)
                fs::create_symlink(file.linkTo, at);
            else
                std::ofstream(at, std::ios::binary) << file.bytes;
        }
    }

    // The manager is shared by the cases. Without this, a case could find the Splash.png that an
    // earlier one loaded and pass although its own list was abandoned at the fault.
    void TearDown() override {
        QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
        resources->UnloadNonDefault();
        resources->FreeRetired();
    }

    // Runs the case's loader in the case's root and checks that it carried on past the fault.
    void Load(Loader loader) {
        InFolder inRoot(root);
        QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
        switch (loader) {
            case Loader::LevelList: {
                // Loaded before the list, so the fallback is there when the faulty image needs it.
                // A failing ASSERT leaves only Load; the calling test goes on to count the boxes.
                ASSERT_NE(resources->Load<QEZ::Texture>("./data/Images/Default.png"), nullptr);
                QEZ::LoadObjectFromFile(resources, kLevelList);
                // Resources are looked up by file name without the folder:
                // ./data/Images/Splash.png is asked for as Splash.png.
                EXPECT_NE(resources->GetTyped<QEZ::Texture>("Splash.png"), nullptr);
                EXPECT_NE(resources->GetTyped<QEZ::Animation>("Glow.anim"), nullptr);
                // The faulty image, when it was listed, is drawn as the default texture.
                for (const char* name : {"Header.png", "Moving.png", "Nothing.png", "Blank.png", "Notes.png", "Zero.png"})
                    if (resources->GetResource(name))
                        EXPECT_EQ(resources->GetTexture(name), resources->GetTexture("Default.png")) << name;
                break;
            }
            case Loader::WeaponSettings: {
                Weapon_Logic weapons;
                weapons.LoadSettings();
                // A new Weapon_Logic supplies the expected value, so the check follows the class
                // if its default changes.
                EXPECT_FLOAT_EQ(weapons.BasicCD, Weapon_Logic().BasicCD);  // the default kept
                EXPECT_EQ(weapons.ShootKey, 33);                            // read past the fault
                break;
            }
            case Loader::SpecialSettings: {
                Ultimate_Logic special;
                // Still true with a refused value in the file: one bad setting does not fail the
                // whole read.
                EXPECT_TRUE(special.ReadSettings());
                EXPECT_EQ(special.Boxes, Ultimate_Logic().Boxes);
                EXPECT_FLOAT_EQ(special.AliveTime, 5.0f);
                break;
            }
            case Loader::BasicWeapon: {
                Basic_Weapon weapon;
                weapon.LoadUpgrades();
                // Both sizes are asserted first, since indexing an empty vector is undefined
                // behaviour.
                ASSERT_EQ(weapon.upgrades.size(), 1u);
                ASSERT_EQ(weapon.upgrades[0].size(), 1u);
                // The refused 1e30 leaves the speed of a new BulletInfo, not a value clamped to
                // the limit of 1e+06.
                EXPECT_FLOAT_EQ(weapon.upgrades[0][0].Speed, BulletInfo().Speed);
                EXPECT_FLOAT_EQ(weapon.upgrades[0][0].Damage, 1.0f);
                break;
            }
        }
    }

    // Set by SetUp to an absolute path, so it means the same inside and outside InFolder.
    fs::path root;
};

TEST_P(MalformedData, TheGameNamesTheFileOnceAndGoesOn) {
    const Case& c = GetParam();
    testing_support::ErrorRecorder boxes;
    Load(c.loader);
    // Exactly one box is wanted: a fault reported twice fails as much as a silent one. The assert
    // also protects the access to boxes[0] below.
    ASSERT_EQ(boxes.Count(), 1u) << (boxes.Count() ? boxes.boxes[0].Message() + " / " + boxes.boxes.back().Message()
                                                    : std::string("no box"));
    EXPECT_EQ(boxes.boxes[0].Message(), c.box);
}

TEST_P(MalformedData, TheCheckerReportsTheSameFault) {
    testing_support::ErrorRecorder boxes;
    // The checker is handed the root, so unlike Load this test does not change the working folder.
    datacheck::DataChecker checker(root.string());
    checker.codeNames.clear();
    checker.codeFiles.clear();  // the base holds only what the cases need
    // Comparing with a list of one requires that the fault is found and also that nothing else in
    // the base is complained about.
    EXPECT_EQ(checker.Run(), std::vector<Problem>{GetParam().problem});
    EXPECT_EQ(boxes.Count(), 0u) << "the checker let an error box through";
}

// The case's name becomes the end of the test's name, so one case can be picked with a filter.
// GoogleTest accepts only unique names of letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedData, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
