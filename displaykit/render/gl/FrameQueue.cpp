/*
 * Turns a frame's draws into records over shared arrays, then plays them to the GL in the order
 * they were queued. queueDraw and queuePlaced append vertices, indices and attribute layouts, and
 * each record keeps positions in those lists, not pointers, because the lists may move as they
 * grow. submit closes the running batch, uploads the two arrays, walks the records while tracking
 * the GL state it has set, and empties the lists so that queueing can begin again, even within the
 * same frame.
 */
#include "displaykit/render/gl/FrameQueue.h"

#include <optional>

namespace displaykit::gl
{

void FrameQueue::beginFrame(uint64_t frame, int w, int h)
{
    frame_ = frame;
    drawCalls = 0;
    vertexUploads = 0;
    width = w;
    height = h;
    // discardQueue below does not touch the running batch, so quads left from an unfinished frame
    // have to be dropped here or they would join this one.
    batch_.clear();
    batchState = DrawState();
    discardQueue();
    // queueClear raises targetOpaque only while targetUntouched holds, so a new frame starts with
    // that tracking off.
    targetUntouched = targetOpaque = false;
}

void FrameQueue::flush()
{
    if (batch_.idx.empty())
        return;
    // The batch carries its colours per vertex, so the neutral VertexColor only fills the
    // parameter. Without a program the quads are dropped all the same.
    if (auto st = programs_.programFor(*programs_.defaultShader, frame_))
        queueDraw(st, nullptr, batch_, batchState, VertexColor(ColorTransform(), true));
    batch_.clear();
}

void FrameQueue::queueDraw(const std::shared_ptr<ShaderProgramState>& st, const GraphicsShader* shader,
                           const Geometry& g, const DrawState& d, const VertexColor& color,
                           const std::vector<ShaderParameter>* recorded)
{
    if (g.idx.empty() || !d.texture)
        return;
    Placed placed;
    placed.base = frameVertices.size();
    placed.vertices = g.vertices();
    placed.stride = g.stride;
    render::appendBlock(frameVertices, g.data.data(), g.data.size());
    placed.firstIndex = frameIndices.size();
    placed.indexCount = g.idx.size();
    render::appendBlock(frameIndices, g.idx.data(), g.idx.size());
    queuePlaced(st, shader, placed, d, color, recorded);
}

void FrameQueue::queuePlaced(const std::shared_ptr<ShaderProgramState>& st, const GraphicsShader* shader,
                             const Placed& g, const DrawState& d, const VertexColor& color,
                             const std::vector<ShaderParameter>* recorded)
{
    const LinkedProgram* lp =
        g.indexCount && d.texture ? programs_.variantFor(*st, d, shader, recorded) : nullptr;
    if (!lp)
    {
        // Cutting back to the draw's start works only because its geometry lies last in both
        // arrays; anything appended after it would be lost too.
        frameVertices.resize(g.base);
        frameIndices.resize(g.firstIndex);
        return;
    }
    targetUntouched = false;
    QueuedDraw q;
    q.program = st;
    q.linked = lp;
    q.state = d;
    // Both starts are noted before the lambdas below append; the counts are taken as differences
    // at the end.
    q.firstAttribute = attributes_.size();
    q.firstConstant = constants_.size();
    const size_t n = g.vertices;
    // g.base counts floats while the GL wants bytes. With 4-byte floats, a coloured draw at base
    // 26 starts at byte 104 with stride 52: alpha lies at 120, the multipliers at 124 and the
    // offsets at 140.
    const size_t base = g.base * sizeof(float);
    const GLsizei stride = GLsizei(size_t(g.stride) * sizeof(float));
    auto array = [&](GLint location, int components, size_t offset, GLsizei step)
    {
        // A negative location means the program has no such input, so nothing is recorded for it.
        if (location >= 0)
            attributes_.push_back({location, components, offset, step});
    };
    auto constant = [&](GLint location, const float* v, int count)
    {
        if (location < 0)
            return;
        // Components not supplied keep 0, 0, 0, 1, the GL's own defaults. count must not exceed 4.
        Constant c{location, {0, 0, 0, 1}};
        std::copy(v, v + count, c.value);
        constants_.push_back(c);
    };
    array(lp->position, 2, base, stride);
    array(lp->textureCoord, 2, base + 2 * sizeof(float), stride);
    if (g.stride == Geometry::kColored)
    {
        array(lp->alpha, 1, base + 4 * sizeof(float), stride);
        array(lp->colorMultiplier, 4, base + 5 * sizeof(float), stride);
        array(lp->colorOffset, 4, base + 9 * sizeof(float), stride);
    }
    else
    {
        constant(lp->alpha, color.values, 1);
        constant(lp->colorMultiplier, color.values + 1, 4);
        constant(lp->colorOffset, color.values + 5, 4);
    }
    // The shader's own attributes: an array when every vertex has a value, else one value for all.
    auto attribute = [&](const ShaderParameter& p)
    {
        if (p.kind != ShaderParameter::Kind::Attribute)
            return;
        const GLint location = lp->attribute(p.name);
        if (location < 0)
            return;
        const int comps = std::max(1, p.components);
        // Four vertices of 2 components need 8 values; with 7, the first four become one constant
        // for the whole draw. Surplus values are ignored.
        if (comps <= 4 && p.value.size() >= n * comps)
        {
            // These values go behind the draw's own vertices, so their start is read before the
            // array grows. Step 0 tells the GL they are tightly packed.
            const size_t at = frameVertices.size();
            std::transform(p.value.begin(), p.value.begin() + ptrdiff_t(n * comps),
                           render::growUnset(frameVertices, n * comps), [](double v) { return float(v); });
            array(location, comps, at * sizeof(float), 0);
        }
        else
        {
            float c[4] = {0, 0, 0, 1};
            for (size_t i = 0; i < std::min<size_t>(4, p.value.size()); ++i)
                c[i] = float(p.value[i]);
            constant(location, c, 4);
        }
    };
    // An empty recorded list counts as none and falls back to the shader. Attribute values are
    // copied now, but uniforms are read through the stored pointer only in submit.
    if (recorded && !recorded->empty())
    {
        q.parameters = recorded;
        for (const ShaderParameter& p : *recorded)
            attribute(p);
    }
    else if (shader)
    {
        q.shader = shader;
        for (const auto& [name, p] : shader->parameters())
            attribute(*p);
    }
    q.attributeCount = attributes_.size() - q.firstAttribute;
    q.constantCount = constants_.size() - q.firstConstant;
    // Indices need no rebasing: they count from the draw's first vertex, and the attribute offsets
    // already start there.
    q.firstIndex = g.firstIndex;
    q.indexCount = g.indexCount;
    queue_.push_back(std::move(q));
}

void FrameQueue::submit()
{
    flush();
    if (queue_.empty())
        return;
    // A queue of clears alone has no vertices and needs no buffers. Otherwise both buffers stay
    // bound through the loop, since the pointers given to the GL there are offsets into them.
    if (!frameVertices.empty())
    {
        if (!vbo_)
            glGenBuffers(1, &vbo_);
        if (!ibo_)
            glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        sendBuffer(GL_ARRAY_BUFFER, vboBytes_, frameVertices.data(), frameVertices.size() * sizeof(float));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        sendBuffer(GL_ELEMENT_ARRAY_BUFFER, iboBytes_, frameIndices.data(),
                   frameIndices.size() * sizeof(uint32_t));
        ++vertexUploads;
    }
    glActiveTexture(GL_TEXTURE0);
    // Null and empty values match no draw, so the first one sets program, blending, scissor and
    // sampling whatever state the GL was left in.
    const LinkedProgram* program = nullptr;
    std::optional<int> blend; // the blend mode set, or -1 with blending off
    std::optional<Clip> scissor;
    const Texture* bound = nullptr;
    bool boundSmooth = false, boundRepeat = false;
    enabled_.clear();
    auto setScissor = [&](Clip c)
    {
        if (scissor && *scissor == c)
            return;
        // The GL counts rows from the bottom: in a height of 600, a clip from y 100 to 250 becomes
        // y 350 with height 150.
        glScissor(c.x0, height - c.y1, c.x1 - c.x0, c.y1 - c.y0);
        scissor = c;
    };
    for (const QueuedDraw& q : queue_)
    {
        if (!q.program)
        {
            // glClear is bounded by the scissor, not by geometry, so the rectangle is set as one.
            // The next draw puts its own clip back through the same tracking.
            setScissor(q.clear);
            glClearColor(((q.color >> 16) & 0xFF) / 255.0f, ((q.color >> 8) & 0xFF) / 255.0f,
                         (q.color & 0xFF) / 255.0f, ((q.color >> 24) & 0xFF) / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        const LinkedProgram& st = *q.linked;
        const DrawState& d = q.state;
        if (program != &st)
        {
            glUseProgram(st.program);
            // Column-major, mapping pixels to clip space with y downwards: at 800 × 600, (0, 0)
            // goes to (-1, 1) and (800, 600) to (1, -1). Uniforms belong to a program, so each
            // switch sends it again.
            const float projection[16] = {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0,
                                          -1,           1, 0, 1};
            if (st.matrix >= 0)
                glUniformMatrix4fv(st.matrix, 1, GL_FALSE, projection);
            if (st.bitmap >= 0)
                glUniform1i(st.bitmap, 0);
            program = &st;
        }
        // Replacing draws all share -1, so a differing blend mode among them causes no state
        // change.
        const int wantBlend = d.replaces ? -1 : int(d.blend);
        if (blend != wantBlend)
        {
            if (d.replaces)
                glDisable(GL_BLEND);
            else
                applyBlend(d.blend);
            blend = wantBlend;
        }
        setScissor(d.clip);
        if (bound != d.texture || boundSmooth != d.smooth || boundRepeat != d.repeat)
        {
            setSampling(*d.texture, d.smooth, d.repeat);
            bound = d.texture;
            boundSmooth = d.smooth;
            boundRepeat = d.repeat;
        }
        // A program keeps its uniforms between draws, so these are written for zero as well, to
        // undo an earlier 1.
        if (st.hasColorTransform >= 0)
            glUniform1i(st.hasColorTransform, d.colorTransform ? 1 : 0);
        if (st.hasAlpha >= 0)
            glUniform1i(st.hasAlpha, d.alpha ? 1 : 0);
        if (st.textureSize >= 0)
            glUniform2f(st.textureSize, float(d.texture->width), float(d.texture->height));
        if (q.parameters)
            for (const ShaderParameter& p : *q.parameters)
                ShaderPrograms::setUniform(st, p);
        else if (q.shader)
            for (const auto& [name, p] : q.shader->parameters())
                ShaderPrograms::setUniform(st, *p);
        // Arrays this draw reads are enabled, the rest of the last draw's disabled.
        wanted_.clear();
        for (size_t i = q.firstAttribute; i < q.firstAttribute + q.attributeCount; ++i)
        {
            const Attribute& a = attributes_[i];
            glVertexAttribPointer(GLuint(a.location), a.components, GL_FLOAT, GL_FALSE, a.stride,
                                  reinterpret_cast<const void*>(a.offset));
            wanted_.push_back(a.location);
        }
        // An enabled array overrides a constant at the same location, so stale arrays go off
        // before the constants are set. From {0, 1, 2} to {0, 1, 5}, only 2 is disabled and 5
        // enabled.
        for (GLint loc : enabled_)
            if (std::find(wanted_.begin(), wanted_.end(), loc) == wanted_.end())
                glDisableVertexAttribArray(GLuint(loc));
        for (GLint loc : wanted_)
            if (std::find(enabled_.begin(), enabled_.end(), loc) == enabled_.end())
                glEnableVertexAttribArray(GLuint(loc));
        std::swap(enabled_, wanted_);
        for (size_t i = q.firstConstant; i < q.firstConstant + q.constantCount; ++i)
            glVertexAttrib4fv(GLuint(constants_[i].location), constants_[i].value);
        glDrawElements(GL_TRIANGLES, GLsizei(q.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(q.firstIndex * sizeof(uint32_t)));
        ++drawCalls;
    }
    // This must precede discardQueue, which forgets which arrays are on.
    for (GLint loc : enabled_)
        glDisableVertexAttribArray(GLuint(loc));
    discardQueue();
}

void FrameQueue::sendBuffer(GLenum target, size_t& held, const void* data, size_t bytes)
{
    if (bytes > held)
    {
        // Doubling limits how often storage is remade: with 1000 bytes held, 1200 asks for 2000
        // and 5000 for 5000.
        held = std::max(bytes, held * 2);
        glBufferData(target, GLsizeiptr(held), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

void FrameQueue::applyBlend(BlendMode mode)
{
    glEnable(GL_BLEND);
    // Subtract and lighten change the equation, so it is reset first or the next mode would
    // inherit theirs.
    glBlendEquation(GL_FUNC_ADD);
    // Premultiplied source over an opaque picture; modes GL cannot express fall back to normal.
    switch (mode)
    {
    case BlendMode::ADD:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::MULTIPLY:
        // Gives s·d + d·(1 - alpha): an opaque 0.5 over 0.8 yields 0.4, and a fully transparent
        // source leaves the picture as it was.
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::SCREEN:
        // Gives s + d·(1 - s), so 0.5 over 0.5 yields 0.75.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::SUBTRACT:
        // Colour becomes destination minus source, while alpha is still added so that an opaque
        // picture stays opaque.
        glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::LIGHTEN:
        // GL_MAX ignores the blend factors, so those set below matter for alpha only.
        glBlendEquationSeparate(GL_MAX, GL_FUNC_ADD);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

void FrameQueue::releaseBuffers()
{
    if (vbo_)
        glDeleteBuffers(1, &vbo_);
    if (ibo_)
        glDeleteBuffers(1, &ibo_);
    vbo_ = ibo_ = 0;
    // The held sizes must fall with the buffers; otherwise sendBuffer would write into a new
    // buffer that has no storage.
    vboBytes_ = iboBytes_ = 0;
}

} // namespace displaykit::gl
