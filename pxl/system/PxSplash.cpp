/*
 * Plays the splash as a chain of callbacks. create saves and overrides the global settings, starts
 * one single-run timer per piece and puts the drawing and the name on the stage. Each timer ends
 * in timerCallback, which draws the piece that _curPart points at; the fifth call starts two alpha
 * tweens, and the end of the drawing's tween runs onComplete, which puts the settings back and
 * switches state.
 */
#include "pxl/system/PxSplash.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/sound/PxSound.h"
#include "pxl/system/PxAssets.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/util/PxTimer.h"

#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/text/TextField.h"
#include "runtime/Make.h"

namespace pxl
{

namespace
{
// The engine's name as the splash shows it.
constexpr const char* ENGINE_NAME = "Pxl";
} // namespace

PxSplash::PxSplash(int32_t maxSize) : PxState(maxSize)
{
    _curPart = 0;
}

void PxSplash::create()
{
    // Each setting is read before it is overwritten, because onComplete restores exactly these
    // saved values. The keyboard flag is not saved: onComplete simply turns it on.
    _cachedBgColor = PxG::cameras->get_bgColor();
    PxG::cameras->set_bgColor(0xFF000000);
    _cachedTimestep = PxG::fixedTimestep;
    PxG::fixedTimestep = false;
    _cachedAutoPause = PxG::autoPause;
    PxG::autoPause = false;
    if (PxG::keys)
        PxG::keys->enabled = false;

    _times.assign(std::begin(TIMES), std::end(TIMES));
    _colors.assign(std::begin(COLORS), std::end(COLORS));
    // Same order as TIMES and COLORS, since timerCallback uses one index for both the drawing
    // function and the colour.
    _functions = {[this] { drawGreen(); }, [this] { drawYellow(); }, [this] { drawRed(); },
                  [this] { drawBlue(); }, [this] { drawLightBlue(); }};

    // The timers hold only a weak reference, so a timer that fires after the splash is gone does
    // nothing. weak_from_this needs the splash to be owned by a shared_ptr already.
    std::weak_ptr<PxBasic> weak = weak_from_this();
    for (double time : _times)
    {
        rt::make<PxTimer>()->start(
            time,
            [weak](PxTimer* timer)
            {
                if (auto self = std::static_pointer_cast<PxSplash>(weak.lock()))
                    self->timerCallback(timer);
            },
            1);
    }

    // Without a stage the size counts as 0 and nothing is attached, but the sprite and the text
    // are still made, so the later steps can use them.
    const std::shared_ptr<displaykit::Stage> stage = PxG::get_stage();
    const int32_t stageWidth = stage ? stage->get_stageWidth() : 0;
    const int32_t stageHeight = stage ? stage->get_stageHeight() : 0;

    _sprite = displaykit::Sprite::create();
    _gfx = _sprite->graphics;
    if (stage)
        stage->addChild(_sprite);

    _text = displaykit::TextField::create();
    _text->selectable = false;
    _text->embedFonts = true;
    displaykit::TextFormat format(std::string(PxAssets::FONT_DEFAULT), 16, 0xFFFFFF);
    format.align = displaykit::TextFormatAlign::CENTER;
    _text->set_defaultTextFormat(format);
    _text->set_text(ENGINE_NAME);
    if (stage)
        stage->addChild(_text);

    // Placed only now because onResize returns early until both display objects exist.
    onResize(stageWidth, stageHeight);

    if (!muted)
    {
        if (auto jingle = PxG::sound->load(PxAssets::getSound("pxl/sounds/pxl")))
            jingle->play();
    }
}

// Centres the drawing, raised by 20 scaled units, with the name 80 scaled units below it. At
// height 720 and scale 2 the sprite goes to y = 360 - 40 = 320 and the text to 320 + 160 = 480.
void PxSplash::onResize(int32_t width, int32_t height)
{
    PxState::onResize(width, height);
    if (!_sprite || !_text)
        return;
    const double gameScaleX = PxG::game ? PxG::game->scaleX : 1;
    const double gameScaleY = PxG::game ? PxG::game->scaleY : 1;

    _sprite->x = width * 0.5;
    _sprite->y = height * 0.5 - 20 * gameScaleY;

    // Divided by the scale because scaleX below multiplies it again: a stage 1280 wide at scale 2
    // gives a field of 640.
    _text->set_width(width / gameScaleX);
    _text->x = 0;
    _text->y = _sprite->y + 80 * gameScaleY;

    _sprite->scaleX = gameScaleX;
    _text->scaleX = gameScaleX;
    _sprite->scaleY = gameScaleY;
    _text->scaleY = gameScaleY;
}

// Does not look at which timer fired: _curPart alone picks the piece, so the third call finds 2,
// draws the red piece and colours the name 0xF5274E. After destroy the text is null and the call
// returns at once.
void PxSplash::timerCallback(PxTimer*)
{
    if (!_text || _curPart < 0 || size_t(_curPart) >= _functions.size())
        return;
    _functions[size_t(_curPart)]();
    displaykit::TextFormat format = _text->get_defaultTextFormat();
    format.color = size_t(_curPart) < _colors.size() ? _colors[size_t(_curPart)] : 0;
    _text->set_defaultTextFormat(format);
    _text->set_text(ENGINE_NAME);
    ++_curPart;

    // Reached once, when the last of the five pieces has been drawn.
    if (_curPart == 5)
    {
        // The logo and the name are display objects, not engine objects: the two fades are number
        // tweens writing their alpha.
        auto fadeOut = [](std::weak_ptr<displaykit::DisplayObject> target, rt::Delegate<void(PxTween*)> done)
        {
            TweenOptions options;
            options.ease = &PxEase::quadOut;
            options.onComplete = std::move(done);
            const double from = target.lock() ? double(target.lock()->alpha) : 1;
            PxTween::num(from, 0, FADE_DURATION, std::move(options),
                         [target](double value)
                         {
                             if (auto t = target.lock())
                                 t->alpha = value;
                         });
        };
        // Only this fade carries a completion handler; giving the text's fade one too would run
        // onComplete, and with it the state switch, twice.
        fadeOut(_sprite, rt::Delegate<void(PxTween*)>::bind(
                             std::static_pointer_cast<PxSplash>(shared_from_this()), &PxSplash::onComplete));
        fadeOut(_text, {});
    }
}

// Fills one outline: the first point moves the pen, the others draw lines. Coordinates are
// relative to the sprite's origin, so the pieces stay centred on it wherever onResize puts it.
void PxSplash::drawPolygon(uint32_t color, std::initializer_list<std::pair<double, double>> points)
{
    if (!_gfx)
        return;
    _gfx->beginFill(color, 1);
    bool first = true;
    for (const auto& [x, y] : points)
    {
        if (first)
            _gfx->moveTo(x, y);
        else
            _gfx->lineTo(x, y);
        first = false;
    }
    _gfx->endFill();
}

// The central diamond. Each of the other four pieces shares one of its slanted edges, for example
// (0, -37) to (-37, 0) with the yellow one, so moving a corner here means moving it there as well.
void PxSplash::drawGreen()
{
    drawPolygon(COLORS[0],
                {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}

void PxSplash::drawYellow()
{
    drawPolygon(COLORS[1], {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}});
}

void PxSplash::drawRed()
{
    drawPolygon(COLORS[2], {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}});
}

void PxSplash::drawBlue()
{
    drawPolygon(COLORS[3], {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}});
}

void PxSplash::drawLightBlue()
{
    drawPolygon(COLORS[4], {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}});
}

void PxSplash::onComplete(PxTween*)
{
    PxG::cameras->set_bgColor(_cachedBgColor);
    PxG::fixedTimestep = _cachedTimestep;
    PxG::autoPause = _cachedAutoPause;
    if (PxG::keys)
        PxG::keys->enabled = true;

    auto takeOff = [](const std::shared_ptr<displaykit::DisplayObject>& object)
    {
        if (object && object->get_parent())
            object->get_parent()->removeChild(object);
    };
    takeOff(_sprite);
    takeOff(_text);

    // The settings are already restored when the switch is requested. With a null nextState they
    // are still restored and the display objects removed, but no state follows.
    if (nextState)
        PxG::switchState(std::dynamic_pointer_cast<PxState>(rt::createInstance(nextState)));
    if (PxG::game)
        PxG::game->_gameJustStarted = true;
}

void PxSplash::destroy()
{
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.clear();
    _colors.clear();
    _functions.clear();
    PxState::destroy();
}

} // namespace pxl
