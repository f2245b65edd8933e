#pragma once

#include "Runtime/ShaderLanguage/TexEnvTextureInfo.h"

class Texture;
class Material;
struct BuiltinShaderParamValues;

namespace Prismal
{
class TexEnv;
}

// What later subsystems give the shader language: the textures and materials
// (textures, images and materials), the graphics device's built-in values and
// the shader keyword table. Every entry may be null until its subsystem installs
// it; the null behaviour is stated per entry.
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

    // The active device's built-in value block. Null (or a null answer): a block
    // kept by the shader language, so values resolve before a device exists.
    // Install it before any property sheet takes pointers into the block.
    BuiltinShaderParamValues* (*getBuiltinValues)() = nullptr;

    // The keyword table: the index (0 to 63) of a keyword name, 64 when the
    // table is full; and its shutdown. Null: every name answers 64 (no keyword
    // bit is set) and there is nothing to shut down.
    int (*getKeywordIndex)(const char* name) = nullptr;
    void (*cleanupKeywords)() = nullptr;
};

// Main thread only, at start-up (or in tests); returns the previous table.
ShaderLanguageHooks SetShaderLanguageHooks(const ShaderLanguageHooks& hooks);
const ShaderLanguageHooks& GetShaderLanguageHooks();

// The texture's description through the hook (the defaults without one or without a texture).
TexEnvTextureInfo DescribeTexture(const Texture* texture);

// The block getBuiltinValues answers, or the shader language's own.
BuiltinShaderParamValues& GetBuiltinShaderParamValues();

// The keyword index through the hook, 64 without one.
constexpr int kShaderKeywordNone = 64;
int GetShaderKeywordIndex(const char* name);
