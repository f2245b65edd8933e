/*
 * Holds the one shared service table; it is swapped whole, so callers can restore the previous
 * one.
 */
#include "Runtime/Rendering/RendererServices.h"

namespace
{
RendererServices gServices;
}

RendererServices SetRendererServices(const RendererServices& services)
{
    const RendererServices previous = gServices;
    gServices = services;
    return previous;
}

const RendererServices& GetRendererServices()
{
    return gServices;
}
