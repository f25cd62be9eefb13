#pragma once
#include <memory>
#include <string>

namespace displaykit
{
class Event;
}
namespace pxl
{
class PxSave;
}

// The game's one-time start-up and its own save slot. The title screen calls initGame at the start
// of every create; only the first call does anything.
class Globals
{
public:
    // Names the game to the web service.
    static constexpr const char* GAME_ID = "6A1F0C3E9B7D4E2A8C5F1B3D7E9A2C4F";
    // The name of the game's save slot.
    static inline std::string saveName = "Zanthrop-userData";

    // After start-up the service client works on this same slot object. When the platform refuses
    // the slot, it is an unbound slot with a record in memory, so the game still reads and writes
    // its keys for the run.
    static std::shared_ptr<pxl::PxSave> Save;
    static bool gameInitialized;
    static bool SeenTut;

    static void initGame();
    // The cursor hides while the pointer is outside the window and shows again at its next move.
    static void mouseOffScreen(displaykit::Event* event);
    static void mouseOnScreen(displaykit::Event* event);
    // Releases what start-up and the screens made (the slot, the sound registry, the fonts, the
    // service client, the maker's graphics cache), so a later start begins from nothing. Run
    // before the engine shuts down.
    static void shutdown();
};
