/*
 * Opens one SDL window and gets frames onto it in one of two ways, fixed in the constructor:
 * through a GL context, or through SDL's window surface when GL is not wanted or fails. From then
 * on impl_->gl decides: the GL calls do nothing without a context, and the pixel calls do nothing
 * with one, since SDL does not allow both on the same window. Software frames are either drawn
 * straight into surfacePixels() and shown by showSurfacePixels(), or handed to presentPixels(). An
 * SDL event watch marks the window as damaged until takeDamage() collects the mark.
 */
#include "hostkit/Window.h"

#include "runtime/Error.h"
#include "runtime/Trace.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstring>

namespace hostkit
{

// Keeps the SDL handles out of the header. The event watch holds a raw pointer to this object, so
// it must stay at the same address until the watch is removed.
struct Window::Impl
{
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Uint32 id = 0;
    // Set from SDL's event watch when the window system lost or resized what the window shows.
    std::atomic<bool> damaged{true};
};

namespace
{

// Turning hardware off wins over the type. With hardware on, an unset type means GL, while a type
// outside these three selects the software window.
bool wantsGL(const ContextAttributes& context)
{
    if (!context.hardware)
        return false;
    if (!context.type)
        return true;
    return *context.type == "opengl" || *context.type == "opengles" || *context.type == "webgl";
}

Uint32 windowFlags(const WindowAttributes& a)
{
    Uint32 flags = 0;
    if (a.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // The desktop variant keeps the display's resolution instead of switching its video mode.
    if (a.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    if (a.alwaysOnTop)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.allowHighDPI)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (a.maximized)
        flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized)
        flags |= SDL_WINDOW_MINIMIZED;
    flags |= a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return flags;
}

// SDL reads these when it creates the window and the context, so they must be set before both. The
// reset drops whatever an earlier window asked for.
void setGLAttributes(const ContextAttributes& c)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil ? 8 : 0);
    // A colorDepth of 16 asks for 5 bits a channel, 24 for 8 bits without alpha, and 32 for 8 bits
    // with 8 of alpha.
    const int channel = c.colorDepth >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.colorDepth >= 32 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.antialiasing > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.antialiasing > 0 ? c.antialiasing : 0);
}

void clearToBackground(SDL_Window* window, int32_t rgb)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    SDL_UpdateWindowSurface(window);
}

