#pragma once

#include "Runtime/ShaderLanguage/TexEnvTextureInfo.h"
#include "Runtime/foundation/startup/ServiceLink.h"

class Texture;
class Material;
struct BuiltinShaderParamValues;

namespace Prismal
{
class TexEnv;
}

// What later subsystems give the shader language: the textures and materials
// (textures, images and materials) and the shader keyword table, in the table
// the player links the shader language with at start-up. An entry left null
// has the behaviour stated with it.
struct ShaderLanguageHooks
{
    // The texture's device handle, dimension, size, texel size, UV scale and mip
    // bias. Null: every texture describes itself as TexEnvTextureInfo's defaults.
    void (*describeTexture)(const Texture* texture, TexEnvTextureInfo& info) = nullptr;
    // The texture's list of environments that use it: add sets the environment's
    // texture and user index (TexEnv::SetTextureUser) and appends it; remove
    // takes it out of the list and clears both. Null: the environment records the
    // texture itself, with no list kept.
    void (*addTexEnvUser)(Texture* texture, Prismal::TexEnv* texEnv) = nullptr;
    void (*removeTexEnvUser)(Texture* texture, Prismal::TexEnv* texEnv) = nullptr;
    // Raises the material's properties-changed flag. Null: nothing is raised.
    void (*markMaterialPropertiesChanged)(Material* material) = nullptr;

    // The keyword table: the index (0 to 63) of a keyword name, 64 when the
    // table is full; and its shutdown. Null: every name answers 64 (no keyword
    // bit is set) and there is nothing to shut down.
    int (*getKeywordIndex)(const char* name) = nullptr;
    void (*cleanupKeywords)() = nullptr;
};

// The shader language's link to them (ServiceLink.h); main thread only.
using ShaderLanguageLink = ServiceLink<ShaderLanguageHooks>;

inline const ShaderLanguageHooks& GetShaderLanguageHooks()
{
    return ShaderLanguageLink::Current();
}

// The texture's description through the hook (the defaults without one or without a texture).
TexEnvTextureInfo DescribeTexture(const Texture* texture);

// The active graphics device's built-in value block, which the device names
// when it becomes the active one (null when none is): property sheets resolve
// built-in IDs against it. Main thread only.
void SetActiveBuiltinShaderParamValues(BuiltinShaderParamValues* values);
// The active device's block, or, without a device, a block kept by the shader
// language, so that values resolve before a device exists.
BuiltinShaderParamValues& GetBuiltinShaderParamValues();

// The keyword index through the hook, 64 without one.
constexpr int kShaderKeywordNone = 64;
int GetShaderKeywordIndex(const char* name);
