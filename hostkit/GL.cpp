/*
 * Answers GL limit queries through the current Application, turning its 0 for a missing context
 * into an empty result.
 */
#include "hostkit/GL.h"

#include "hostkit/Application.h"

namespace hostkit
{

const GLContext GL::context{};

std::optional<int32_t> GLContext::getParameter(int32_t name) const
{
    Application* application = Application::current();
    if (name != GL::MAX_TEXTURE_SIZE || !application)
        return std::nullopt;
    const int32_t size = application->maxTextureSize();
    return size > 0 ? std::optional<int32_t>(size) : std::nullopt;
}

} // namespace hostkit
