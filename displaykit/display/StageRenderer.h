#pragma once
#include <cstdint>
#include <memory>

namespace hostkit
{
class Window;
}

namespace displaykit
{

class Stage;

// Draws the stage into the window once a frame. Two kinds exist: the GL renderer for windows with
// a GL context ("tiles") and the software renderer for the others ("blitting").
class StageRenderer
{
public:
    virtual ~StageRenderer() = default;
    // Draws the whole stage and shows it in the window. A frame in which nothing drawn changed is
    // skipped, unless the window was exposed or resized since the last one shown.
    virtual void render(const Stage& stage) = 0;
    // Frames drawn and shown so far (skipped frames not counted).
    virtual int64_t framesShown() const = 0;
    // The next render() draws and shows the stage even when nothing in it changed.
    virtual void invalidate() = 0;

    // The GL renderer when the window has a GL context; the software renderer otherwise.
    static std::unique_ptr<StageRenderer> createFor(hostkit::Window& window);
};

} // namespace displaykit
