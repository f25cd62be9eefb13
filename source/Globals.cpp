/*
 * Sets up and tears down what the whole game shares: the save slot, the service client, counters,
 * sounds and data tables. initGame does its work once until shutdown clears the flag, and settles
 * the save data before it hands the slot to the service client. The two mouse handlers take turns:
 * each shows or hides the cursor and arms the other.
 */
#include "source/Globals.h"

#include "source/Counts.h"
#include "source/EnvData.h"
#include "source/HeroData.h"
#include "source/MonsterData.h"
#include "source/Sounds.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/Event.h"
#include "pxl/PxG.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/util/PxSave.h"
#include "quorlib/GraphicsCache.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Dynamic.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <cmath>

std::shared_ptr<pxl::PxSave> Globals::Save;
bool Globals::gameInitialized = false;
bool Globals::SeenTut = false;

namespace
{
void onLeave(displaykit::Event& event)
{
    Globals::mouseOffScreen(&event);
}
void onMove(displaykit::Event& event)
{
    Globals::mouseOnScreen(&event);
}

displaykit::Stage* stage()
{
    return displaykit::Lib::current ? displaykit::Lib::current->get_stage() : nullptr;
}

std::string textOf(const rt::Dynamic& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number())
        return rt::toString(value.get<double>());
    return value.dump();
}
} // namespace

void Globals::initGame()
{
    if (gameInitialized)
        return;
    gameInitialized = true;

    quorlib::QuorAPI::initialize(GAME_ID);

    Save = rt::make<pxl::PxSave>();
    // A slot that cannot be bound, or that holds no object, gets an empty object in memory, so the
    // code below can look up and set keys in it.
    if (!Save->bind(saveName) || !Save->data || !Save->data->is_object())
        Save->data = std::make_shared<rt::Dynamic>(rt::Dynamic::object());
    rt::Dynamic& data = *Save->data;

    const rt::Dynamic guid = data.contains("guid") ? data["guid"] : rt::Dynamic();
    std::string playerID;
    if (guid.is_null() || (guid.is_string() && guid.get<std::string>().empty()))
        playerID = quorlib::QuorAPI::generateGUID();
    else
        playerID = textOf(guid);

    // Three blanks, which GameOver reads as index 0 in each place.
    if (!data.contains("init") || data["init"].is_null())
        data["init"] = "   ";

    SeenTut = false;
    // A number counts by its whole part: 1 gives true, 0.5 is cut to 0 and gives false. Values of
    // other kinds leave it false.
    if (data.contains("seenTut"))
    {
        const rt::Dynamic& seen = data["seenTut"];
        if (seen.is_boolean())
            SeenTut = seen.get<bool>();
        else if (seen.is_number())
            SeenTut = std::trunc(seen.get<double>()) != 0;
    }

    quorlib::QuorAPI::initSave(playerID, Save);
    Counts::init();
    pxl::PxG::autoPause = false;
    if (pxl::PxG::mouse)
        pxl::PxG::mouse->load(std::string("assets/images/cursor.png"), 3, 1, 1);
    // The cursor starts hidden and waits for the first mouse move.
    mouseOffScreen(nullptr);
    Sounds::preloadSounds();
    MonsterData::initData();
    HeroData::initData();
    EnvData::initData();
}

void Globals::mouseOffScreen(displaykit::Event*)
{
    if (pxl::PxG::mouse)
        pxl::PxG::mouse->set_visible(false);
    if (auto* s = stage())
    {
        // Dropping the leave listener as the move listener is added keeps just one of the two
        // armed.
        s->removeEventListener("mouseLeave", &onLeave);
        s->addEventListener("mouseMove", &onMove);
    }
}

void Globals::mouseOnScreen(displaykit::Event*)
{
    if (pxl::PxG::mouse)
        pxl::PxG::mouse->set_visible(true);
    if (auto* s = stage())
    {
        s->removeEventListener("mouseMove", &onMove);
        s->addEventListener("mouseLeave", &onLeave);
    }
}

void Globals::shutdown()
{
    // Either listener may be the armed one, so both are removed.
    if (auto* s = stage())
    {
        s->removeEventListener("mouseMove", &onMove);
        s->removeEventListener("mouseLeave", &onLeave);
    }
    Sounds::reset();
    quorlib::GraphicsCache::reset();
    quorlib::QuorAPI::reset();
    quorlib::GraphicsCache::reset();
    Counts::counts.reset();
    Save = nullptr;
    gameInitialized = false;
    SeenTut = false;
}
