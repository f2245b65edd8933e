/*
 * Keeps a single unowned pointer that the setter replaces and the getter returns, null until one
 * is set.
 */
#include "Runtime/Networking/MasterServerNetworkServices.h"

namespace
{
// Main thread only.
MasterServerNetworkServices* s_Services = nullptr;
} // namespace

void SetMasterServerNetworkServices(MasterServerNetworkServices* services)
{
    s_Services = services;
}

MasterServerNetworkServices* GetMasterServerNetworkServices()
{
    return s_Services;
}
