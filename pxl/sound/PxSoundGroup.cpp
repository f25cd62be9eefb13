#include "pxl/sound/PxSoundGroup.h"

#include "pxl/sound/PxSound.h"

#include <algorithm>

namespace pxl
{

PxSoundGroup::PxSoundGroup(double volume)
{
    set_volume(volume);
}

bool PxSoundGroup::add(const std::shared_ptr<PxSound>& sound)
{
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end())
        return false;
    // Appended before the group is set: the setter's own call back into add must find it.
    sounds.push_back(sound);
    sound->set_group(shared_from_this());
    return true;
}

bool PxSoundGroup::remove(const std::shared_ptr<PxSound>& sound)
{
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) == sounds.end())
        return false;
    // Hold it: the setter's call back into remove may drop the list's reference.
    const std::shared_ptr<PxSound> held = sound;
    held->set_group(nullptr);
    auto at = std::find(sounds.begin(), sounds.end(), held);
    if (at != sounds.end())
        sounds.erase(at);
    return true;
}

void PxSoundGroup::pause()
{
    const auto members = sounds;
    for (const auto& sound : members)
        sound->pause();
}

void PxSoundGroup::resume()
{
    const auto members = sounds;
    for (const auto& sound : members)
        sound->resume();
}

double PxSoundGroup::set_volume(double value)
{
    volume_ = value;
    const auto members = sounds;
    for (const auto& sound : members)
        sound->updateTransform();
    return value;
}

} // namespace pxl
