#pragma once
#include "pxl/tweens/PxTween.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

namespace pxl
{

// Moves named numeric properties of an object from the values they have when the first run gets
// past its delay to the end values given. A name is a plain property ("x") or a dotted path
// through nested objects ("scale.x"); properties are read and written through the object's
// run-time property table, so setters and their side effects run.
//
// The object is held weakly: once it is gone the tween runs on (its callbacks still fire) and
// writes nothing.
class VarTween : public PxTween
{
public:
    explicit VarTween(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // `properties` maps each property path to its end value. Starts the tween; the start values
    // are read later, by the first update past the delay.
    std::shared_ptr<VarTween> tween(const std::shared_ptr<rt::Object>& object, const rt::Dynamic& properties,
                                    double duration);
    // Reads the start values. Throws rt::Error for a container that is not a record, a path
    // that does not lead to a property, or a value that is not a number.
    void initializeVars();
    void update(double elapsed) override;
    void destroy() override;

protected:
    // A path resolved once, when the start values are read: later writes go to the object it led to
    // then, held as its holder hands it out. A nested object handed out shared stays alive with the
    // record and is written to the end. One handed out as a plain pointer is lent (it lives in its
    // holder or was taken from a pool): each step first asks its holder whether it still hands out
    // that object, and while it does not (it went back to the pool, the holder took another) the
    // record writes nothing. It does not follow the new object: its start value was read from the
    // old one.
    struct PropertyInfo
    {
        rt::PropertyTarget target;
        double startValue = 0;
        double range = 0;
    };

    std::weak_ptr<rt::Object> _object;
    // A tween given no object reports the missing properties; one whose object has gone is silent.
    bool _hasObject = false;
    rt::Dynamic _properties;
    std::vector<PropertyInfo> _propertyInfos;

private:
    // Records dropped while their writes ran (a setter destroyed or restarted the tween): kept
    // until the step ends, so the record being written is not freed under it.
    std::vector<std::vector<PropertyInfo>> _droppedInfos;
    int _writing = 0;

    void dropPropertyInfos();
};

} // namespace pxl
