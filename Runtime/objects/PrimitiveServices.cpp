#include "Runtime/objects/PrimitiveServices.h"

namespace
{
// Written at start-up on the main thread and only read afterwards.
PrimitiveServices s_PrimitiveServices;
} // namespace

PrimitiveServices SetPrimitiveServices(const PrimitiveServices& services)
{
    const PrimitiveServices previous = s_PrimitiveServices;
    s_PrimitiveServices = services;
    return previous;
}

const PrimitiveServices& GetPrimitiveServices()
{
    return s_PrimitiveServices;
}
