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
}

} // namespace quorlib
