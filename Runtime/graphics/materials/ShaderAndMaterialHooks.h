#pragma once

// Connects the shader language, the shader runtime and the GPU-resource reload
// to the shader and material classes: keyword indices and the global keyword
// set, the error shader's programs and the record of shaders that needed them,
// shader lookup by name, and the reload of every shader. Entries that other
// classes own are left as they are. Main thread, at start-up (or in tests).
void InstallShaderAndMaterialHooks();
