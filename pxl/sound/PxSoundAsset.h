#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace displaykit
{
class Sound;
}

namespace pxl
{

// What a sound can be loaded from: ready platform sound data, a maker of such data (the sound
// "class", made with no arguments), or the id of a "SOUND" or "MUSIC" asset. Empty means no
// asset was given; a null sound counts as empty too.
struct PxSoundAsset
{
    using SoundClass = std::function<std::shared_ptr<displaykit::Sound>()>;

    std::variant<std::monostate, std::shared_ptr<displaykit::Sound>, SoundClass, std::string> value;

    PxSoundAsset() = default;
    PxSoundAsset(std::nullptr_t) {}
    PxSoundAsset(std::shared_ptr<displaykit::Sound> sound)
    {
        if (sound)
            value = std::move(sound);
    }
    PxSoundAsset(SoundClass soundClass)
    {
        if (soundClass)
            value = std::move(soundClass);
    }
    PxSoundAsset(std::string id) : value(std::move(id)) {}
    PxSoundAsset(const char* id)
    {
        if (id)
            value = std::string(id);
    }

    bool given() const { return !std::holds_alternative<std::monostate>(value); }
    const std::string* id() const { return std::get_if<std::string>(&value); }
};

} // namespace pxl
