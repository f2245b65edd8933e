// Natives of NexilEngine.Display: the sizes and buffers of the device's
// displays and their rendering resolution, from the shell's display manager
// through the shell's hooks, and the managed display list the shell rebuilds
// when screens come and go.
#include "bindings/DisplayBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ShellBindingHooks.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace
{
// The managed RenderBuffer: its second field carries the buffer handle.
struct ScriptingRenderBuffer
{
    int32_t renderTextureInstanceID;
    void* bufferPtr;
};

// Every query builds the display's view and surface first when it has none;
// an unknown handle (the placeholder display's zero among them) reads zeros.
void Display_GetSystemExtImpl(void* nativeDisplay, int* w, int* h)
{
    if (ShellBindingLink::Current().getDisplayDrawableSize == nullptr)
    {
        *w = 0;
        *h = 0;
        return;
    }
    ShellBindingLink::Current().getDisplayDrawableSize(nativeDisplay, w, h);
}

// The shell reports one size per display, so both queries give the same pair.
void Display_GetRenderingExtImpl(void* nativeDisplay, int* w, int* h)
{
    Display_GetSystemExtImpl(nativeDisplay, w, h);
}

void Display_GetRenderingBuffersImpl(void* nativeDisplay, ScriptingRenderBuffer* color, ScriptingRenderBuffer* depth)
{
    if (ShellBindingLink::Current().getDisplayRenderBuffers == nullptr)
    {
        color->bufferPtr = nullptr;
        depth->bufferPtr = nullptr;
        return;
    }
    ShellBindingLink::Current().getDisplayRenderBuffers(nativeDisplay, &color->bufferPtr, &depth->bufferPtr);
}

// The main screen through the engine's resolution request, another through its display.
void Display_SetRenderingResolutionImpl(void* nativeDisplay, int w, int h)
{
    if (ShellBindingLink::Current().setDisplayRenderingResolution != nullptr)
        ShellBindingLink::Current().setDisplayRenderingResolution(nativeDisplay, w, h);
}

// Displays are active from the start.
void Display_ActivateDisplayImpl(void*, int, int, int) {}

NEXIL_REGISTER_INTERNAL_CALL(Display, GetSystemExtImpl)
NEXIL_REGISTER_INTERNAL_CALL(Display, GetRenderingExtImpl)
NEXIL_REGISTER_INTERNAL_CALL(Display, GetRenderingBuffersImpl)
NEXIL_REGISTER_INTERNAL_CALL(Display, SetRenderingResolutionImpl)
NEXIL_REGISTER_INTERNAL_CALL(Display, ActivateDisplayImpl)
} // namespace

void RegisterDisplayBindings()
{
    Register_Display_GetSystemExtImpl();
    Register_Display_GetRenderingExtImpl();
    Register_Display_GetRenderingBuffersImpl();
    Register_Display_SetRenderingResolutionImpl();
    Register_Display_ActivateDisplayImpl();
}

void RecreateManagedDisplayList(const std::vector<void*>& screens)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr || manager->GetCommonClasses().display_RecreateDisplayList == nullptr)
        return;
    MonoArray* handles = CreateScriptingArray(mono_get_intptr_class(), int(screens.size()));
    for (size_t i = 0; i < screens.size(); ++i)
        *static_cast<void**>(GetScriptingArrayElementPtr(handles, int(i), sizeof(void*))) = screens[i];
    ScriptingInvocation invocation(manager->GetCommonClasses().display_RecreateDisplayList);
    invocation.AddArray(handles);
    invocation.InvokeNoException();
}
