#pragma once

// Connects the shader language and the shader runtime to the shader and
// material classes: keyword indices and the global keyword set, the error
// shader's programs and the record of shaders that needed them, and shader
// lookup by name. Entries that other classes own are left as they are. Main
// thread, at start-up (or in tests).
void InstallShaderAndMaterialHooks();
// Fills the shaders' slot of the GPU-resource reload's table (the application
// builds the table): every shader parsed again.
struct GpuResourceReloadHooks;
void AddShaderReloads(GpuResourceReloadHooks& reload);
