/*
 * Supplies debug-string pairs from one shared pool and turns their values into text. A pair is
 * taken and filled by weak, and put returns it to that same pool.
 */
#include "pxl/util/LabelValuePair.h"

#include "runtime/Number.h"

namespace pxl
{

std::string LabelValuePair::Value::toString() const
{
    // The alternatives are tested in turn, so only the empty state, a missing value, reaches the
    // final "null".
    if (const double* d = std::get_if<double>(&v_))
        return rt::toString(*d);
    if (const bool* b = std::get_if<bool>(&v_))
        return rt::toString(*b);
    if (const std::string* s = std::get_if<std::string>(&v_))
        return *s;
    return "null";
}

PxPool<LabelValuePair>& LabelValuePair::get_pool()
{
    // Never destroyed: pooled pairs must stay valid until the very end of the run.
    static PxPool<LabelValuePair>* pool = new PxPool<LabelValuePair>();
    return *pool;
}

LabelValuePair* LabelValuePair::weak(std::string label, Value value)
{
    return get_pool().get()->create(std::move(label), std::move(value));
}

LabelValuePair* LabelValuePair::create(std::string newLabel, Value newValue)
{
    label = std::move(newLabel);
    value = std::move(newValue);
    return this;
}

void LabelValuePair::put()
{
    get_pool().put(this);
}

void LabelValuePair::destroy()
{
    // The label becomes absent, which differs from an empty string.
    label.reset();
    value = Value();
}

} // namespace pxl
