#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/graphics/shaderruntime/ShaderProgram.h"

#include <string>

namespace Prismal
{
class IntShader;

// What the shader runtime takes from later subsystems: the shader keywords
// that are on (textures, images and materials), the render settings' fog
// mode (the rendering pipeline), the error shader with its usage list and the
// grab passes, in the table the player links the runtime with at start-up.
// An entry left null has the behaviour stated with it.
struct ShaderRuntimeHooks
{
    // The global keyword set. Null: no keyword is on.
    ShaderKeywordSet (*getEnabledKeywords)() = nullptr;
    // The render settings' fog mode when fog is on, else 0. Null: 0.
    int (*getGlobalFogMode)() = nullptr;
    // The programs of the first pass of the error shader's active subshader,
    // indexed by program type (null slots allowed). Null, or false: there is
    // no error shader and the pass draws with no programs.
    bool (*getErrorShaderPrograms)(Program* programs[6]) = nullptr;
    // Notes that the object (its instance ID, 0 without one) drew with the
    // error shader. Null: nothing is noted.
    void (*recordErrorShaderUse)(int instanceID) = nullptr;

    // The runtime shader of the named shader: from the shader asset's list
    // (an opaque pointer handed through) when useList is set, else by the
    // global name lookup. Null, or a null answer: no such shader.
    const IntShader* (*findShaderByName)(const std::string& name, void* shaderList, bool useList) = nullptr;

    // Grab passes (the rendering pipeline and the render-texture pool). Null
    // hasCurrentCamera, or false: no camera renders and grab passes do nothing.
    bool (*hasCurrentCamera)() = nullptr;
    // A temporary texture of the grab size from the pool; giveBack returns it.
    void* (*takeGrabTexture)() = nullptr;
    void (*giveBackGrabTexture)(void* texture) = nullptr;
    // Copies the camera's target rectangle into the texture.
    void (*grabPixels)(void* texture) = nullptr;
    // Makes the texture the global texture of the name, bilinear, with the
    // screen-projection texture matrix.
    void (*bindGrabTexture)(void* texture, int nameID) = nullptr;
};

// The shader runtime's link to them (ServiceLink.h); main thread only.
using ShaderRuntimeLink = ServiceLink<ShaderRuntimeHooks>;

inline const ShaderRuntimeHooks& GetShaderRuntimeHooks()
{
    return ShaderRuntimeLink::Current();
}

ShaderKeywordSet GetEnabledShaderKeywords();
int GetGlobalFogMode();
const IntShader* FindShaderByName(const std::string& name, void* shaderList, bool useList);
}
