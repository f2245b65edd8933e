// Natives of NexilEngine.Application.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Player/InputManager.h"

namespace
{
// The player reads the request at the end of the frame and ends then; without
// an input manager (no global managers loaded) there is no frame to end.
void Application_Quit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->QuitApplication();
}

NEXIL_REGISTER_INTERNAL_CALL(Application, Quit)
} // namespace

void RegisterApplicationBindings()
{
    Register_Application_Quit();
}
