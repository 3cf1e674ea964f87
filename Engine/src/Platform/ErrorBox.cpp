#include <SDL.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Core/DebugError.h"
#include "Platform/Platform.h"

namespace QEZ {

namespace {

// A box taller than the screen hides its buttons.
constexpr int kBoxLines = 40;

// Alt+F4, a close request or SDL's quit for the game's windows, still queued for the game.
bool QuitEventQueued() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    SDL_Event events[64];
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_Event& event = events[i];
        if (event.type == SDL_QUIT) return true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT)) return true;
    }
    return false;
}

// The processes a thread started: SDL shows its box from a child process of the calling thread.
std::string ChildrenOf(pid_t tid) {
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/children");
    std::string children;
    std::getline(file, children);
    return children;
}

void EndChildren(const std::string& children) {
    std::istringstream ids(children);
    pid_t pid = 0;
    while (ids >> pid)
        if (pid > 0) kill(pid, SIGKILL);
}

// Shows the box on a thread of its own and waits for it here, so that a quit signal, Alt+F4 or
// the game window's close ends the game while the box is up: the box's process is ended and the
// game exits at once, with quitStatus. Events are looked at only once the box runs in its own process.
int ShowWhileWatchingForQuit(const SDL_MessageBoxData& data, int* answer, int quitStatus) {
    std::atomic<bool> done{false};
    std::atomic<pid_t> boxThread{0};
    int result = -1;
    std::thread box([&] {
        boxThread = static_cast<pid_t>(gettid());
        result = SDL_ShowMessageBox(&data, answer);
        SDL_TLSCleanup();  // SDL keeps per-thread state (its error text) for threads it did not start
        done = true;
    });
    while (!done) {
        const std::string children = boxThread ? ChildrenOf(boxThread) : std::string();
        if (platform::QuitSignalPending() || (!children.empty() && QuitEventQueued())) {
            EndChildren(children);
            box.join();
            std::fprintf(stderr, "Quit while a message box was up\n");
            std::fflush(nullptr);
            std::_Exit(quitStatus);
        }
        SDL_Delay(20);
    }
    box.join();
    return result;
}

// Shows SDL's message box; without a display (or when the box cannot open) the answer is
// Ignore, so headless runs never block. Every text also goes to standard error, in full.
class SdlErrorReporter final : public IErrorReporter {
public:
    ReportAnswer Report(const char* title, const char* text) override {
        enum { kAbort = 1, kRetry, kIgnore };
        const SDL_MessageBoxButtonData buttons[] = {
            {0, kAbort, "Abort"},
            {0, kRetry, "Retry"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIgnore, "Ignore"},
        };
        std::fprintf(stderr, "%s\n%s\n", title, text);
        const std::string shown = BoxText(text);
        const SDL_MessageBoxData data = {SDL_MESSAGEBOX_ERROR, nullptr, title, shown.c_str(), 3, buttons, nullptr};
        int answer = kIgnore;
        if (!HasDisplay() || ShowWhileWatchingForQuit(data, &answer, 0) != 0) return ReportAnswer::Ignore;
        return answer == kAbort ? ReportAnswer::Abort : answer == kRetry ? ReportAnswer::Retry : ReportAnswer::Ignore;
    }

    void ReportFatal(const char* title, const char* text) override {
        std::fprintf(stderr, "%s\n%s\n", title, text);
        if (!HasDisplay()) return;
        const SDL_MessageBoxButtonData ok = {
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
        const std::string shown = BoxText(text);
        const SDL_MessageBoxData data = {SDL_MESSAGEBOX_ERROR, nullptr, title, shown.c_str(), 1, &ok, nullptr};
        int answer = 0;
        ShowWhileWatchingForQuit(data, &answer, 1);
    }

private:
    static bool HasDisplay() {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        return (display && *display) || (wayland && *wayland);
    }
};
}  // namespace

// What a player reads: the message without the source file and line of the code that raised
// it (those stay on standard error), cut to what fits on screen.
std::string BoxText(const char* text) {
    std::string shown = text ? text : "";
    const std::string marker = "MESSAGE:\n\n";
    const size_t at = shown.find(marker);
    if (at != std::string::npos) {
        shown.erase(0, at + marker.size());
        if (shown.size() >= 2 && shown.front() == '"' && shown.back() == '"') shown = shown.substr(1, shown.size() - 2);
    }
    size_t cut = 0;
    int lines = 0;
    while (lines < kBoxLines && (cut = shown.find('\n', cut)) != std::string::npos) {
        ++lines;
        ++cut;
    }
    if (lines == kBoxLines && cut < shown.size()) {
        int rest = 1;
        for (size_t i = cut; i < shown.size(); ++i) rest += shown[i] == '\n';
        shown.erase(cut);
        shown += "... and " + std::to_string(rest) + " more lines on standard error";
    }
    return shown;
}

IErrorReporter& DefaultErrorReporter() {
    static SdlErrorReporter reporter;
    return reporter;
}

}  // namespace QEZ
