/*
 * Builds the volume box once and then runs it on a timer: show puts it at y 0 and starts the hold,
 * and update counts that down, slides the box up and switches it off. Reaching the hidden position
 * is also the moment the settings are written, so a show during the slide puts that write off.
 */
#include "pxl/system/ui/PxSoundTray.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/sound/PxSound.h"
#include "pxl/system/PxAssets.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/util/PxSave.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Stage.h"
#include "displaykit/text/TextField.h"

#include <cmath>

namespace pxl
{

PxSoundTray::PxSoundTray()
{
    _width = 80;
    _defaultScale = 2;
    visible = false;
    scaleX = _defaultScale;
    scaleY = _defaultScale;

    auto background =
        std::make_shared<displaykit::Bitmap>(displaykit::BitmapData::create(_width, 30, true, 0x7F000000));
    screenCenter();
    addChild(background);

    auto text = displaykit::TextField::create();
    text->set_width(background->get_width());
    text->set_height(background->get_height());
    text->set_multiline(true);
    text->set_wordWrap(true);
    text->selectable = false;
    displaykit::TextFormat format(std::string(PxAssets::FONT_DEFAULT), 10, 0xFFFFFF);
    format.align = displaykit::TextFormatAlign::CENTER;
    text->set_defaultTextFormat(format);
    addChild(text);
    text->set_text("VOLUME");
    text->y = 16;

    _bars.clear();
    for (int32_t i = 0; i < BAR_COUNT; ++i)
    {
        auto bar =
            std::make_shared<displaykit::Bitmap>(displaykit::BitmapData::create(4, i + 1, false, 0xFFFFFFFF));
        bar->x = 10 + 6 * i;
        bar->y = 14 - i;
        addChild(bar);
        _bars.push_back(bar);
    }

    // Measured after the children are added, since they make up the height.
    y = -get_height();
    visible = false;
}

void PxSoundTray::update(double ms)
{
    if (_timer > 0)
    {
        // Time left over when the timer passes 0 is not carried into the slide.
        _timer -= ms / 1000;
        return;
    }
    const double hidden = -get_height();
    if (y <= hidden)
        return;
    // With a game height of 480, a frame of 16 ms moves it 0.016 * 480 * 2 = 15.36 pixels.
    y -= ms / 1000 * PxG::height * 2;
    if (y > hidden)
        return;
    visible = false;
    active = false;
    if (PxG::save && PxG::save->data && PxG::sound)
    {
        // storePrefs only fills the record, so it has to come before flush.
        PxG::sound->storePrefs();
        PxG::save->flush();
    }
}

void PxSoundTray::show(bool silent)
{
    if (!silent && PxG::sound)
    {
        // A missing beep plays nothing; the tray shows all the same.
        if (auto beep = PxAssets::getSound("pxl/sounds/beep"))
            if (auto sound = PxG::sound->load(beep))
                sound->play();
    }

    _timer = 1;
    y = 0;
    visible = true;
    active = true;

    int32_t lit = 0;
    // Rounds half up: volume 0.25 gives floor(2.5 + 0.5) = 3 bars, and 0.04 gives none.
    if (PxG::sound && !PxG::sound->muted)
        lit = int32_t(std::floor(PxG::sound->volume * 10 + 0.5));
    for (size_t i = 0; i < _bars.size(); ++i)
        _bars[i]->alpha = int32_t(i) < lit ? 1.0 : 0.5;
}

void PxSoundTray::screenCenter()
{
    scaleX = _defaultScale;
    scaleY = _defaultScale;
    const std::shared_ptr<displaykit::Stage> stage = PxG::get_stage();
    const double stageWidth = stage ? stage->get_stageWidth() : 0;
    // The box is 80 * 2 = 160 wide, so a stage of 800 gives 320; the game object's own x is taken
    // off because the tray is its child.
    x = 0.5 * (stageWidth - _width * _defaultScale) - (PxG::game ? PxG::game->x : 0);
}

} // namespace pxl
