#pragma once
#include "pxl/group/PxTypedGroup.h"
#include "pxl/sound/PxSound.h"
#include "pxl/sound/PxSoundAsset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class Sound;
}

namespace pxl
{

class PxSoundGroup;

// The service behind PxG::sound: the global volume and mute every sound multiplies in, the one
// music sound, and a pool of every other sound it makes (destroyed members are reused). It reacts
// to the volume keys on release and reads the saved "volume" and "mute" of the engine slot once,
// when it is made. Each mute toggle and volume change goes into the slot's record at once, so the
// exit write keeps it however soon the game ends; the sound tray writes the slot when it hides.
//
// Changing volume or muted touches no sound at once: each sound that is updated takes it at its
// next update step.
class SoundFrontEnd
{
public:
    using VolumeHandler = std::function<void(double)>;

    std::shared_ptr<PxSound> music;
    bool muted = false;
    // Hears the effective global volume (0 while muted) on every volume set and mute toggle.
    VolumeHandler volumeHandler;
    std::vector<int32_t> volumeUpKeys;
    std::vector<int32_t> volumeDownKeys;
    std::vector<int32_t> muteKeys;
    bool soundTrayEnabled = true;
    std::shared_ptr<PxSoundGroup> defaultMusicGroup;
    std::shared_ptr<PxSoundGroup> defaultSoundGroup;
    std::shared_ptr<PxTypedGroup<PxSound>> list;
    // Always within 0..1; written through set_volume.
    double volume = 1;

    SoundFrontEnd();
    SoundFrontEnd(const SoundFrontEnd&) = delete;
    SoundFrontEnd& operator=(const SoundFrontEnd&) = delete;

    // Stops the current music and plays the new one in the same, persistent sound.
    void playMusic(const PxSoundAsset& music, double volume = 1, bool looped = true,
                   std::shared_ptr<PxSoundGroup> group = nullptr);
    // A sound from the pool loaded from the asset, else streamed from the URL; null with neither.
    std::shared_ptr<PxSound> load(const PxSoundAsset& embeddedSound = {}, double volume = 1,
                                  bool looped = false, std::shared_ptr<PxSoundGroup> group = nullptr,
                                  bool autoDestroy = false, bool autoPlay = false,
                                  const std::optional<std::string>& url = std::nullopt,
                                  PxSound::OnComplete onComplete = nullptr);
    // The data of a "SOUND" (else "MUSIC") asset, left in the platform's asset cache; null when
    // no such asset exists.
    std::shared_ptr<displaykit::Sound> cache(const std::string& embeddedSound);
    void cacheAll();
    // An id is looked up through cache first.
    std::shared_ptr<PxSound> play(const PxSoundAsset& embeddedSound, double volume = 1, bool looped = false,
                                  std::shared_ptr<PxSoundGroup> group = nullptr, bool autoDestroy = true,
                                  PxSound::OnComplete onComplete = nullptr);
    std::shared_ptr<PxSound> stream(const std::string& url, double volume = 1, bool looped = false,
                                    std::shared_ptr<PxSoundGroup> group = nullptr, bool autoDestroy = true,
                                    PxSound::OnComplete onComplete = nullptr);
    // The music and the listed sounds that are playing.
    void pause();
    void resume();
    // Destroys the music and listed sounds that are not persistent, or all of them with force.
    void destroy(bool forceDestroy = false);
    void destroySound(const std::shared_ptr<PxSound>& sound);
    void toggleMuted();
    // Unmutes and adds the amount (plain addition; the setter clamps).
    void changeVolume(double amount);
    void showSoundTray();
    // The music and the list follow their channels; then at most one volume key acts.
    void update(double elapsed);
    void onFocusLost();
    void onFocus();
    // A "volume" that is not a finite number or a "mute" that is not a Bool counts as missing.
    void loadSavedPrefs();
    // Puts volume and muted into the engine slot's record, without writing the slot.
    void storePrefs();

    // Clamped to 0..1; returns the clamped value.
    double set_volume(double value);
};

} // namespace pxl
