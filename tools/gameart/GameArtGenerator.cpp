/*
 * Draws the picture named in the JSON fields, passes a lookup error's text to fields.fail, and
 * copies the canvas size and pixels into an image.
 */
#include "tools/gameart/GameArtGenerator.h"

#include "tools/gameart/GameArt.h"

#include <stdexcept>

namespace gameart
{

assetc::Image gameArtGenerator(const assetc::JsonFields& fields)
{
    std::string name = fields.text("picture", nullptr);
    Canvas canvas;
    try
    {
        canvas = drawPicture(name);
    }
    catch (const std::runtime_error& e)
    {
        fields.fail(e.what());
    }
    assetc::Image image(canvas.width, canvas.height);
    image.pixels = canvas.pixels;
    return image;
}

} // namespace gameart
