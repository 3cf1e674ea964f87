// The whole game in this process: the engine boots on the real ./data as the game's main does,
// then frames are stepped one by one with the frame cap off and a clock that moves exactly
// 1/60 s per frame. The splash screens, the comic and the title screen must follow each other at
// the frame counts their level times give, each drawing its own art, and Escape or the pad's A
// button must cut the comic short.
//
// The engine's systems are process-wide singletons, so the boot happens once, in one test.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Audio/AudioManager.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "EndToEnd/BuildDir.h"
#include "EndToEnd/GameSession.h"
#include "EndToEnd/TestHost.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

namespace {

constexpr int kEscape = 27;
constexpr int kAlt = 18;
constexpr int kF4 = 115;

// What one frame shows, from a grid of samples over the window.
struct Picture {
    double unlikeClear = 0.0;  // share of samples that are neither the camera's clear colour nor the engine's
    size_t colours = 0;        // distinct colours among the samples, at 5 bits per channel
    std::vector<uint8_t> thumb;

    // Mean absolute difference per channel, 0 to 255.
    double DifferenceTo(const Picture& other) const {
        if (thumb.size() != other.thumb.size() || thumb.empty()) return 255.0;
        double sum = 0.0;
        for (size_t i = 0; i < thumb.size(); ++i) sum += std::abs(int(thumb[i]) - int(other.thumb[i]));
        return sum / static_cast<double>(thumb.size());
    }
};

bool Near(const uint8_t* pixel, const float colour[4]) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(std::lround(colour[c] * 255.0f))) > 6) return false;
    return true;
}

class Game : public e2e::GameSession {
public:
    // The last frame the engine drew, read back from the default framebuffer; kept as an image
    // in the build directory under the given name.
    Picture Look(const std::string& name) {
        Picture picture;
        const platform::Size size = platform::ClientSize(MainWindow());
        if (size.width <= 0 || size.height <= 0) return picture;
        pixels_.resize(static_cast<size_t>(size.width) * size.height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());

        float clear[4] = {0, 0, 0, 1};
        if (QEZ::GameObject* camera = Find("Camera"))
            if (const QEZ::Camera* comp = camera->GetComp<QEZ::Camera>())
                for (int c = 0; c < 4; ++c) clear[c] = comp->VPColor[c];

        constexpr int kColumns = 64, kRows = 36;
        std::set<uint32_t> colours;
        int unlike = 0;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const int x = (2 * column + 1) * size.width / (2 * kColumns);
                const int y = (2 * row + 1) * size.height / (2 * kRows);
                const uint8_t* p = &pixels_[(static_cast<size_t>(y) * size.width + x) * 4];
                if (!Near(p, clear) && !Near(p, QEZ::kBackgroundColor)) ++unlike;
                colours.insert(uint32_t(p[0] >> 3) << 10 | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3));
                picture.thumb.insert(picture.thumb.end(), p, p + 3);
            }
        Keep(name, size);
        picture.unlikeClear = static_cast<double>(unlike) / (kColumns * kRows);
        picture.colours = colours.size();
        return picture;
    }

    // Written top row first at half size, for people to look at.
    void Keep(const std::string& name, platform::Size size) {
        const std::string dir = e2e::ArtifactDir();
        if (dir.empty() || name.empty()) return;
        const int w = size.width / 2, h = size.height / 2;
        std::vector<uint8_t> image(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &pixels_[(static_cast<size_t>(size.height - 1 - 2 * y) * size.width + 2 * x) * 4];
                uint8_t* q = &image[(static_cast<size_t>(y) * w + x) * 3];
                q[0] = p[0], q[1] = p[1], q[2] = p[2];
            }
        const std::string path = dir + "/inprocess-" + name + ".png";
        stbi_write_png(path.c_str(), w, h, 3, image.data(), w * 3);
    }

private:
    std::vector<uint8_t> pixels_;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// A screen shows its art: everything it draws with is there, most of the picture is not the
// clear colour, and it is more than a flat fill.
void ExpectArt(const Picture& picture, const std::string& level) {
    const std::vector<std::string> missing = Game::Unready();
    EXPECT_TRUE(missing.empty()) << level << " lacks what it draws with:" << Lines(missing);
    EXPECT_GT(picture.unlikeClear, 0.25) << level << " draws little besides its clear colour";
    EXPECT_GE(picture.colours, 12u) << level << " shows a flat fill, not art";
}

