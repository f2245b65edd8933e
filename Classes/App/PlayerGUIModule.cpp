#include "Classes/App/PlayerGUIModule.h"

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Canvas/UIRenderer.h"
#include "Runtime/Fonts/TextMesh.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Text/TextMeshGenerator.h"

void RegisterGUIClasses()
{
    GUILayer::ClassRegistrationStub();
    GUITexture::ClassRegistrationStub();
    GUIText::ClassRegistrationStub();
    // The canvas UI: its class starts make the canvas manager, fill the
    // player loop's layout, camera and overlay slots and tell the scene's
    // parent changes to the rect transforms.
    UIRenderer::ClassRegistrationStub();
    RectTransform::ClassRegistrationStub();
    Canvas::ClassRegistrationStub();
}

void InstallGUIModule()
{
    // Text meshes: GUI text, text meshes and styles lay their texts out
    // through the cache, which drops what went unused, and is emptied when a
    // font texture is rebuilt, at a level switch and at shut-down.
    InstallTextMeshGenerator();
    // The GUI manager runs, routes and draws the scripts' GUI windows.
    // Each camera draws its GUI layer after its scene.
    SetCameraGUILayerHook(&RenderGUILayerOfCamera);
}

void AddGUILifecycle(EngineLifecycleHooks& lifecycle)
{
    AddGUIManagerLifecycle(lifecycle);
    lifecycle.flushTextMeshCache = &FlushTextMeshCache;
}

void UninstallGUIModule()
{
    ForgetGUIStyleTextMaterial();
    UninstallTextMeshGenerator();
    SetCameraGUILayerHook(nullptr);
}

void RepaintGUIForScreenshot()
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->DispatchRepaint();
}

namespace
{
// An unknown type is no event, which the queue does not store.
int GUIEventTypeOf(int touchType)
{
    switch (touchType)
    {
    case kTouchMouseDown:
        return kGUIMouseDown;
    case kTouchMouseUp:
        return kGUIMouseUp;
    case kTouchMouseMove:
        return kGUIMouseMove;
    case kTouchMouseDrag:
        return kGUIMouseDrag;
    default:
        return InputEvent::kNewEventType;
    }
}
} // namespace

void QueueTouchMouseEvent(const TouchMouseEvent& touch)
{
    InputEvent event;
    event.type = GUIEventTypeOf(touch.type);
    event.button = touch.button;
    event.mousePosition = Vector2f(touch.position[0], touch.position[1]);
    event.mouseDelta = Vector2f(touch.delta[0], touch.delta[1]);
    event.pressure = touch.pressure;
    event.clickCount = touch.clickCount;
    GetInputEventQueue().Push(event);
}
