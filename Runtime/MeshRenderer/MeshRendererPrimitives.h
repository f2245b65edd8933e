#pragma once

#include "Runtime/objects/PrimitiveServices.h"

// What primitive creation takes of the built-in meshes, the mesh filter and
// the mesh renderer: the filter gets the primitive's mesh (which reaches the
// renderer) and the renderer's first slot the default material. The default
// material's source is left for the player to fill.
PrimitiveServices MeshPrimitiveServices();
