/*
 * Builds the title text in create, from the outcome and score kept by the constructor, and adds it
 * to the overlay.
 */
#include "source/integration/SubStateStandIns.h"

#include "source/GameFonts.h"
#include "source/integration/BitmapTextStandIn.h"

#include "pxl/PxG.h"
#include "runtime/Make.h"

#include <string>

GameOverStandIn::GameOverStandIn(bool won_, int32_t score_)
    : pxl::PxSubState(0xAA000000), won(won_), score(score_)
{
}

void GameOverStandIn::create()
{
    pxl::PxSubState::create();
    title = rt::make<BitmapTextStandIn>(GameFonts::fancy());
    title->autoSize = false;
    // A field as wide as the screen, placed at x 0, makes centre alignment centre on the screen.
    title->fieldWidth = pxl::PxG::width;
    title->alignment = "center";
    title->multiLine = true;
    title->borderStyle = pxl::PxTextBorderStyle::SHADOW;
    title->borderColor = 0xFF333333;
    title->borderSize = 1;
    title->set_text(std::string(won ? "Victory" : "Defeat") + "\n" + std::to_string(score));
    title->set_x(0);
    title->set_y(50);
    add(title);
}
