/*
 * Fills the run-time class registry in four steps: the library's classes, the member names, the
 * game's own classes and last the fields, which are tied to the classes registered just before
 * them.
 */
#include "source/RegisterClasses.h"

#include "source/Block.h"
#include "source/ComboDisplay.h"
#include "source/ConfirmQuit.h"
#include "source/CreditsState.h"
#include "source/FloatingNumber.h"
#include "source/GameOver.h"
#include "source/HelpState.h"
#include "source/HiScoreState.h"
#include "source/Juice.h"
#include "source/PauseScreen.h"
#include "source/PlayState.h"
#include "source/Pop.h"
#include "source/RainbowText.h"
#include "source/ScoreDisplay.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"
#include "source/TitleState.h"

#include "quorlib/RegisterClasses.h"
#include "runtime/Class.h"

void registerClasses()
{
    quorlib::registerClasses();
    declareMemberNames();

    // A game class that is to be found by name needs its header included above and its own line in
    // this block, ahead of declareFields(), or its fields would be declared before the class is
    // in.
    rt::registerClass<Block>();
    rt::registerClass<ComboDisplay>();
    rt::registerClass<FloatingNumber>();
    rt::registerClass<Juice>();
    rt::registerClass<Pop>();
    rt::registerClass<ScoreDisplay>();
    rt::registerClass<RainbowText>();
    rt::registerClass<PlayState>();
    rt::registerClass<TitleState>();
    rt::registerClass<HelpState>();
    rt::registerClass<CreditsState>();
    rt::registerClass<ConfirmQuit>();
    rt::registerClass<SpellCard>();
    rt::registerClass<SpellChoice>();
    rt::registerClass<PauseScreen>();
    rt::registerClass<GameOver>();
    rt::registerClass<HiScoreState>();

    // Once every class is in, so a field's class is the registered one.
    declareFields();
}
