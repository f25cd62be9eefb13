#pragma once

namespace assetc
{

// Picture generators for the engine's and the maker library's images: "polygonLogo",
// "transTile", "rampGradient", "glow", "vignette", "bevelButton", "arrowCursor", "virtualPad",
// "splashLogo", "splashBadge".
void registerEngineArtGenerators();

} // namespace assetc
