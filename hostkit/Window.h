#pragma once
#include "hostkit/Image.h"
#include "hostkit/WindowAttributes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace hostkit
{

// The program's window: a GL context when the attributes ask for hardware drawing and the driver
// gives one, otherwise a software surface that shows ARGB pixel buffers. Made by
// Application::createWindow.
class Window
{
public:
    // Opens the window; throws rt::Error when not even a software window can be made.
    explicit Window(const WindowAttributes& attributes);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int32_t width() const;
    int32_t height() const;
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    // Asks the window system for this inner size; sizes below 1 are ignored. The window's size-change
    // event follows once the window system has done it.
    void resize(int32_t width, int32_t height);
    // Full screen on the window's display (at the desktop's resolution) or back to the window.
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    const WindowAttributes& attributes() const { return attributes_; }

    bool hasGLContext() const;
    void makeCurrent();
    void swapBuffers();
    // GL_MAX_TEXTURE_SIZE of the window's context; 0 without a GL context.
    int32_t maxTextureSize();

    // Shows a pixel buffer (ARGB, stride in pixels) scaled nearest-neighbour to the window. Only for
    // windows without a GL context; on a GL window the call does nothing.
    void presentPixels(const uint32_t* argb, int32_t width, int32_t height, int32_t stride);
    // The window surface's own pixels (ARGB, rows of exactly width values) when a frame of width ×
    // height can be drawn straight into them and shown as it is: a window without a GL context whose
    // surface has that size, 32-bit pixels with red, green and blue where ARGB has them, rows without
    // padding and no locking. Null otherwise (draw elsewhere and use presentPixels). The pixels stay
    // valid until the next call or the window's end; what is drawn into them stays until it is
    // drawn over. Shown by showSurfacePixels().
    uint32_t* surfacePixels(int32_t width, int32_t height);
    void showSurfacePixels();
    // True once after the window system exposed, showed or resized the window (and after it opened):
    // what it shows must be drawn again even when nothing in it changed.
    bool takeDamage();
    // What the window shows now (for tests and screenshots): the software surface, or with a GL
    // context the frame last drawn, read back from the back buffer.
    Image snapshot() const;

    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }

    // The window system's id of this window.
    uint32_t id() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    WindowAttributes attributes_;
    std::string title_;
    bool cursorVisible_ = true;
};

} // namespace hostkit
