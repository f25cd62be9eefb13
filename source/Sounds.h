#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pxl
{
class PxSound;
}

// The game's sound effects and music by short name: the asset id without its folder and without
// everything from its first ".". Effects are sounds of the registry's own, kept for the whole run
// outside the engine's sound list; music goes through the engine's one music sound.
class Sounds
{
public:
    static constexpr double DEFAULT_VOLUME = 0.5;

    // Short name of the music last started; none until the first.
    static std::optional<std::string> currentMusic;
    static std::optional<std::map<std::string, std::shared_ptr<pxl::PxSound>>> sounds;
    // Music name -> asset id.
    static std::optional<std::map<std::string, std::string>> music;

    // Fills both tables from the "SOUND" assets under "assets/sounds/" and "assets/music/".
    static void preloadSounds();
    // Restarts the effect from its beginning; throws "Unknown sound: '<name>'".
    static void play(const std::string& name, std::optional<double> volume = std::nullopt);
    // Fades a different music out over 0.5 seconds first; the same music plays on untouched.
    static void playMusic(const std::string& name, std::optional<double> volume = std::nullopt);
    // Starts the music at once; throws "Unknown music: '<name>'".
    static void switchMusicTo(const std::string& name, std::optional<double> volume = std::nullopt);
    // Told of every effect played, with its volume, before it starts (a test or tool may listen).
    static std::function<void(const std::string&, double)> onPlay;
    // Back to the state before preloadSounds (for a fresh engine in tests).
    static void reset();
};
