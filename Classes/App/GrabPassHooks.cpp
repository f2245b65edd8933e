/*
 * Points five entries of the caller's hook table at the grab-pass functions and leaves the table's
 * other entries as they were.
 */
#include "Classes/App/GrabPassHooks.h"

#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/RenderTextureGrab.h"

void AddGrabPassHooks(Prismal::ShaderRuntimeHooks& runtime)
{
    runtime.hasCurrentCamera = &GrabPassHasCurrentCamera;
    runtime.takeGrabTexture = &TakeGrabPassTexture;
    runtime.giveBackGrabTexture = &GiveBackGrabPassTexture;
    runtime.grabPixels = &GrabPassPixels;
    runtime.bindGrabTexture = &BindGrabPassTexture;
}
