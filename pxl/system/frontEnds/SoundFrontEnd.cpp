/*
 * Plays the game's sounds and owns the master volume and mute state. Music is a single object kept
 * outside the sound list, which is why pause, resume, update, destroy and the focus calls treat it
 * separately. Other sounds are recycled from the list, loaded, and put in a sound group. Volume
 * and mute changes reach the audio output through volumeHandler, and those made by key or by
 * changeVolume and toggleMuted are also stored in the save data and shown in the sound tray.
 */
#include "pxl/system/frontEnds/SoundFrontEnd.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/sound/PxSound.h"
#include "pxl/sound/PxSoundGroup.h"
#include "pxl/system/ui/PxSoundTray.h"
#include "pxl/util/PxSave.h"

#include "displaykit/media/Sound.h"
#include "displaykit/utils/Assets.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

SoundFrontEnd::SoundFrontEnd()
{
    volume = 1;
    list = rt::make<PxTypedGroup<PxSound>>();
    defaultSoundGroup = std::make_shared<PxSoundGroup>();
    defaultMusicGroup = std::make_shared<PxSoundGroup>();
    soundTrayEnabled = true;
    muteKeys = {PxKey::ZERO, PxKey::NUMPADZERO};
    volumeDownKeys = {PxKey::MINUS, PxKey::NUMPADMINUS};
    volumeUpKeys = {PxKey::PLUS, PxKey::NUMPADPLUS};
    muted = false;
    // Comes last, so that saved preferences override the defaults set above.
    loadSavedPrefs();
}

void SoundFrontEnd::playMusic(const PxSoundAsset& asset, double volume_, bool looped,
                              std::shared_ptr<PxSoundGroup> group)
{
    // One music object is reused for all tracks; a track still active is stopped before the next
    // is loaded into it.
    if (!music)
        music = rt::make<PxSound>();
    else if (music->active)
        music->stop();
    music->loadEmbedded(asset, looped, false, nullptr);
    music->set_volume(volume_);
    // Makes an unforced destroy pass the music by.
    music->persist = true;
    music->set_group(group ? std::move(group) : defaultMusicGroup);
    music->play();
}

