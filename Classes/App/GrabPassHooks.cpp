#include "Classes/App/GrabPassHooks.h"

#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/RenderTextureGrab.h"

void InstallGrabPassHooks()
{
    Prismal::ShaderRuntimeHooks hooks = Prismal::GetShaderRuntimeHooks();
    hooks.hasCurrentCamera = &GrabPassHasCurrentCamera;
    hooks.takeGrabTexture = &TakeGrabPassTexture;
    hooks.giveBackGrabTexture = &GiveBackGrabPassTexture;
    hooks.grabPixels = &GrabPassPixels;
    hooks.bindGrabTexture = &BindGrabPassTexture;
    Prismal::SetShaderRuntimeHooks(hooks);
}

void UninstallGrabPassHooks()
{
    Prismal::ShaderRuntimeHooks hooks = Prismal::GetShaderRuntimeHooks();
    hooks.hasCurrentCamera = nullptr;
    hooks.takeGrabTexture = nullptr;
    hooks.giveBackGrabTexture = nullptr;
    hooks.grabPixels = nullptr;
    hooks.bindGrabTexture = nullptr;
    Prismal::SetShaderRuntimeHooks(hooks);
}
