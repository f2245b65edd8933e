#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"

#include "Runtime/Mono/AotModules.h"

uint8_t UseGyroscope = 0;
int UseDirectAotCalls = 0;

void RegisterAotModulesAndPlugins(const NativeEntryPoint* entryPoints, size_t entryPointCount)
{
    UseGyroscope = 0;
    // The runtime gives compiled entries of single methods only under its JIT.
    UseDirectAotCalls = IsFullAotBuild() ? 0 : 1;
    RegisterAotModules();
    RegisterNativeEntryPoints(entryPoints, entryPointCount);
}
