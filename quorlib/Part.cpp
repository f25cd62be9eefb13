/*
 * Steps one particle through two modes that share y, speed, alpha and alphaSpeed. In the first
 * mode done ends all stepping, while in the second it starts the flash, so switchMode has to clear
 * it.
 */
#include "quorlib/Part.h"

#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Number.h"

namespace quorlib
{

Part::Part(double X, double Y)
{
    destY = Y;
    hue = 0;
    delay = 0;
    modeIn = true;
    done = false;
    alpha = 0;
    destX = X;
    x = X;

    pxl::PxRandom& random = *pxl::PxG::random;
    y = random.int_(0, rt::toInt(Y * 0.25));
    speed = random.float_(0.33, 3);
    alphaSpeed = random.float_(1, 10);
    hue = random.float_(0, 360);
    hueSpeed = random.float_(10, 30);
}

void Part::update()
{
    if (modeIn)
    {
        if (done)
            return;
        hue += hueSpeed;
        while (hue > 360)
            hue -= 360;
        if (y < destY)
        {
            y += speed;
            speed += 0.025;
            if (y >= destY)
                y = destY;
        }
        if (alpha < 255)
        {
            alpha += alphaSpeed;
            alphaSpeed += 0.1;
            if (alpha > 255)
                alpha = 255;
        }
        // The exact comparison works because both values are clamped to their targets above.
        if (y == destY && alpha == 255)
            done = true;
        return;
    }

    if (delay > 0)
    {
        // The step that uses up the delay still returns, so motion starts on the next one.
        delay -= pxl::PxG::elapsed;
        return;
    }
    if (!done)
    {
        alpha -= alphaSpeed;
        y -= speed;
        speed += 0.025;
        if (alpha <= 128)
        {
            alphaSpeed = 64;
            done = true;
        }
        else
            alphaSpeed += 4;
        return;
    }
    // From alpha 120 the steps give 184, then 312, which becomes 0; the speed is then 256, so
    // every later step ends at 0 too.
    alpha += alphaSpeed;
    alphaSpeed *= 2;
    if (alpha >= 255)
        alpha = 0;
}

void Part::switchMode()
{
    modeIn = false;
    done = false;
    pxl::PxRandom& random = *pxl::PxG::random;
    speed = random.float_(0.11, 0.75);
    alphaSpeed = random.float_(2, 20);
    delay = random.float_(0.2, 1);
}

} // namespace quorlib
