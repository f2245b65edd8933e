#include "Classes/App/PlayerGUIModule.h"

#include "Runtime/Fonts/TextMesh.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"

void RegisterGUIClasses()
{
    GUILayer::ClassRegistrationStub();
    GUITexture::ClassRegistrationStub();
    GUIText::ClassRegistrationStub();
}

void InstallGUIModule()
{
    InstallTextMeshFontHooks();
}

void UninstallGUIModule()
{
    UninstallTextMeshFontHooks();
}
