/*
 * Flattens what drawing a stage reads into two lists, words for values and weak pointers for
 * identities, and compares them with the lists of the call before. Bitmaps and drawings enter the
 * words as content numbers, which bitmapContent and graphicsContent look up in maps that outlive
 * the frame. New numbers come from one shared counter, so changed content gets a number not handed
 * out before. Recording marks each map entry it meets, and forgetUnseen then drops the unmarked
 * ones, so it has to run after the whole stage was recorded.
 */
#include "displaykit/render/FrameChanges.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Stage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace displaykit::render
{

namespace
{
// Compares the control blocks, which also works once the objects are gone: a weak pointer keeps
// its control block allocated, so a new object cannot share it. Two empty pointers count as the
// same owner.
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// Bits rather than values are compared, so a NaN equals itself and does not make each frame a
// change, while 0.0 and -0.0 count as different.
uint64_t bitsOf(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Makes `kept` hold `now`; true when it already did. Compared and copied a piece at a time, so a
// picture that changed near its end is read once, not compared whole and then copied whole.
bool keepPixels(std::vector<uint32_t>& kept, const uint32_t* now, size_t n)
{
    if (kept.size() != n)
    {
        kept.assign(now, now + n);
        return false;
    }
    constexpr size_t piece = 1024;
    bool same = true;
    for (size_t i = 0; i < n; i += piece)
    {
        // The last piece may be shorter: 2500 pixels go as 1024, 1024 and 452. The loop runs on
        // after a difference, because later pieces must be brought up to date too.
        const size_t len = std::min(piece, n - i) * sizeof(uint32_t);
        if (std::memcmp(kept.data() + i, now + i, len) != 0)
        {
            std::memcpy(kept.data() + i, now + i, len);
            same = false;
        }
    }
    return same;
}

// Every value of a drawing's commands that drawing reads, as words. Bitmaps and shaders go by address
// here; their identity and content are recorded beside the drawing every frame.
// The count and the bits of the values. Batches hold thousands of numbers: they are copied as a block.
void numbers(Words& out, const std::vector<double>& v)
{
    // The count keeps neighbouring lists apart: without it {1}, {2, 3} and {1, 2}, {3} would give
    // the same words.
    out.push_back(v.size());
    const size_t at = out.size();
    out.resize(at + v.size());
    static_assert(sizeof(double) == sizeof(uint64_t));
    if (!v.empty())
        std::memcpy(out.data() + at, v.data(), v.size() * sizeof(double));
}

void recordCommands(const Graphics& g, Words& out)
{
    auto number = [&](double v) { out.push_back(bitsOf(v)); };
    auto numbers = [&](const std::vector<double>& v) { render::numbers(out, v); };
    auto matrix = [&](const Matrix& m)
    {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            number(v);
    };
    auto address = [&](const void* p) { out.push_back(reinterpret_cast<uintptr_t>(p)); };
    auto text = [&](const std::string& t) { out.push_back(std::hash<std::string>()(t)); };
    for (const GraphicsCommand& c : g.commands())
    {
        out.push_back(uint64_t(c.op));
        for (double v : {c.x, c.y, c.cx, c.cy})
            number(v);
        const FillStyle& f = c.fill;
        out.push_back(uint64_t(f.kind));
        out.push_back(f.color);
        number(f.alpha);
        const GradientStyle& gr = f.gradient;
        // One byte for each enum: values 1, 2 and 1 pack to 1 + 512 + 65536 = 66049.
        out.push_back(uint64_t(gr.type) | uint64_t(gr.spread) << 8 | uint64_t(gr.interpolation) << 16);
        out.push_back(gr.colors.size());
        for (uint32_t colour : gr.colors)
            out.push_back(colour);
        numbers(gr.alphas);
        numbers(gr.ratios);
        matrix(gr.matrix);
        number(gr.focalPointRatio);
        address(f.bitmap.get());
        matrix(f.matrix);
        out.push_back(uint64_t(f.repeat) | uint64_t(f.smooth) << 1);
        address(f.shader.get());
        const LineStyle& l = c.line;
        out.push_back(uint64_t(l.enabled) | uint64_t(l.pixelHinting) << 1 | uint64_t(l.caps) << 8 |
                      uint64_t(l.joints) << 16 | uint64_t(l.scaleMode) << 24);
        number(l.thickness);
        out.push_back(l.color);
        number(l.alpha);
        number(l.miterLimit);
        numbers(c.rects);
        out.push_back(c.indices.size());
        for (int32_t i : c.indices)
            out.push_back(uint32_t(i));
        numbers(c.transforms);
        out.push_back(uint64_t(c.culling));
        // Shifted by one so that 0 means no blend mode, distinct from a mode whose value is 0.
        out.push_back(c.blend ? uint64_t(*c.blend) + 1 : 0);
        out.push_back(c.shaderParameters.size());
        for (const ShaderParameter& p : c.shaderParameters)
        {
            text(p.name);
            text(p.glslType);
            out.push_back(uint64_t(p.kind) | uint64_t(uint32_t(p.components)) << 8);
            numbers(p.value);
        }
        out.push_back(uint64_t(c.shaderRecorded) | uint64_t(c.shaderBitmap.smooth) << 1);
        address(c.shaderBitmap.input.get());
    }
}
} // namespace

void FrameChanges::number(double v)
{
    word(bitsOf(v));
}

bool FrameChanges::changed(const Stage& stage, int32_t width, int32_t height)
{
    words_.clear();
    owners_.clear();
    // The height goes through uint32_t so that a negative one cannot spread its sign bits over the
    // width. 800 × 600 gives 0x0000032000000258.
    word(uint64_t(uint32_t(width)) << 32 | uint32_t(height));
    word(stage.color);
    word(stage.quality == StageQuality::LOW);
    Matrix m = stage.stageToWindow();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        number(v);
    if (stage.isContainer())
        for (const auto& child : static_cast<const DisplayObjectContainer&>(stage).children())
            if (child)
                object(*child);
    // The owner counts must match before the loop, which indexes both lists by the same i.
    bool same = valid_ && words_ == lastWords_ && owners_.size() == lastOwners_.size();
    for (size_t i = 0; same && i < owners_.size(); ++i)
        same = sameOwner(owners_[i], lastOwners_[i]);
    // The new record becomes the last one whether or not it differed, and the old buffers are
    // refilled by the next call.
    std::swap(words_, lastWords_);
    std::swap(owners_, lastOwners_);
    valid_ = true;
    forgetUnseen();
    return !same;
}

// What was not drawn this frame is forgotten, so removed bitmaps leave no copies behind.
void FrameChanges::forgetUnseen()
{
    auto sweep = [](auto& entries)
    {
        // Reads the mark and clears it in one step, so an entry has to be met again next frame to
        // survive. One that is missing for a frame starts over as first seen.
        for (auto it = entries.begin(); it != entries.end();)
            if (std::exchange(it->second.seen, false))
                ++it;
            else
                it = entries.erase(it);
    };
    sweep(bitmaps_);
    sweep(drawings_);
    sweep(shaders_);
}

// Adds an object and its subtree to the record, in a fixed order. Optional parts are preceded by a
// flag or a count, or show in the owners list, so records of different trees do not line up by
// accident.
void FrameChanges::object(const DisplayObject& o)
{
    identity(o.weak_from_this());
    word(o.visible);
    if (!o.visible)
        return; // nothing below an invisible object is drawn (unless it masks, recorded below)
    Matrix m = o.getMatrix();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        number(v);
    ColorTransform ct = o.effectiveColorTransform();
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                     ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        number(v);
    word(uint64_t(o.blendMode));
    word(o.scrollRect.has_value());
    if (o.scrollRect)
        for (double v : {o.scrollRect->x, o.scrollRect->y, o.scrollRect->width, o.scrollRect->height})
            number(v);
    // A picture of the object shows it at the picture's resolution, sampled nearest or smoothly.
    word(o.renderTarget.has_value() | uint64_t(o.renderTargetSmoothing) << 1 |
         uint64_t(o.renderTargetExact) << 2);
    if (o.renderTarget)
        for (double v : {o.renderTarget->x, o.renderTarget->y, o.renderTarget->width, o.renderTarget->height})
            number(v);
    word(o.mask != nullptr);
    if (o.mask)
    {
        // The mask is drawn through its own place in the list and its ancestors' matrices.
        Matrix mm = o.mask->concatenatedMatrix();
        for (double v : {mm.a, mm.b, mm.c, mm.d, mm.tx, mm.ty})
            number(v);
        // The mask's own look is recorded here because it need not be reached through the children
        // of the stage.
        object(*o.mask);
        Matrix om = o.concatenatedMatrix();
        for (double v : {om.a, om.b, om.c, om.d, om.tx, om.ty})
            number(v);
    }
    bitmap(o.bitmapContent());
    word(o.bitmapSmoothing());
    const Graphics* g = o.vectorContent();
    word(g != nullptr);
    if (g)
        graphics(*g);
    if (o.isContainer())
    {
        const auto& children = static_cast<const DisplayObjectContainer&>(o).children();
        // Marks where the child list ends: a container A holding B would otherwise record like A
        // followed by its sibling B.
        word(children.size());
        for (const auto& child : children)
            if (child)
                object(*child);
    }
}

void FrameChanges::bitmap(const std::shared_ptr<BitmapData>& b)
{
    // A null bitmap leaves an empty owner and no words, so gaining or losing a bitmap shows in
    // both lists.
    identity(b);
    if (b)
    {
        word(bitmapContent(b));
        word(b->disposed());
    }
}

// Returns a number that stays the same while the bitmap's content does. Three versions with
// identical pixels could give 5, 6, 6: the first sight keeps no copy, the second version has
// nothing to compare with and counts as changed while its pixels are copied, and the third matches
// that copy.
uint64_t FrameChanges::bitmapContent(const std::shared_ptr<BitmapData>& b)
{
    auto [it, added] = bitmaps_.try_emplace(b.get());
    BitmapSeen& seen = it->second;
    // The map is keyed by address, so the owner check catches a new bitmap placed where a freed
    // one was.
    const bool sameBitmap = !added && sameOwner(seen.owner, b);
    if (sameBitmap && seen.version == b->version())
    {
        seen.seen = true;
        return seen.content;
    }
    // Must be read before the fields are overwritten below. Pixel count alone is not enough: 2 × 6
    // and 3 × 4 bitmaps both hold 12 pixels.
    const bool sameShape =
        seen.width == b->width() && seen.height == b->height() && seen.transparent == b->transparent();
    if (!sameBitmap)
    {
        // First seen: pictures that never change are never copied.
        seen = BitmapSeen{};
        seen.owner = b;
        seen.content = ++nextContent_;
    }
    else if (!keepPixels(seen.pixels, b->data(), size_t(b->width()) * size_t(b->height())) || !seen.kept ||
             !sameShape)
        seen.content = ++nextContent_;
    // Set after the test above, in which keepPixels comes first so that the copy is refreshed
    // whatever the other conditions say.
    if (sameBitmap)
        seen.kept = true;
    seen.version = b->version();
    seen.width = b->width();
    seen.height = b->height();
    seen.transparent = b->transparent();
    seen.seen = true;
    return seen.content;
}

void FrameChanges::graphics(const Graphics& g)
{
    word(reinterpret_cast<uintptr_t>(&g));
    word(graphicsContent(g));
    // Runs even when the drawing's version stood still, since a bitmap's pixels or a shader's
    // parameters can change without the drawing being recorded again.
    for (const GraphicsCommand& c : g.commands())
    {
        if (c.fill.bitmap)
            bitmap(c.fill.bitmap);
        if (c.fill.shader)
            shader(c.fill.shader);
        // Quads and triangles under a shader read the bitmap input recorded with them.
        if (c.shaderRecorded && c.shaderBitmap.input)
            bitmap(c.shaderBitmap.input);
    }
}

uint64_t FrameChanges::graphicsContent(const Graphics& g)
{
    auto [it, added] = drawings_.try_emplace(&g);
    GraphicsSeen& seen = it->second;
    seen.seen = true;
    if (!added && seen.version == g.version())
        return seen.content;
    scratch_.clear();
    recordCommands(g, scratch_);
    // A new entry needs the explicit test: a drawing without commands records no words, which
    // equals the entry's empty list, and it would keep content 0.
    if (added || scratch_ != seen.words)
    {
        seen.content = ++nextContent_;
        // Swapping hands the old words to scratch_ as storage for the next recording, with no copy
        // made.
        std::swap(seen.words, scratch_);
    }
    seen.version = g.version();
    return seen.content;
}

void FrameChanges::shader(const std::shared_ptr<GraphicsShader>& s)
{
    identity(s);
    // Program texts are long and almost never change: hashed again only when they differ from the
    // copy kept of them.
    ShaderSeen& seen = shaders_[s.get()];
    if (!seen.hashed || seen.vertex != s->glVertexSource || seen.fragment != s->glFragmentSource)
    {
        seen.vertex = s->glVertexSource;
        seen.fragment = s->glFragmentSource;
        // The shift keeps two equal texts from cancelling to 0 and tells a vertex and fragment
        // text apart from the same pair swapped.
        seen.hash = std::hash<std::string>()(seen.vertex) ^ (std::hash<std::string>()(seen.fragment) << 1);
        seen.hashed = true;
    }
    seen.seen = true;
    word(seen.hash);
    bitmap(s->bitmap.input);
    word(s->bitmap.smooth);
    // The values are read afresh each time the shader is met, as nothing here tracks a version for
    // them.
    for (const auto& [name, p] : s->parameters())
        numbers(words_, p->value);
}

} // namespace displaykit::render
