/*
 * init leaves the sprite dead, start brings it back over a cell and plays the clip, and the clip's
 * end kills it again.
 */
#include "source/Explosion.h"

#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "quorlib/GraphicsCache.h"

#include <memory>
#include <string>

Explosion::Explosion(rt::MakeToken) : pxl::PxSprite(0, 0)
{
    auto graphic = quorlib::GraphicsCache::loadGraphicFromAtlas(
        "explosion", pxl::GraphicSource(std::string("assets/images/explosion.png")),
        "assets/images/explosion.xml");
    if (graphic)
        set_frames(graphic->get_atlasFrames());
    animation->addByPrefix("explosion", "regularExplosion0", 8, false);
}

void Explosion::init()
{
    pxl::PxSprite::init();
    kill();
}

void Explosion::start(double X, double Y)
{
    // For a cell at 40 the centre is 45 and the sprite starts at 29, 16 pixels before it.
    reset(X - 11, Y - 11);
    animation->play("explosion");
    // A strong pointer would let the sprite keep itself alive through its own animation.
    std::weak_ptr<pxl::PxBasic> weak = shared_from_this();
    animation->finishCallback = [weak](const std::string&)
    {
        if (auto self = weak.lock())
            self->kill();
    };
}
