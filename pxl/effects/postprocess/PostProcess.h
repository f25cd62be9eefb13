#pragma once
#include "displaykit/geom/Rectangle.h"

#include <string>

namespace pxl
{

// The post-processing stage of the game view. This build draws without post-processing, so the stage
// keeps its interface and does nothing: no shader is compiled and nothing is captured or drawn.
class PostProcess
{
public:
    explicit PostProcess(const std::string& /*shader*/) {}

    void enable(PostProcess* /*to*/) {}
    void capture() {}
    void rebuild() {}
    void update(double /*elapsed*/) {}
    void render(const displaykit::Rectangle& /*rect*/) {}
    void setUniform(const std::string& /*uniform*/, double /*value*/) {}
    // Keeps nothing.
    PostProcess* set_to(PostProcess* /*value*/) { return nullptr; }
};

} // namespace pxl
