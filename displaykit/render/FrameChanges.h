#pragma once
#include "displaykit/render/UnsetVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace displaykit
{
class BitmapData;
class DisplayObject;
class Graphics;
class GraphicsShader;
class Stage;
} // namespace displaykit

namespace displaykit::render
{

using Words = UnsetVector<uint64_t>;

// Tells whether a stage would draw differently from the last frame seen. Each frame it records
// everything drawing reads (the stage's colour, quality, window size and placement; per drawn object
// its identity, matrix, colour transform, blend mode, scroll rectangle, render target, mask and content; the
// contents of bitmaps and drawings; shader parameters) and compares the record with the last one as plain
// values (only shader program texts go by their hash). Objects and bitmaps are told apart by weak
// references, so one made at the address of a freed one still counts as a change.
//
// A bitmap or drawing rewritten with what it held before is no change: a game redraws its cameras
// every frame, and an idle scene must not cost a draw and a present. So a bitmap whose version moved is
// compared with a copy of its pixels, kept from the second version seen on (a bitmap that never
// changes is never copied), and a drawing whose version moved with its commands as recorded before.
class FrameChanges
{
public:
    // True when the stage at this window size differs from the last call's (always on the first call),
    // or after invalidate().
    bool changed(const Stage& stage, int32_t width, int32_t height);
    // The next changed() is true (for example after the window was exposed).
    void invalidate() { valid_ = false; }

private:
    // A bitmap as last seen: `content` moves only when its pixels, size or transparency differ.
    struct BitmapSeen
    {
        std::weak_ptr<const void> owner;
        uint64_t version = 0;
        uint64_t content = 0;
        int32_t width = 0, height = 0;
        bool transparent = false;
        bool kept = false; // `pixels` holds the pixels of `version`
        bool seen = false; // drawn in the frame being recorded
        std::vector<uint32_t> pixels;
    };
    // A drawing as last seen: its commands as words, and a content number that moves when they differ.
    // Drawing versions are never reused, so the address and version name one recording.
    struct GraphicsSeen
    {
        uint64_t version = 0;
        uint64_t content = 0;
        bool seen = false;
        Words words;
    };

    // A shader's program texts as last seen, and their hash.
    struct ShaderSeen
    {
        std::string vertex, fragment;
        uint64_t hash = 0;
        bool hashed = false;
        bool seen = false;
    };

    void object(const DisplayObject& o);
    void bitmap(const std::shared_ptr<BitmapData>& b);
    uint64_t bitmapContent(const std::shared_ptr<BitmapData>& b);
    void graphics(const Graphics& g);
    uint64_t graphicsContent(const Graphics& g);
    void shader(const std::shared_ptr<GraphicsShader>& s);
    void word(uint64_t v) { words_.push_back(v); }
    void number(double v);
    void identity(const std::weak_ptr<const void>& w) { owners_.push_back(w); }
    void forgetUnseen();

    Words words_, lastWords_;
    std::vector<std::weak_ptr<const void>> owners_, lastOwners_;
    std::unordered_map<const BitmapData*, BitmapSeen> bitmaps_;
    std::unordered_map<const Graphics*, GraphicsSeen> drawings_;
    std::unordered_map<const GraphicsShader*, ShaderSeen> shaders_;
    Words scratch_;
    uint64_t nextContent_ = 0;
    bool valid_ = false;
};

} // namespace displaykit::render
