#include "displaykit/render/FrameChanges.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Stage.h"

#include <cstring>
#include <functional>

namespace displaykit::render
{

namespace
{
bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}
} // namespace

void FrameChanges::number(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    word(bits);
}

bool FrameChanges::changed(const Stage& stage, int32_t width, int32_t height)
{
    words_.clear();
    owners_.clear();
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
    bool same = valid_ && words_ == lastWords_ && owners_.size() == lastOwners_.size();
    for (size_t i = 0; same && i < owners_.size(); ++i)
        same = sameOwner(owners_[i], lastOwners_[i]);
    std::swap(words_, lastWords_);
    std::swap(owners_, lastOwners_);
    valid_ = true;
    return !same;
}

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
    word(o.mask != nullptr);
    if (o.mask)
    {
        // The mask is drawn through its own place in the list and its ancestors' matrices.
        Matrix mm = o.mask->concatenatedMatrix();
        for (double v : {mm.a, mm.b, mm.c, mm.d, mm.tx, mm.ty})
            number(v);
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
        word(children.size());
        for (const auto& child : children)
            if (child)
                object(*child);
    }
}

void FrameChanges::bitmap(const std::shared_ptr<BitmapData>& b)
{
    identity(b);
    if (b)
    {
        word(b->version());
        word(b->disposed());
    }
}

void FrameChanges::graphics(const Graphics& g)
{
    word(reinterpret_cast<uintptr_t>(&g));
    word(g.version());
    for (const GraphicsCommand& c : g.commands())
    {
        if (c.op != GraphicsCommand::Op::BeginFill)
            continue;
        if (c.fill.bitmap)
            bitmap(c.fill.bitmap);
        if (c.fill.shader)
            shader(c.fill.shader);
    }
}

void FrameChanges::shader(const std::shared_ptr<GraphicsShader>& s)
{
    identity(s);
    word(std::hash<std::string>()(s->glVertexSource));
    word(std::hash<std::string>()(s->glFragmentSource));
    bitmap(s->bitmap.input);
    word(s->bitmap.smooth);
    for (const auto& [name, p] : s->parameters())
    {
        word(p->value.size());
        for (double v : p->value)
            number(v);
    }
}

} // namespace displaykit::render
