#pragma once
#include <memory>
#include <vector>

namespace pxl
{

class PxSound;

// Sounds that share one volume factor. Membership is kept on both sides (sounds here, the sound's
// group); add, remove and PxSound::set_group call each other and every path ends with the sound
// in exactly one group's list, the one its group names.
class PxSoundGroup : public std::enable_shared_from_this<PxSoundGroup>
{
public:
    // In the order they joined.
    std::vector<std::shared_ptr<PxSound>> sounds;

    explicit PxSoundGroup(double volume = 1);

    // False for a member; otherwise appended, moved out of its old group, true.
    bool add(const std::shared_ptr<PxSound>& sound);
    // False for a non-member; otherwise out of the list and without a group, true.
    bool remove(const std::shared_ptr<PxSound>& sound);
    void pause();
    void resume();

    double get_volume() const { return volume_; }
    // Not clamped; every member hears it at once.
    double set_volume(double value);

private:
    double volume_ = 1;
};

} // namespace pxl
