#pragma once

// Connects primitive creation to the built-in meshes, the mesh filter and
// the mesh renderer: the filter gets the primitive's mesh (which reaches the
// renderer) and the renderer's first slot the default material. Main thread,
// at start-up; the material source stays as the player set it.
void InstallMeshPrimitiveServices();
void UninstallMeshPrimitiveServices();
