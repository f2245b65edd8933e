/*
 * Hooks a script's image callback into its camera's render loop. Adding builds an ImageFilter from
 * the behaviour, a shared static callback and two flags read from the method's attributes;
 * removing looks the entry up by the same behaviour and callback pair.
 */
#include "Runtime/Mono/ImageFilterScripting.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/graphics/textures/RenderTexture.h"

namespace
{
void CallOnRenderImage(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination)
{
    // The unchecked downcast holds because AddScriptImageFilter pairs this callback only with a
    // MonoBehaviour.
    static_cast<MonoBehaviour&>(behaviour).RenderImageCallback(source, destination);
}

// An attribute class the engine assembly may lack: then no method carries it.
bool HasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attribute)
{
    return method != nullptr && attribute != nullptr && MethodHasAttribute(method, attribute);
}

} // namespace

void AddScriptImageFilter(MonoBehaviour& behaviour, Component& camera)
{
    ScriptingMethodHandle* handle = behaviour.GetMethod(kOnRenderImage);
    // A null method makes both attribute tests below false; the filter is still added.
    const ScriptingMethodPtr method = handle != nullptr ? handle->method : nullptr;
    const MonoManager* manager = GetMonoManagerPtr();
    ImageFilter filter;
    filter.behaviour = &behaviour;
    filter.callback = &CallOnRenderImage;
    if (manager != nullptr)
    {
        const EngineScriptingTypes& classes = manager->GetCommonClasses();
        filter.transformsToLDR = HasAttribute(method, classes.imageEffectTransformsToLDR);
        filter.opaque = HasAttribute(method, classes.imageEffectOpaque);
    }
    // Unchecked cast: the caller must pass a component that is a Camera.
    static_cast<Camera&>(camera).GetRenderLoop().imageFilters.AddImageFilter(filter);
}

void RemoveScriptImageFilter(MonoBehaviour& behaviour, Component& camera)
{
    // With a null filter list there is nothing to remove.
    if (ImageFilters* filters = static_cast<Camera&>(camera).GetImageFilters())
        filters->RemoveImageFilter(&behaviour, &CallOnRenderImage);
}
