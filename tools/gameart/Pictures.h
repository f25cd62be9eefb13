#pragma once
#include "tools/gameart/Canvas.h"
#include "tools/gameart/Sprites.h"

#include <functional>
#include <map>
#include <string>

namespace gameart
{

using PictureTable = std::map<std::string, std::function<Canvas()>>;

// Each group of pictures adds its drawing functions to the table.
void addPlayPictures(PictureTable& table);
void addMenuPictures(PictureTable& table);
void addScenePictures(PictureTable& table);
void addStoryPictures(PictureTable& table);

// An 8 by 8 figure with its one-pixel dark outline, drawn into the cell at (x, y).
void drawFigure(Canvas& canvas, int x, int y, const PixelRows& rows, bool flip = false);

// The rows with every 'x' turned into the colour.
PixelRows tinted(PixelRows rows, char color);

// A deterministic pseudo-random sequence for textures (same picture on every build).
class Dice
{
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    unsigned next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }

private:
    unsigned state_;
};

} // namespace gameart