// Frames a level with a timer of `seconds` stays current at `fps` frames per second: the timer
// passes its limit on about the seconds * fps-th update (summed in single precision, so one
// late), and the change is carried out at the start of the next frame.
void ExpectFramesInLevel(int frames, double seconds, double fps, const std::string& level) {
    const double nominal = seconds * fps;
    EXPECT_GE(frames, static_cast<int>(std::floor(nominal))) << level << " left early";
    EXPECT_LE(frames, static_cast<int>(std::ceil(nominal)) + 3) << level << " left late";
}

TEST(EndToEnd, OpeningChainFromSplashToTitleAndLevelOne) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
    // As the test command sets them, also when the binary is run by hand.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    testing_support::ErrorRecorder boxes;
    Game game;
    game.Boot();
    ASSERT_TRUE(QEZ::Graphics::Instance()->HasContext()) << "no OpenGL context on the main window";
    ASSERT_TRUE(QEZ::SceneManager::currentScene && QEZ::SceneManager::currentScene->nextLevel)
        << "the start of the game requested no first level";

    struct Screen {
        const char* level;
        const char* next;
        double seconds;
    };
    const Screen splash[] = {
        {"ScreenHalvern.lvl", "ScreenTeam.lvl", 3.0},
        {"ScreenTeam.lvl", "ScreenEngine.lvl", 2.04},
        {"ScreenEngine.lvl", "InitialComic.lvl", 2.02},
    };
    std::vector<Picture> seen;

    // The first level is loaded by the first frame's scene update.
    game.Step();
    ASSERT_EQ(Game::CurrentLevel(), "ScreenHalvern.lvl") << "frame 1 did not enter the first level";
    int entered = game.frame;
    for (const Screen& screen : splash) {
        SCOPED_TRACE(screen.level);
        game.Steps(60);
        seen.push_back(game.Look(std::string(screen.level, std::strlen(screen.level) - 4)));
        ExpectArt(seen.back(), screen.level);
        if (std::string(screen.level) == "ScreenTeam.lvl") {
            const QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
            EXPECT_TRUE(audio->transitionStarted) << "the team screen did not start its sound";
            EXPECT_NE(audio->transitionVoice, nullptr);
        }
        const int next = game.RunUntil(screen.next, 400);
        ASSERT_NE(next, -1) << screen.level << " never moved on to " << screen.next;
        ExpectFramesInLevel(next - entered, screen.seconds, 60.0, screen.level);
        entered = next;
    }
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i].DifferenceTo(seen[i - 1]), 4.0) << splash[i].level << " looks like the screen before it";

    // The comic, cut short by Escape.
    {
        SCOPED_TRACE("InitialComic.lvl, Escape");
        LevelSettings* settings = Game::Settings();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->EphemeralLevel && settings->Skippable);
        game.Steps(5);
        game.host.KeyDown(game.MainWindow(), kEscape);
        game.Step();
        const int pressed = game.frame;
        game.host.KeyUp(game.MainWindow(), kEscape);
        const int title = game.RunUntil("Start_Scene.lvl", 10);
        ASSERT_NE(title, -1) << "Escape did not skip the comic";
        EXPECT_LE(title - pressed, 3) << "the skip took " << title - pressed << " frames";
    }

    // The title screen: its art and the menu music, the transition sound released.
    {
        SCOPED_TRACE("Start_Scene.lvl");
        game.Steps(10);
        const Picture title = game.Look("Start_Scene");
        ExpectArt(title, "Start_Scene.lvl");
        const QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
        EXPECT_TRUE(audio->menuMusicStarted);
        ASSERT_NE(audio->menuMusicVoice, nullptr) << "the title screen plays no menu music";
        EXPECT_TRUE(audio->menuMusicVoice->HasChannel());
        if (audio->Backend() && audio->menuMusicVoice->HasChannel()) {
            EXPECT_TRUE(audio->Backend()->IsPlaying(audio->menuMusicVoice->channel));
        }
        EXPECT_EQ(audio->transitionVoice, nullptr) << "entering the title kept the transition voice";
        EXPECT_EQ(Game::Settings() ? Game::Settings()->LevelNumber : -1, 20);
    }

    // The comic again, cut short by the pad's A button.
    {
        SCOPED_TRACE("InitialComic.lvl, pad A");
        ASSERT_TRUE(QEZ::SceneManager::currentScene->ChangeLevel("InitialComic.lvl", true));
        ASSERT_NE(game.RunUntil("InitialComic.lvl", 3), -1);
        game.host.padConnected = true;
        game.Steps(10);
        game.host.pad.buttons = platform::kPadA;
        ++game.host.pad.packet;
        const int pressed = game.frame;
        const int title = game.RunUntil("Start_Scene.lvl", 30);
        game.host.pad.buttons = 0;
        ++game.host.pad.packet;
        ASSERT_NE(title, -1) << "the pad's A button did not skip the comic";
        // The pad is read every tenth of a second, so the press shows within seven frames.
        EXPECT_LE(title - pressed, 10);
        game.Steps(2);
        game.host.padConnected = false;
    }

    // The comic once more, left to run out. Its timer counts measured time, not frames: at 7.5
    // frames per second it lasts an eighth of the frames it would at 60.
    {
        SCOPED_TRACE("InitialComic.lvl, timed");
        game.frameTicks = 8 * e2e::TestHost::kFrameTicks;
        ASSERT_TRUE(QEZ::SceneManager::currentScene->ChangeLevel("InitialComic.lvl", true));
        const int comic = game.RunUntil("InitialComic.lvl", 3);
        ASSERT_NE(comic, -1);
        const LevelSettings* settings = Game::Settings();
        ASSERT_NE(settings, nullptr);
        const double seconds = settings->LevelTime;
        EXPECT_GT(seconds, 3.0);
        // The first panel is drawn in by then.
        game.Steps(20);
        const Picture page = game.Look("InitialComic");
        ExpectArt(page, "InitialComic.lvl");
        EXPECT_GT(page.DifferenceTo(seen.back()), 4.0) << "the comic looks like the engine screen";
        const int title = game.RunUntil("Start_Scene.lvl", static_cast<int>(seconds * 7.5) + 30);
        game.frameTicks = e2e::TestHost::kFrameTicks;
        ASSERT_NE(title, -1) << "the comic never ended by itself";
        ExpectFramesInLevel(title - comic, seconds, 7.5, "InitialComic.lvl");
        EXPECT_NE(QEZ::AudioManager::Instance()->menuMusicVoice, nullptr);
    }

    // The first level: its layered backdrop, and the menu music stopped.
    {
        SCOPED_TRACE("Level_1.lvl");
        ASSERT_TRUE(QEZ::SceneManager::currentScene->ChangeLevel("Level_1.lvl", true));
        ASSERT_NE(game.RunUntil("Level_1.lvl", 3), -1);
        game.Steps(10);
        const Picture level = game.Look("Level_1");
        ExpectArt(level, "Level_1.lvl");
        const QEZ::AudioManager* audio = QEZ::AudioManager::Instance();
        EXPECT_EQ(audio->menuMusicVoice, nullptr) << "the first level kept the menu music";
        EXPECT_FALSE(audio->menuMusicStarted);
    }

    // Alt+F4 ends the frame loop: the frame that sees it still completes, no later one starts.
    {
        SCOPED_TRACE("Alt+F4");
        game.host.KeyDown(game.MainWindow(), kAlt);
        game.host.KeyDown(game.MainWindow(), kF4);
        game.Step();  // the input update sees the keys
        EXPECT_TRUE(QEZ::QEZEngine::Instance()->running);
        game.Step();  // the quit check sees them
        EXPECT_FALSE(QEZ::QEZEngine::Instance()->running);
    }

    const std::string trail = game.Trail();
    std::printf("levels seen:%s\n", trail.c_str());
    SCOPED_TRACE("levels seen:" + trail);
    EXPECT_EQ(boxes.Count(), 0u) << "error boxes while the game ran:" << e2e::GameSession::Boxes(boxes);
    game.Shutdown();
}

}  // namespace
