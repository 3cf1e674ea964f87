// The shipped settings files of the weapons and the special ability, each with one number
// spoiled: the reader reports it once and reads everything else as shipped.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"

namespace {

// A file that can't be opened gives an empty string, which then shows up in Spoiled as text not
// found.
std::string Shipped(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped file with the first `from` replaced by `to`, written to a temporary file.
std::string Spoiled(const char* path, const char* from, const char* to) {
    std::string text = Shipped(path);
    const size_t at = text.find(from);
    // This function returns a value, so it can't use a fatal assertion. If the text is missing,
    // the failure is recorded and the file is written unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, std::strlen(from), to);
    return testing_support::WriteTempFile("spoiled.info", text);
}

// Flattens a bullet into text so that two reads compare as strings. Position (150, 10), speed 1,
// angle 0, damage 2 and no angles give "150,10,1,0,2[] ".
std::string Digest(const BulletInfo& b) {
    std::ostringstream out;
    out << b.Position.x << ',' << b.Position.y << ',' << b.Speed << ',' << b.Angle << ',' << b.Damage << '[';
    for (float a : b.Angles) out << a << ' ';
    out << "] ";
    return out.str();
}

template <class Weapon>
std::string UpgradesDigest(const char* path) {
    // A fresh weapon for each read, so nothing carries over from the one before.
    Weapon weapon;
    weapon.LoadUpgrades(path);
    std::string digest;
    for (const auto& pattern : weapon.upgrades) {
        for (const BulletInfo& bullet : pattern) digest += Digest(bullet);
        // The bar closes each upgrade, so a bullet that moved to another upgrade changes the
        // digest even if the bullets stay in the same order.
        digest += "| ";
    }
    return digest;
}

// Reads into a new object each time, so a setting that the reader leaves alone shows its default.
std::string SwitcherDigest(const char* path) {
    Weapon_Logic logic;
    logic.LoadSettings(path);
    std::ostringstream out;
    out << logic.BubbleCD << ' ' << logic.LaserCD << ' ' << logic.BasicCD << ' ' << logic.ShootKey;
    return out.str();
}

std::string SpecialDigest(const char* path) {
    Ultimate_Logic special;
    special.ReadSettings(path);
    std::ostringstream out;
    out << special.Time << ' ' << special.Boxes << ' ' << special.BoxPosition.x << ' ' << special.AliveTime << ' '
        << special.bubbleOffsetTimer << ' ' << special.laserOffsetTimer << ' ' << special.LaserTime << ' '
        << special.Distance.x;
    return out.str();
}

struct Case {
    const char* file;
    // Lets plain functions and instances of the template share one table.
    std::function<std::string(const char*)> read;
    const char* from;
    const char* to;
    const char* message;  // part of the one box
    // What the spoiled read must equal: the file with `from` replaced by the reader's default.
    const char* fallback;
};

}  // namespace

TEST(SettingsNumbers, OneSpoiledNumberGivesOneBoxAndTheRestReadsAsShipped) {
    // Each `from` must match the shipped text exactly, digits included, so editing those values in
    // the data means editing them here. The fallbacks show how far a bad number reaches: a bad x
    // resets the whole position to 0, 0, and a bad t removes that angle. For "LaserCD" the
    // default, 0.25, equals the shipped value.
    const Case cases[] = {
        {Weapon_Logic::kSettingsPath, SwitcherDigest, "<LaserCD value=\"0.250000\"/>", "<LaserCD value=\"-1\"/>",
         "\"LaserCD\" is -1", "<LaserCD value=\"0.25\"/>"},
        {Basic_Weapon::kUpgradesPath, UpgradesDigest<Basic_Weapon>, "<Damage value=\"2.000000\"/>",
         "<Damage value=\"nan\"/>", "\"Upgrades/Upgrade_0/Bullet_0/Damage\" is nan", "<Damage value=\"0\"/>"},
        {Laser_Weapon::kUpgradesPath, UpgradesDigest<Laser_Weapon>, "<Position x=\"150.000000\" y=\"10.000000\"/>",
         "<Position x=\"inf\" y=\"10.000000\"/>", "\"Upgrades/Upgrade_0/Bullet_0/Position/x\" is inf",
         "<Position x=\"0\" y=\"0\"/>"},
        {Bubble_Weapon::kUpgradesPath, UpgradesDigest<Bubble_Weapon>, "<t value=\"0.600000\"/>", "<t value=\"nan\"/>",
         "\"Upgrades/Upgrade_0/Angles/t\" is nan", ""},
        {Ultimate_Logic::kSettingsFile, SpecialDigest, "<OffsetTimer value=\"0.500000\"/>",
         "<OffsetTimer value=\"inf\"/>", "\"OffsetTimer\" is inf", "<OffsetTimer value=\"0\"/>"},
        {Ultimate_Logic::kSettingsFile, SpecialDigest, "<AliveTime value=\"5.000000\"/>",
         "<AliveTime value=\"-5\"/>", "\"AliveTime\" is -5", "<AliveTime value=\"0\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + c.to);
        const std::string spoiled = Spoiled(c.file, c.from, c.to);
        // Starts recording after the file is written and just before the read under test.
        testing_support::ErrorRecorder rec;
        // Both files are written under the same temporary name, so the spoiled one is read before
        // the fallback one is made.
        const std::string read = c.read(spoiled.c_str());
        // Fatal, because the next line takes the first box. It also comes before the fallback
        // read, whose boxes would otherwise be counted too.
        ASSERT_EQ(rec.Count(), 1u);
        EXPECT_TRUE(rec.Saw(c.message)) << rec.boxes[0].Message();
        // The box must also name the file it is about.
        EXPECT_TRUE(rec.Saw(spoiled));
        // A dropped entry (empty fallback) is simply gone from the list.
        const std::string expected = c.read(Spoiled(c.file, c.from, c.fallback).c_str());
        // Equal digests show that the bad number got its default and that no other compared value
        // changed with it.
        EXPECT_EQ(read, expected);
    }
}
