#pragma once

#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"

// Fills the shader and material classes' entries of the shader language's and
// the shader runtime's tables (the application builds the tables): keyword
// indices and the global keyword set, the error shader's programs and the
// record of shaders that needed them, and shader lookup by name. Entries that
// other classes own are left as they are.
void AddShaderAndMaterialHooks(ShaderLanguageHooks& language, Prismal::ShaderRuntimeHooks& runtime);

// For a host of textures and materials that is not the player (tests, tools,
// benchmarks): links the shader language with the textures' and the
// materials' entries and the shader runtime with the materials' for its life;
// the player's own tables add the render settings' fog and the grab passes.
// Main thread.
class ShaderAndMaterialLinks
{
public:
    ShaderAndMaterialLinks();

private:
    ShaderLanguageLink m_Language;
    Prismal::ShaderRuntimeLink m_Runtime;
};

// Fills the shaders' slot of the GPU-resource reload's table (the application
// builds the table): every shader parsed again.
struct GpuResourceReloadHooks;
void AddShaderReloads(GpuResourceReloadHooks& reload);
