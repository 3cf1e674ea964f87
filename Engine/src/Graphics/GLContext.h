#pragma once

struct SDL_Window;

namespace QEZ {

// The OpenGL 3.3 core context of one SDL window, with the GL functions loaded through GLEW.
// The only graphics code that speaks to SDL.
class GLContext {
public:
    // Makes the context current on success. Failures are written to standard error and give null.
    static GLContext* Create(SDL_Window* window);
    // The context that is current, or null: every GL call in the engine is guarded by this.
    static GLContext* Current();

    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;
    // Unbinds the context when it is current, then deletes it.
    ~GLContext();

    void MakeCurrent();
    // Leaves no context current (when this one is).
    void Release();
    void SwapBuffers();
    // Returns the driver's answer (0 on success, -1 when unsupported).
    int SetSwapInterval(int interval);
    // Drawable size of the window in pixels.
    void DrawableSize(int& width, int& height) const;

    SDL_Window* Window() const { return window_; }

private:
    GLContext(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

// True while a context is current: objects made or freed without one make no GL call.
inline bool HasGLContext() { return GLContext::Current() != nullptr; }

}  // namespace QEZ