std::shared_ptr<PxSound> SoundFrontEnd::load(const PxSoundAsset& embeddedSound, double volume_, bool looped,
                                             std::shared_ptr<PxSoundGroup> group, bool autoDestroy,
                                             bool autoPlay, const std::optional<std::string>& url,
                                             PxSound::OnComplete onComplete)
{
    // Needs an asset or a url; with both given, the asset wins and the url is not read.
    if (!embeddedSound.given() && !url)
        return nullptr;
    const std::shared_ptr<PxSound> sound = list->recycle(rt::classOf<PxSound>());
    if (!sound)
        return nullptr;
    if (embeddedSound.given())
        sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
    else
        sound->loadStream(*url, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(volume_);
    if (autoPlay)
        sound->play();
    sound->set_group(group ? std::move(group) : defaultSoundGroup);
    return sound;
}

std::shared_ptr<displaykit::Sound> SoundFrontEnd::cache(const std::string& embeddedSound)
{
    // An id known as neither sound nor music gives null instead of a load attempt.
    if (displaykit::Assets::exists(embeddedSound, "SOUND") ||
        displaykit::Assets::exists(embeddedSound, "MUSIC"))
        return displaykit::Assets::getSound(embeddedSound, true);
    return nullptr;
}

void SoundFrontEnd::cacheAll()
{
    for (const std::string& id : displaykit::Assets::list("SOUND"))
        cache(id);
}

std::shared_ptr<PxSound> SoundFrontEnd::play(const PxSoundAsset& embeddedSound, double volume_, bool looped,
                                             std::shared_ptr<PxSoundGroup> group, bool autoDestroy,
                                             PxSound::OnComplete onComplete)
{
    PxSoundAsset asset = embeddedSound;
    // An id is resolved through cache first, so loadEmbedded receives the sound object rather than
    // its name.
    if (const std::string* id = embeddedSound.id())
        asset = PxSoundAsset(cache(*id));
    const std::shared_ptr<PxSound> sound = list->recycle(rt::classOf<PxSound>());
    if (!sound)
        return nullptr;
    sound->loadEmbedded(asset, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(volume_);
    sound->set_group(group ? std::move(group) : defaultSoundGroup);
    sound->play();
    return sound;
}

std::shared_ptr<PxSound> SoundFrontEnd::stream(const std::string& url, double volume_, bool looped,
                                               std::shared_ptr<PxSoundGroup> group, bool autoDestroy,
                                               PxSound::OnComplete onComplete)
{
    // The empty asset steers load into its url branch, and the fixed true starts playback at once.
    return load({}, volume_, looped, std::move(group), autoDestroy, true, url, std::move(onComplete));
}

void SoundFrontEnd::pause()
{
    if (music && music->exists && music->active)
        music->pause();
    list->forEach(
        [](const std::shared_ptr<PxSound>& sound)
        {
            // Sounds that are not active are left as they are.
            if (sound->exists && sound->active)
                sound->pause();
        });
}

void SoundFrontEnd::resume()
{
    if (music && music->exists)
        music->resume();
    list->forEach(
        [](const std::shared_ptr<PxSound>& sound)
        {
            // Unlike pause, this does not test active, so it is up to PxSound::resume what happens
            // to a sound that was not paused.
            if (sound->exists)
                sound->resume();
        });
}

void SoundFrontEnd::destroy(bool forceDestroy)
{
    if (music && (forceDestroy || !music->persist))
    {
        destroySound(music);
        // Dropping the pointer makes the next playMusic create a new object instead of loading
        // into the destroyed one.
        music = nullptr;
    }
    list->forEach(
        [this, forceDestroy](const std::shared_ptr<PxSound>& sound)
        {
            if (forceDestroy || !sound->persist)
                destroySound(sound);
        });
}

void SoundFrontEnd::destroySound(const std::shared_ptr<PxSound>& sound)
{
    // Leaves the default groups first, so neither goes on listing a destroyed sound.
    defaultMusicGroup->remove(sound);
    defaultSoundGroup->remove(sound);
    sound->destroy();
}

void SoundFrontEnd::toggleMuted()
{
    // volume itself is kept while muted: at 0.6 the handler gets 0 on muting and 0.6 again on
    // unmuting.
    muted = !muted;
    if (volumeHandler)
        volumeHandler(muted ? 0 : volume);
    storePrefs();
    showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount)
{
    // Cleared before set_volume, which would otherwise send 0 to the handler. Muted at 0.5 with an
    // amount of 0.1, the game becomes audible at 0.6.
    muted = false;
    set_volume(volume + amount);
    storePrefs();
    showSoundTray();
}

void SoundFrontEnd::showSoundTray()
{
    if (soundTrayEnabled && PxG::game && PxG::game->soundTray)
        PxG::game->soundTray->show();
}

void SoundFrontEnd::update(double elapsed)
{
    if (music && music->active)
        music->update(elapsed);
    if (list && list->active)
        list->update(elapsed);

    if (!PxG::keys)
        return;
    // At most one action runs per update, with mute ahead of up and up ahead of down. Acting on
    // release means that holding a key changes the volume once, not on every step.
    if (PxG::keys->anyJustReleased(muteKeys))
        toggleMuted();
    else if (PxG::keys->anyJustReleased(volumeUpKeys))
        changeVolume(0.1);
    else if (PxG::keys->anyJustReleased(volumeDownKeys))
        changeVolume(-0.1);
}

void SoundFrontEnd::onFocusLost()
{
    if (music)
        music->onFocusLost();
    list->forEach([](const std::shared_ptr<PxSound>& sound) { sound->onFocusLost(); });
}

void SoundFrontEnd::onFocus()
{
    if (music)
        music->onFocus();
    list->forEach([](const std::shared_ptr<PxSound>& sound) { sound->onFocus(); });
}

void SoundFrontEnd::loadSavedPrefs()
{
    if (!PxG::save || !PxG::save->data)
        return;
    const rt::Dynamic& data = *PxG::save->data;
    const rt::Dynamic& savedVolume = rt::field(data, "volume");
    // A value that is missing, not a number, or not finite leaves the current volume alone.
    if (savedVolume.is_number() && std::isfinite(savedVolume.get<double>()))
        set_volume(savedVolume.get<double>());
    const rt::Dynamic& savedMute = rt::field(data, "mute");
    if (savedMute.is_boolean())
        muted = savedMute.get<bool>();
}

void SoundFrontEnd::storePrefs()
{
    // Without save data the preferences last only as long as this object. The names written here
    // must match those loadSavedPrefs reads.
    if (!PxG::save || !PxG::save->data)
        return;
    (*PxG::save->data)["mute"] = muted;
    (*PxG::save->data)["volume"] = volume;
}

double SoundFrontEnd::set_volume(double value)
{
    // Bounded before use, so the handler, the field and the caller get the same value, which can
    // differ from the argument.
    value = PxSound::boundVolume(value);
    // Called before the field changes: a handler that reads volume still sees the old one and
    // should use its argument.
    if (volumeHandler)
        volumeHandler(muted ? 0 : value);
    volume = value;
    return value;
}

} // namespace pxl
