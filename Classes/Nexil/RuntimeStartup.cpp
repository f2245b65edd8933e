/*
 * Runs the registered initializer, if one is set, before storing the command line; the pointer is
 * atomic, so setting and loading it cannot tear.
 */
#include "Classes/Nexil/RuntimeStartup.h"

#include "Runtime/foundation/commandline/CommandLine.h"

#include <atomic>

namespace
{
std::atomic<PlayerRuntimeInitializer> s_Initializer{nullptr};
} // namespace

bool InitRuntimeWithArguments(int argumentCount, const char** arguments)
{
    // Loading once into a local means the pointer tested is the pointer called.
    if (PlayerRuntimeInitializer initializer = s_Initializer.load())
        initializer();
    StoreCommandLine(argumentCount, arguments);
    return true;
}

void SetPlayerRuntimeInitializer(PlayerRuntimeInitializer initializer)
{
    s_Initializer.store(initializer);
}
