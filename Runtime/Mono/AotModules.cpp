#include "Runtime/Mono/AotModules.h"

#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"

bool IsFullAotBuild()
{
    return false;
}

void RegisterAotModules()
{
}
