#pragma once
#include <cstdint>
#include <memory>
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

// Tells whether a stage would draw differently from the last frame seen. Each frame it records
// everything drawing reads (the stage's colour, quality, window size and placement; per drawn object
// its identity, matrix, colour transform, blend mode, scroll rectangle, mask and content; the versions
// of bitmaps and drawings; shader parameters) and compares the record with the last one as plain
// values (only shader program texts go by their hash). Objects and bitmaps are told apart by weak references,
// so one made at the address of a freed one still counts as a change.
class FrameChanges
{
public:
    // True when the stage at this window size differs from the last call's (always on the first call),
    // or after invalidate().
    bool changed(const Stage& stage, int32_t width, int32_t height);
    // The next changed() is true (for example after the window was exposed).
    void invalidate() { valid_ = false; }

private:
    void object(const DisplayObject& o);
    void bitmap(const std::shared_ptr<BitmapData>& b);
    void graphics(const Graphics& g);
    void shader(const std::shared_ptr<GraphicsShader>& s);
    void word(uint64_t v) { words_.push_back(v); }
    void number(double v);
    void identity(const std::weak_ptr<const void>& w) { owners_.push_back(w); }

    std::vector<uint64_t> words_, lastWords_;
    std::vector<std::weak_ptr<const void>> owners_, lastOwners_;
    bool valid_ = false;
};

} // namespace displaykit::render
