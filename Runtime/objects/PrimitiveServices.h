#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstdint>

class Component;
class Object;

// What primitive creation needs of the subsystems above the object model: the
// built-in resources, the mesh filter, the renderer and the default material.
// References travel as instance IDs (0 is the empty reference). Every entry may
// be null until its subsystem installs it; its step is then skipped, so the
// game object and its components are still created.
struct PrimitiveServices
{
    // The built-in resource of the class with that file name; null when there is none.
    Object* (*getBuiltinResource)(int classID, const char* fileName) = nullptr;
    // Stores the mesh in the mesh filter (which passes it on to a mesh renderer
    // of the same game object).
    void (*setSharedMesh)(Component& meshFilter, int32_t meshInstanceID) = nullptr;
    // The default material, made on first use and kept; null when it cannot be made.
    Object* (*getDefaultDiffuseMaterial)() = nullptr;
    // Stores the material in the slot of the renderer's material array.
    void (*setMaterial)(Component& renderer, int32_t materialInstanceID, int slot) = nullptr;
};

// Primitive creation's link to it (ServiceLink.h), made by the player's
// modules; tests make their own. Main thread only.
using PrimitiveLink = ServiceLink<PrimitiveServices>;
