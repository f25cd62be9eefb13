#include "displaykit/display/StageRenderer.h"

#include "displaykit/display/SoftwareStageRenderer.h"
#include "hostkit/Window.h"
#include "runtime/Trace.h"

namespace displaykit
{
namespace
{

StageRenderer::Factory& glFactory()
{
    static StageRenderer::Factory factory;
    return factory;
}

} // namespace

void StageRenderer::setGLFactory(Factory factory)
{
    glFactory() = std::move(factory);
}

std::unique_ptr<StageRenderer> StageRenderer::createFor(hostkit::Window& window)
{
    if (window.hasGLContext())
    {
        if (glFactory())
            if (auto renderer = glFactory()(window))
                return renderer;
        rt::trace("No GL stage renderer is available: the window shows only its background");
    }
    return std::make_unique<SoftwareStageRenderer>(window);
}

} // namespace displaykit
