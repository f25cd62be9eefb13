// peer_sdl.cpp - SDL2 renderer sprite throughput in the pixel-art setting:
// 160x120 render-target texture, N 8x8 alpha-blended sprites, target copied x5
// (nearest) to an 800x600 window, vsync off.
// usage: peer_sdl <software|opengl|opengles2|...> <N> <frames> [shot.bmp]
//   "software" = SDL software renderer with SDL_HINT_FRAMEBUFFER_ACCELERATION=0,
//   i.e. pure CPU rasterisation presented through the X11 (MIT-SHM) framebuffer.
#include "peer_common.h"
#include <SDL.h>

using namespace peer;

static const char* gl_renderer_string()
{
    typedef const unsigned char* (*GetStringFn)(unsigned int);
    auto fn = (GetStringFn)SDL_GL_GetProcAddress("glGetString");
    const unsigned char* s = fn ? fn(0x1F01 /* GL_RENDERER */) : nullptr;
    return s ? (const char*)s : "?";
}

int main(int argc, char** argv)
{
    const char* mode;
    int n, frames;
    if (parse_args(argc, argv, "peer_sdl", &mode, &n, &frames))
        return 2;
    const char* shot = argc > 4 ? argv[4] : nullptr;
    const bool sw = std::strcmp(mode, "software") == 0;

    SDL_SetHint(SDL_HINT_RENDER_DRIVER, mode);
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Naming a driver turns SDL2's command batching off by default; a game that
    // lets SDL choose gets batching, so request it explicitly.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (sw)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }

    SDL_Window* win = SDL_CreateWindow("peer_sdl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, WW, WH,
                                       SDL_WINDOW_SHOWN);
    if (!win)
    {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!ren)
    {
        std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(ren, &info);
    if (std::strcmp(info.name, mode) != 0)
    { // never report a silent fallback
        std::fprintf(stderr, "asked for renderer '%s' but got '%s' (%s)\n", mode, info.name, SDL_GetError());
        return 1;
    }
    // (info.flags always lists PRESENTVSYNC for "software": it is a capability bit;
    // the X11 framebuffer path has no vsync and the hint above says 0 anyway.)
    char extra[256];
    if (std::strncmp(info.name, "opengl", 6) == 0)
        std::snprintf(extra, sizeof extra, "renderer=%s swap_interval=%d gl=%s", info.name,
                      SDL_GL_GetSwapInterval(), gl_renderer_string());
    else
        std::snprintf(extra, sizeof extra, "renderer=%s fb_accel=%s", info.name,
                      SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)
                          ? SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)
                          : "default");

    // Canvas: opaque copy to the window (blend none), nearest scaling.
    SDL_Texture* target = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, CW, CH);
    if (!target)
    {
        std::fprintf(stderr, "target: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);

    // Sprite: the shared ball picture, stored as ARGB8888 (the target's format,
    // which is what a game would pick so the software blitter takes its fast path).
    std::vector<uint8_t> rgba = sprite_rgba();
    std::vector<uint32_t> argb(SPR * SPR);
    for (int i = 0; i < SPR * SPR; ++i)
        argb[i] = (uint32_t(rgba[i * 4 + 3]) << 24) | (uint32_t(rgba[i * 4]) << 16) |
                  (uint32_t(rgba[i * 4 + 1]) << 8) | uint32_t(rgba[i * 4 + 2]);
    SDL_Texture* spr = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, SPR, SPR);
    if (!spr)
    {
        std::fprintf(stderr, "sprite: %s\n", SDL_GetError());
        return 1;
    }
    SDL_UpdateTexture(spr, nullptr, argb.data(), SPR * 4);
    SDL_SetTextureBlendMode(spr, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(spr, SDL_ScaleModeNearest);

    std::vector<Sprite> sprites = make_sprites(n);
    bool quit = false;

    auto render = [&]() { // one frame up to (not including) present
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT)
                quit = true;
        SDL_SetRenderTarget(ren, target);
        SDL_SetRenderDrawColor(ren, 30, 40, 50, 255);
        SDL_RenderClear(ren);
        step(sprites);
        SDL_Rect dst{0, 0, SPR, SPR};
        for (const Sprite& s : sprites)
        {
            dst.x = int(s.x);
            dst.y = int(s.y); // integer pixel positions (pixel art)
            SDL_RenderCopy(ren, spr, nullptr, &dst);
        }
        SDL_SetRenderTarget(ren, nullptr);
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        SDL_RenderCopy(ren, target, nullptr, nullptr); // 160x120 -> 800x600, nearest
    };

    for (int i = 0; i < WARMUP && !quit; ++i)
    {
        render();
        SDL_RenderPresent(ren);
    }
    Timer timer;
    timer.start();
    for (int i = 0; i < frames && !quit; ++i)
    {
        render();
        SDL_RenderPresent(ren);
        timer.tick();
    }
    timer.report("sdl2", mode, n, extra);

    if (shot)
    { // one extra, untimed frame read back before present (sanity image)
        render();
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, WW, WH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (SDL_RenderReadPixels(ren, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0)
            SDL_SaveBMP(surf, shot);
        else
            std::fprintf(stderr, "readpixels: %s\n", SDL_GetError());
        SDL_FreeSurface(surf);
        SDL_RenderPresent(ren);
    }
    SDL_DestroyTexture(spr);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
