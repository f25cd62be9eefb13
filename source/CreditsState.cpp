/*
 * Lays out lines and names in two lists that share an index, then reveals them as a timed cascade.
 * init builds everything at alpha 0, with addLine placing each line by the number already there.
 * create starts a delayed tween for each item; the exit button's comes last and sets ready,
 * without which closeQuit does nothing.
 */
#include "source/CreditsState.h"

#include "source/RainbowText.h"
#include "source/Sounds.h"
#include "source/TitleState.h"
#include "source/TweenPresets.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxTextAlign.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/ui/PxSpriteButton.h"
#include "pxl/util/PxAxes.h"
#include "runtime/Make.h"

void CreditsState::init()
{
    pxl::PxState::init();
    ready = false;
    // addLine takes a line's position from the size of this list, so entries left in it would push
    // the new lines down.
    messages.clear();
    messages2.clear();
    font = pxl::PxBitmapFont::fromAngelCode(std::string("assets/images/simple_font.png"),
                                            std::string("assets/images/simple_font.xml"));

    addLine("Credits", std::nullopt);
    addLine("", std::nullopt);
    addLine("Design & Code:", "Ilse Marrow");
    addLine("Music:", "Tobin Vale");
    addLine("Title Artwork:", "Reva Lund");
    addLine("Game Art:", "Pixel Orchard");
    for (int32_t i = 0; i < 4; ++i)
        addLine("", std::nullopt);
    addLine("(c) 2026 Quorvane", std::nullopt);
    addLine("www.quorvane.com", std::nullopt);

    std::weak_ptr<CreditsState> weak = std::static_pointer_cast<CreditsState>(shared_from_this());
    buttonQuit = rt::make<pxl::PxSpriteButton>(0, 0, nullptr,
                                               [weak]
                                               {
                                                   if (auto state = weak.lock())
                                                       state->closeQuit();
                                               });
    buttonQuit->loadGraphic(std::string("assets/images/exit_button.png"), true, 36, 12);
    buttonQuit->set_x((pxl::PxG::width - 2) - buttonQuit->get_width());
    buttonQuit->set_y((pxl::PxG::height - 2) - buttonQuit->get_height());
    buttonQuit->set_alpha(0);
    add(buttonQuit);

    logo = rt::make<pxl::PxSprite>(0, messages[5]->get_y() + messages[5]->get_height() + 2,
                                   std::string("assets/images/quor_logo.png"));
    logo->set_alpha(0);
    logo->screenCenter(pxl::PxAxes::X);
    add(logo);
}

void CreditsState::addLine(const std::string& text, const std::optional<std::string>& name)
{
    const auto n = static_cast<double>(messages.size());
    auto line = rt::make<pxl::PxBitmapText>(font);
    line->set_text(text);
    line->setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(BORDER_COLOR), 1);
    line->set_y(n * LINE_HEIGHT + 4);
    if (name)
    {
        line->set_alignment(pxl::PxTextAlign::RIGHT);
        // The right edge is fixed and x follows from the width, so the text must be set by now.
        line->set_x(pxl::PxG::width * 0.5 - line->get_width() - 2);
    }
    else
    {
        line->set_alignment(pxl::PxTextAlign::CENTER);
        line->screenCenter(pxl::PxAxes::X);
    }
    line->set_alpha(0);
    messages.push_back(line);
    add(line);

    if (name)
    {
        auto shown = rt::make<RainbowText>(font, NAME_SPEED);
        shown->set_text(*name);
        shown->setBorderStyle(pxl::PxTextBorderStyle::SHADOW, static_cast<int32_t>(BORDER_COLOR), 1);
        shown->set_y((n + 1) * LINE_HEIGHT - 4);
        shown->set_alignment(pxl::PxTextAlign::LEFT);
        shown->set_x(pxl::PxG::width * 0.5 + 2);
        shown->set_alpha(0);
        const auto index = messages.size() - 1;
        if (messages2.size() <= index)
            messages2.resize(index + 1);
        messages2[index] = shown;
        add(shown);
    }
}

void CreditsState::create()
{
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const double delay = static_cast<double>(i) * LINE_DELAY;
        pxl::PxTween::tween(messages[i], {{"alpha", 1}}, 0.2, delayed(&pxl::PxEase::circOut, delay));
        // messages2 ends at the last line that has a name, so it is shorter than messages and the
        // index needs checking before the null test.
        if (i < messages2.size() && messages2[i])
            pxl::PxTween::tween(messages2[i], {{"alpha", 1}}, 0.2, delayed(&pxl::PxEase::circOut, delay));
    }
    pxl::PxTween::tween(logo, {{"alpha", 1}}, 0.2, delayed(&pxl::PxEase::circOut, LOGO_DELAY));

    std::weak_ptr<CreditsState> weak = std::static_pointer_cast<CreditsState>(shared_from_this());
    // One step after the last line: twelve lines give a delay of 2.4 s, and presses count from
    // about 2.6 s.
    pxl::TweenOptions button =
        delayed(&pxl::PxEase::circOut, static_cast<double>(messages.size()) * LINE_DELAY);
    button.onComplete = [weak](pxl::PxTween*)
    {
        if (auto state = weak.lock())
            state->ready = true;
    };
    pxl::PxTween::num(0, 1, 0.2, button,
                      [weak](double value)
                      {
                          if (auto state = weak.lock())
                              state->buttonQuit->set_alpha(value);
                      });
    pxl::PxState::create();
}

void CreditsState::closeQuit()
{
    if (!ready)
        return;
    // Cleared at once, so more presses during the one-second fade cannot start another.
    ready = false;
    Sounds::play("click", 0.2);
    pxl::PxG::camera->fade(0xFF000000, 1, false, [] { pxl::PxG::switchState(rt::make<TitleState>()); });
}
