/*
 * Keeps two tables filled by preloadSounds() and looks names up in them: effects as ready sound
 * objects, music as asset ids handed to the engine on starting. playMusic() decides whether to
 * start at once, fade first or do nothing, and leaves the start to switchMusicTo(), which records
 * the name. Until the tables are filled, play() and switchMusicTo() throw for any name.
 */
#include "source/Sounds.h"

#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/sound/PxSound.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

std::optional<std::string> Sounds::currentMusic;
std::optional<std::map<std::string, std::shared_ptr<pxl::PxSound>>> Sounds::sounds;
std::optional<std::map<std::string, std::string>> Sounds::music;
std::function<void(const std::string&, double)> Sounds::onPlay;

namespace
{
constexpr std::string_view SOUND_FOLDER = "assets/sounds/";
constexpr std::string_view MUSIC_FOLDER = "assets/music/";

std::string shortName(const std::string& id, size_t folderLength)
{
    // The search starts behind the folder: in "assets/sounds/pop.ogg" the folder takes 14
    // characters and the dot is at 17, so three characters, "pop", remain.
    const size_t dot = id.find('.', folderLength);
    return id.substr(folderLength, dot == std::string::npos ? std::string::npos : dot - folderLength);
}
} // namespace

void Sounds::preloadSounds()
{
    sounds.emplace();
    for (const auto& id : displaykit::Assets::list("SOUND"))
        if (id.starts_with(SOUND_FOLDER))
        {
            auto sound = rt::make<pxl::PxSound>();
            sound->loadEmbedded(id, false, false);
            (*sounds)[shortName(id, SOUND_FOLDER.size())] = sound;
        }
    music.emplace();
    for (const auto& id : displaykit::Assets::list("SOUND"))
        if (id.starts_with(MUSIC_FOLDER))
            (*music)[shortName(id, MUSIC_FOLDER.size())] = id;
}

void Sounds::play(const std::string& name, std::optional<double> volume)
{
    if (sounds)
        if (auto found = sounds->find(name); found != sounds->end())
        {
            if (onPlay)
                onPlay(name, volume.value_or(DEFAULT_VOLUME));
            found->second->set_volume(volume.value_or(DEFAULT_VOLUME));
            found->second->play(true);
            return;
        }
    throw rt::Error("Unknown sound: '" + name + "'");
}

void Sounds::switchMusicTo(const std::string& name, std::optional<double> volume)
{
    const double v = volume.value_or(DEFAULT_VOLUME);
    std::string id;
    if (music)
        if (auto found = music->find(name); found != music->end())
            id = found->second;
    if (id.empty())
        throw rt::Error("Unknown music: '" + name + "'");
    pxl::PxG::sound->playMusic(id, v, true);
    // Recorded after the lookup has succeeded, so an unknown name leaves the previous one in
    // place.
    currentMusic = name;
}

void Sounds::playMusic(const std::string& name, std::optional<double> volume)
{
    const double v = volume.value_or(DEFAULT_VOLUME);
    if (!currentMusic)
    {
        switchMusicTo(name, v);
        return;
    }
    if (name == *currentMusic)
        return;
    auto& current = pxl::PxG::sound->music;
    // A name is recorded but the engine holds no music sound, so there is nothing to fade.
    if (!current)
    {
        switchMusicTo(name, v);
        return;
    }
    // The name and volume are captured by value, since the caller's string may be gone when the
    // fade ends.
    current->fadeOut(0.5, 0, [name, v](pxl::PxTween*) { switchMusicTo(name, v); });
}

void Sounds::reset()
{
    currentMusic.reset();
    sounds.reset();
    music.reset();
    onPlay = nullptr;
}
