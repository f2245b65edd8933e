#include "Runtime/Mono/AotModules.h"

#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"

// The executable of a build made with NEXIL_FULL_AOT defines this function in
// its generated module list (nexil_add_aot_modules): it registers every
// statically linked module and puts the runtime in full ahead-of-time mode.
// Other executables leave it undefined.
extern "C" void NexilRegisterStaticAotModules() __attribute__((weak));

bool IsFullAotBuild()
{
    return &NexilRegisterStaticAotModules != nullptr;
}

void RegisterAotModules()
{
    if (IsFullAotBuild())
        NexilRegisterStaticAotModules();
}
