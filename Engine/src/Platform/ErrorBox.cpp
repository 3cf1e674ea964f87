#include <SDL.h>

#include <cstdio>

#include "Core/DebugError.h"

namespace QEZ {

namespace {
// Shows SDL's message box; without a display (or when the box cannot open) the text goes to
// standard error and the answer is Ignore, so headless runs never block.
class SdlErrorReporter final : public IErrorReporter {
public:
    ReportAnswer Report(const char* title, const char* text) override {
        enum { kAbort = 1, kRetry, kIgnore };
        const SDL_MessageBoxButtonData buttons[] = {
            {0, kAbort, "Abort"},
            {0, kRetry, "Retry"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIgnore, "Ignore"},
        };
        const SDL_MessageBoxData data = {SDL_MESSAGEBOX_ERROR, nullptr, title, text, 3, buttons, nullptr};
        int answer = kIgnore;
        if (!HasDisplay() || SDL_ShowMessageBox(&data, &answer) != 0) {
            std::fprintf(stderr, "%s\n%s\n", title, text);
            return ReportAnswer::Ignore;
        }
        return answer == kAbort ? ReportAnswer::Abort : answer == kRetry ? ReportAnswer::Retry : ReportAnswer::Ignore;
    }

    void ReportFatal(const char* title, const char* text) override {
        std::fprintf(stderr, "%s\n%s\n", title, text);
        if (HasDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr);
    }

private:
    static bool HasDisplay() {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        return (display && *display) || (wayland && *wayland);
    }
};
}  // namespace

IErrorReporter& DefaultErrorReporter() {
    static SdlErrorReporter reporter;
    return reporter;
}

}  // namespace QEZ
