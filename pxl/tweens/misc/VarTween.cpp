#include "pxl/tweens/misc/VarTween.h"

#include "runtime/Error.h"

namespace pxl
{

namespace
{
// An end value taken as a number; a missing one counts as 0.
double endValue(const rt::Dynamic& value)
{
    return value.is_null() ? 0 : rt::asNumber(value);
}
} // namespace

VarTween::VarTween(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : PxTween(std::move(options), std::move(manager))
{
}

std::shared_ptr<VarTween> VarTween::tween(const std::shared_ptr<rt::Object>& object,
                                          const rt::Dynamic& properties, double duration)
{
    _object = object;
    _hasObject = object != nullptr;
    _properties = properties;
    dropPropertyInfos();
    this->duration = duration;
    start();
    return std::static_pointer_cast<VarTween>(shared_from_this());
}

void VarTween::initializeVars()
{
    if (!_properties.is_object())
        throw rt::Error("Unsupported properties container - use an object containing key/value pairs.");

    std::shared_ptr<rt::Object> root = _object.lock();
    for (const auto& [path, end] : _properties.items())
    {
        if (!root)
        {
            // No object at all: the first name already leads nowhere.
            size_t dot = path.find('.');
            if (dot != std::string::npos)
                throw rt::Error("The object does not have the property \"" + path.substr(0, dot) +
                                "\" in \"" + path + "\"");
            throw rt::Error("The object does not have the property \"" + path + "\"");
        }
        rt::PropertyTarget target = rt::resolveNumericPath(*root, path);
        const double startValue = target.read();
        _propertyInfos.push_back({std::move(target), startValue, endValue(end) - startValue});
    }
}

void VarTween::update(double elapsed)
{
    // The clock before this step's time is added: the step that crosses the delay writes nothing.
    double delay = delayInForce();
    if (delay > _secondsSinceStart)
    {
        PxTween::update(elapsed);
        return;
    }

    // Held for the step, so the object cannot go while its properties are written.
    std::shared_ptr<rt::Object> root = _object.lock();
    if (!root && _hasObject)
    {
        PxTween::update(elapsed);
        return;
    }

    if (_propertyInfos.empty())
        initializeVars();
    PxTween::update(elapsed);

    // A callback that destroyed the tween emptied the records: nothing is written. A setter may
    // destroy it too, so the length is read again before each record.
    struct Writing
    {
        VarTween& tween;
        explicit Writing(VarTween& t) : tween(t) { ++tween._writing; }
        ~Writing()
        {
            if (--tween._writing == 0 && !tween._droppedInfos.empty())
                tween._droppedInfos.clear();
        }
    } writing(*this);
    for (size_t i = 0; root && i < _propertyInfos.size(); ++i)
    {
        const PropertyInfo& info = _propertyInfos[i];
        info.target.write(info.startValue + info.range * scale);
    }
}

void VarTween::dropPropertyInfos()
{
    if (_writing > 0 && !_propertyInfos.empty())
        _droppedInfos.push_back(std::move(_propertyInfos));
    _propertyInfos.clear();
}

void VarTween::destroy()
{
    PxTween::destroy();
    _object.reset();
    _hasObject = false;
    _properties = nullptr;
    dropPropertyInfos();
}

} // namespace pxl
