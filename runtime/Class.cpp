#include "runtime/Class.h"

#include "runtime/Error.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <vector>

namespace rt
{

PropertyValue PropertyValue::number(double v)
{
    PropertyValue p;
    p.kind_ = Kind::Number;
    p.number_ = v;
    return p;
}

PropertyValue PropertyValue::object(Object* o)
{
    PropertyValue p;
    p.kind_ = Kind::Object;
    p.object_ = o;
    return p;
}

double PropertyValue::asNumber() const
{
    return kind_ == Kind::Number ? number_ : std::numeric_limits<double>::quiet_NaN();
}

bool ClassInfo::isSubclassOf(Class other) const
{
    for (Class c = this; c; c = c->base)
        if (c == other)
            return true;
    return false;
}

const Property* ClassInfo::findProperty(std::string_view name) const
{
    for (Class c = this; c; c = c->base)
    {
        auto it = c->properties.find(name);
        if (it != c->properties.end())
            return &it->second;
    }
    return nullptr;
}

Class Object::getClass() const
{
    return classOf<Object>();
}

namespace
{
struct Registry
{
    std::mutex mutex;
    std::vector<std::unique_ptr<ClassInfo>> owned;
    std::map<std::string, Class, std::less<>> byName;
};

Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

namespace detail
{
Class registerClass(std::unique_ptr<ClassInfo> info)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Class c = info.get();
    r.byName.emplace(info->fullName, c);
    r.owned.push_back(std::move(info));
    return c;
}

std::string simpleNameOf(std::string_view fullName)
{
    size_t dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}
} // namespace detail

Class findClass(std::string_view fullName)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.byName.find(fullName);
    return it == r.byName.end() ? nullptr : it->second;
}

bool isInstance(const Object* object, Class cls)
{
    return object && cls && object->getClass()->isSubclassOf(cls);
}

std::shared_ptr<Object> createInstance(Class cls)
{
    return cls && cls->create ? cls->create() : nullptr;
}

PropertyValue getProperty(Object& object, std::string_view name)
{
    const Property* p = object.getClass()->findProperty(name);
    return p && p->get ? p->get(object) : PropertyValue();
}

bool setProperty(Object& object, std::string_view name, double value)
{
    const Property* p = object.getClass()->findProperty(name);
    if (!p || !p->set)
        return false;
    p->set(object, value);
    return true;
}

PropertyTarget resolveNumericPath(Object& root, std::string_view path)
{
    Object* target = &root;
    size_t start = 0;
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', start))
    {
        std::string_view name = path.substr(start, dot - start);
        Object* next = getProperty(*target, name).asObject();
        if (!next)
            throw Error("The object does not have the property \"" + std::string(name) + "\" in \"" +
                        std::string(path) + "\"");
        target = next;
        start = dot + 1;
    }
    std::string field(path.substr(start));
    PropertyValue value = getProperty(*target, field);
    if (value.isNull())
        throw Error("The object does not have the property \"" + field + "\"");
    if (std::isnan(value.asNumber()))
        throw Error("The property \"" + field + "\" is not numeric.");
    return {target, field};
}

} // namespace rt