// SDL calls this as an event is queued, possibly on another thread, which is why it touches
// nothing but the atomic flag and the id that was set before the watch was added. SDL ignores a
// watch's return value.
int watchDamage(void* data, SDL_Event* event)
{
    auto* impl = static_cast<Window::Impl*>(data);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != impl->id)
        return 1;
    switch (event->window.event)
    {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        impl->damaged = true;
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

Window::Window(const WindowAttributes& attributes)
    : impl_(std::make_unique<Impl>()), attributes_(attributes), title_(attributes.title)
{
    // Video is started on demand and left running when the window is destroyed.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw rt::Error(std::string("Could not start the video system: ") + SDL_GetError());

    // Each coordinate is optional by itself, so 0 is a real position and only a missing value
    // leaves the choice to the window system.
    const int x = attributes.x ? *attributes.x : SDL_WINDOWPOS_UNDEFINED;
    const int y = attributes.y ? *attributes.y : SDL_WINDOWPOS_UNDEFINED;
    const Uint32 flags = windowFlags(attributes);

    if (wantsGL(attributes.context))
    {
        setGLAttributes(attributes.context);
        impl_->window = SDL_CreateWindow(title_.c_str(), x, y, attributes.width, attributes.height,
                                         flags | SDL_WINDOW_OPENGL);
        if (impl_->window)
        {
            impl_->gl = SDL_GL_CreateContext(impl_->window);
            if (!impl_->gl)
            {
                rt::trace(std::string("No GL context, drawing in software: ") + SDL_GetError());
                // This window was made for GL, so it is given up and the code below opens a plain
                // one with the same title, place and flags.
                SDL_DestroyWindow(impl_->window);
                impl_->window = nullptr;
            }
        }
        else
            rt::trace(std::string("No GL window, drawing in software: ") + SDL_GetError());
    }
    if (!impl_->window)
    {
        // X11 gives the software window a framebuffer of its own; SDL's default puts a GL texture
        // behind the window surface instead, which costs more than the frame it shows. Set before the
        // first window surface is made; the environment still overrides it.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::strcmp(driver, "x11") == 0)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl_->window = SDL_CreateWindow(title_.c_str(), x, y, attributes.width, attributes.height, flags);
        if (!impl_->window)
            throw rt::Error(std::string("Could not open the window: ") + SDL_GetError());
    }

    // The id must be known before the watch is added, as the watch compares events against it.
    // Both throws above come before this point, so a failed constructor leaves no watch pointing
    // at a freed Impl.
    impl_->id = SDL_GetWindowID(impl_->window);
    SDL_AddEventWatch(watchDamage, impl_.get());

    const int32_t bg = attributes.context.background;
    if (impl_->gl)
    {
        SDL_GL_SetSwapInterval(attributes.context.vsync ? 1 : 0);
        // The background is 0xRRGGBB and higher bits are masked off: 0x336699 gives 0.2, 0.4, 0.6.
        glClearColor(((bg >> 16) & 0xFF) / 255.0f, ((bg >> 8) & 0xFF) / 255.0f, (bg & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(impl_->window);
    }
    else
        clearToBackground(impl_->window, bg);
}

Window::~Window()
{
    // The watch goes first, because it would otherwise reach impl_ after it is freed. The context
    // is then deleted before the window it was made for.
    SDL_DelEventWatch(watchDamage, impl_.get());
    if (impl_->gl)
        SDL_GL_DeleteContext(impl_->gl);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
}

// Measured in window units; with high DPI allowed, the GL drawable that snapshot() reads can have
// more pixels.
int32_t Window::width() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int32_t Window::height() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

void Window::setTitle(const std::string& title)
{
    // Only title_ follows the change; attributes() still gives the title the window was opened
    // with.
    title_ = title;
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::resize(int32_t width, int32_t height)
{
    if (width < 1 || height < 1)
        return;
    SDL_SetWindowSize(impl_->window, width, height);
}

void Window::setFullscreen(bool fullscreen)
{
    if (fullscreen == this->fullscreen())
        return;
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const
{
    // SDL's desktop flag contains the plain full-screen bit, so either mode counts as full screen.
    return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::hasGLContext() const
{
    return impl_->gl != nullptr;
}

void Window::makeCurrent()
{
    if (impl_->gl)
        SDL_GL_MakeCurrent(impl_->window, impl_->gl);
}

void Window::swapBuffers()
{
    if (impl_->gl)
        SDL_GL_SwapWindow(impl_->window);
}

int32_t Window::maxTextureSize()
{
    if (!impl_->gl)
        return 0;
    // glGetIntegerv asks whichever context is current, so this window's must be made current
    // first; it stays current afterwards.
    makeCurrent();
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

namespace
{
// A surface of 32-bit pixels with red, green and blue where ARGB has them (RGB888 or ARGB8888) shows
// an opaque ARGB frame as it is.
bool holdsArgbAsIs(const SDL_Surface& surface)
{
    const Uint32 format = surface.format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}
} // namespace

uint32_t* Window::surfacePixels(int32_t width, int32_t height)
{
    if (impl_->gl || width <= 0 || height <= 0)
        return nullptr;
    // Asked for on each call, because a resize makes the earlier surface invalid.
    SDL_Surface* target = SDL_GetWindowSurface(impl_->window);
    // The pitch counts bytes: a frame 100 wide needs exactly 400, and a surface with 416 bytes a
    // row is refused.
    if (!target || SDL_MUSTLOCK(target) || !holdsArgbAsIs(*target) || target->w != width ||
        target->h != height || target->pitch != width * 4 || !target->pixels)
        return nullptr;
    return static_cast<uint32_t*>(target->pixels);
}

void Window::showSurfacePixels()
{
    if (!impl_->gl)
        SDL_UpdateWindowSurface(impl_->window);
}

void Window::presentPixels(const uint32_t* argb, int32_t width, int32_t height, int32_t stride)
{
    // The stride counts pixels and may exceed the width, but with a smaller one each row would run
    // into the next.
    if (impl_->gl || !argb || width <= 0 || height <= 0 || stride < width)
        return;
    SDL_Surface* target = SDL_GetWindowSurface(impl_->window);
    if (!target)
    {
        rt::trace(std::string("No window surface: ") + SDL_GetError());
        return;
    }
    // Declared in the surface's own format where that holds the frame as it is, the blit is a copy.
    const Uint32 format = target->format->format;
    const bool sameLayout = holdsArgbAsIs(*target);
    if (sameLayout && width == target->w && height == target->h)
    {
        if (SDL_MUSTLOCK(target))
            SDL_LockSurface(target);
        auto* out = static_cast<uint8_t*>(target->pixels);
        const size_t rowBytes = size_t(width) * 4;
        // Without padding on either side the frame is one block. Otherwise rows are copied singly:
        // a frame 100 wide with stride 128 moves 400 bytes a row and steps 512 through the source.
        if (target->pitch == width * 4 && stride == width)
            std::memcpy(out, argb, rowBytes * size_t(height));
        else
            for (int32_t y = 0; y < height; ++y)
                std::memcpy(out + size_t(y) * size_t(target->pitch), argb + size_t(y) * size_t(stride),
                            rowBytes);
        if (SDL_MUSTLOCK(target))
            SDL_UnlockSurface(target);
    }
    else
    {
        // This surface borrows the caller's pixels without copying or owning them. The blit only
        // reads them, which makes the const_cast acceptable, and SDL_FreeSurface leaves them
        // alone.
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, stride * 4,
                                               sameLayout ? format : Uint32(SDL_PIXELFORMAT_ARGB8888));
        if (!source)
            return;
        // SDL blends surfaces with alpha by default, which would mix the frame with what the
        // window showed before; NONE overwrites it.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        if (width == target->w && height == target->h)
            SDL_BlitSurface(source, nullptr, target, nullptr);
        else
            SDL_BlitScaled(source, nullptr, target, nullptr); // nearest neighbour
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(impl_->window);
}

bool Window::takeDamage()
{
    // Reading and clearing in one atomic step keeps a mark that the watch sets at the same moment
    // from being lost.
    return impl_->damaged.exchange(false);
}

// Any failure gives an image of size 0 without pixels. On a GL window the call makes the context
// current and leaves the read buffer and pack alignment as set here.
Image Window::snapshot() const
{
    Image image;
    if (impl_->gl)
    {
        // The frame just drawn, before the next one begins: the back buffer, bottom row first.
        SDL_GL_MakeCurrent(impl_->window, impl_->gl);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(impl_->window, &w, &h);
        if (w <= 0 || h <= 0)
            return image;
        glFinish();
        glReadBuffer(GL_BACK);
        // RGBA rows are multiples of 4 bytes, so this alignment adds no padding and the w * h * 4
        // buffer fits exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        image.width = w;
        image.height = h;
        image.transparent = false;
        image.pixels.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // GL counts rows from the bottom: with h = 3, image row 0 comes from GL row 2. The
                // bytes 0x11, 0x22, 0x33 then become 0xFF112233, whatever alpha was read.
                const uint8_t* p = &rgba[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
                image.pixels[static_cast<size_t>(y) * w + x] =
                    0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        return image;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
    if (!surface)
        return image;
    // Converting makes a separate surface, so the loop can rely on ARGB order whatever the window
    // uses. Rows are stepped by pitch in bytes, since they may be padded.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy)
        return image;
    image.width = copy->w;
    image.height = copy->h;
    image.transparent = false;
    image.pixels.resize(static_cast<size_t>(copy->w) * copy->h);
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y)
    {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x)
            image.pixels[static_cast<size_t>(y) * copy->w + x] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(copy);
    SDL_FreeSurface(copy);
    return image;
}

void Window::setCursorVisible(bool visible)
{
    // SDL's cursor state belongs to the whole program, not to one window, while cursorVisible_
    // records only what was asked through this object.
    cursorVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

uint32_t Window::id() const
{
    return SDL_GetWindowID(impl_->window);
}

} // namespace hostkit
