#include "quorlib/RegisterClasses.h"

#include "pxl/RegisterClasses.h"
#include "quorlib/DissolveState.h"
#include "runtime/Class.h"

namespace quorlib
{

void registerClasses()
{
    pxl::registerClasses();
    declareMemberNames();

    rt::registerClass<DissolveState>();

    // Once every class is in, so a field's class is the registered one.
    declareFields();
}

} // namespace quorlib
