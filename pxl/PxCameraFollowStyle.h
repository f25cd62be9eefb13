#pragma once

namespace pxl
{

// How a camera follows its target: the dead zone each style sets up, or none.
enum class PxCameraFollowStyle
{
    LOCKON,
    PLATFORMER,
    TOPDOWN,
    TOPDOWN_TIGHT,
    SCREEN_BY_SCREEN,
    NO_DEAD_ZONE,
};

} // namespace pxl
