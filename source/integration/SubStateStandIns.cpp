#include "source/integration/SubStateStandIns.h"

#include "source/GameFonts.h"
#include "source/integration/BitmapTextStandIn.h"

#include "pxl/PxG.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "runtime/Make.h"

#include <string>

PauseScreenStandIn::PauseScreenStandIn(int32_t, std::function<void()> resume) : pxl::PxSubState(0x99000000)
{
    closeCallback = std::move(resume);
}

void PauseScreenStandIn::update(double elapsed)
{
    pxl::PxSubState::update(elapsed);
    const bool key = pxl::PxG::keys && pxl::PxG::keys->anyJustReleased(std::vector<int32_t>{27, 80});
    const bool click = pxl::PxG::mouse && pxl::PxG::mouse->get_justReleased();
    if (key || click)
        close();
}

SpellChoiceStandIn::SpellChoiceStandIn(std::function<void(int32_t)> onChoice)
    : pxl::PxSubState(0x00000000), onChoice_(std::move(onChoice))
{
}

void SpellChoiceStandIn::update(double elapsed)
{
    pxl::PxSubState::update(elapsed);
    if (chosen_)
        return;
    chosen_ = true;
    close();
    if (onChoice_)
        onChoice_(0);
}
