/*
 * Keeps one table from picture names to drawing functions, filled on first use by the four picture
 * groups, and draws a picture or lists the names, in sorted order, from it.
 */
#include "tools/gameart/GameArt.h"

#include "tools/gameart/Pictures.h"

#include <stdexcept>

namespace gameart
{

namespace
{

const PictureTable& table()
{
    static const PictureTable pictures = []
    {
        PictureTable t;
        addPlayPictures(t);
        addMenuPictures(t);
        addScenePictures(t);
        addStoryPictures(t);
        return t;
    }();
    return pictures;
}

} // namespace

void drawFigure(Canvas& canvas, int x, int y, const PixelRows& rows, bool flip)
{
    canvas.stamp(x, y, rows, flip);
    // The 8 by 8 box keeps figures in neighbouring cells from affecting this outline.
    canvas.outline(x, y, 8, 8, 'K');
}

Canvas drawPicture(const std::string& name)
{
    auto found = table().find(name);
    if (found == table().end())
        throw std::runtime_error("unknown game picture \"" + name + "\"");
    return found->second();
}

std::vector<std::string> pictureNames()
{
    std::vector<std::string> names;
    for (const auto& entry : table())
        names.push_back(entry.first);
    return names;
}

} // namespace gameart
