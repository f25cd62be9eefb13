/*
 * Paints the front of the battle's monster queue into the sprite's own small bitmap, which
 * update() clears and redraws with the colours of the monster table.
 */
#include "source/MonsterQueue.h"

#include "source/Battle.h"
#include "source/MonsterData.h"
#include "source/PlayState.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Rectangle.h"
#include "pxl/util/PxColor.h"

MonsterQueue::MonsterQueue(std::weak_ptr<PlayState> owner) : parent(std::move(owner))
{
    // 60 pixels hold 20 squares at a step of 3; the last one starts at 57.
    makeGraphic(60, 2, 0x00000000, true, std::string("mqueue"));
}

void MonsterQueue::update(double elapsed)
{
    if (auto pixels = get_pixels())
    {
        pixels->fillRect(displaykit::Rectangle(0, 0, pixels->width(), pixels->height()), 0x00000000);
        if (auto state = parent.lock())
            for (size_t i = 0; i < state->battle->monsterQueue.size() && i < SHOWN; ++i)
            {
                const auto monster = MonsterData::getFromID(state->battle->monsterQueue[i]);
                const std::string text = "#" + (monster ? monster->color.value_or("") : std::string());
                // A colour that does not read becomes 0, fully transparent, so its place stays
                // blank and the later squares keep theirs.
                const auto colour = pxl::PxColor::fromString(text).value_or(0);
                pixels->fillRect(displaykit::Rectangle(3.0 * static_cast<double>(i), 0, 2, 2),
                                 static_cast<uint32_t>(colour));
            }
        dirty = true;
    }
    pxl::PxSprite::update(elapsed);
}
