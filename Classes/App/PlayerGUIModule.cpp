#include "Classes/App/PlayerGUIModule.h"

#include "Runtime/Fonts/TextMesh.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/Rendering/Camera.h"

void RegisterGUIClasses()
{
    GUILayer::ClassRegistrationStub();
    GUITexture::ClassRegistrationStub();
    GUIText::ClassRegistrationStub();
}

void InstallGUIModule()
{
    InstallTextMeshFontHooks();
    InstallGUIScriptHooks();
    // Each camera draws its GUI layer after its scene.
    SetCameraGUILayerHook(&RenderGUILayerOfCamera);
    InstallGUIPlayerLoopSteps(GetPlayerLoopSubsystems());
    EngineLifecycleHooks lifecycle = GetEngineLifecycleHooks();
    InstallGUIManagerLifecycle(lifecycle);
    SetEngineLifecycleHooks(lifecycle);
}

void UninstallGUIModule()
{
    UninstallTextMeshFontHooks();
    UninstallGUIScriptHooks();
    SetCameraGUILayerHook(nullptr);
}

void RepaintGUIForScreenshot()
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->DispatchRepaint();
}
