#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/Transform.h"

// Small classes registered under the IDs, names and bases of the engine classes
// that later subsystems provide, so the registry, dispatch and transfers can be
// tested before those classes exist. They hold no state of their own.
#define NEXIL_STAND_IN_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                       \
    class ClassName : public BaseName                                                                                  \
    {                                                                                                                  \
        NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
    public:                                                                                                            \
        ClassName(MemoryLabel label, ObjectCreationMode mode) : BaseName(label, mode) {}                               \
    };

// Script behaviours wake in their own bucket after a load, in their execution
// order, as the engine's class does.
class MonoBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114, false)
public:
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kScriptQueue;
    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};

// The colliders exist in the physics library, the mesh in the mesh library,
// the textures in the textures library and the camera and the renderers in
// the rendering library: programs that link them register the real ones, so
// these stand-ins keep names of their own.
namespace standin
{
NEXIL_STAND_IN_CLASS(Renderer, Component, 25, true)
NEXIL_STAND_IN_CLASS(MeshRenderer, Renderer, 23, false)
NEXIL_STAND_IN_CLASS(SkinnedMeshRenderer, Renderer, 137, false)
NEXIL_STAND_IN_CLASS(Texture, NamedObject, 27, true)
NEXIL_STAND_IN_CLASS(Texture2D, Texture, 28, false)
NEXIL_STAND_IN_CLASS(Camera, Behaviour, 20, false)
NEXIL_STAND_IN_CLASS(Mesh, NamedObject, 43, false)
NEXIL_STAND_IN_CLASS(Collider, Component, 56, true)
NEXIL_STAND_IN_CLASS(MeshCollider, Collider, 64, false)
NEXIL_STAND_IN_CLASS(BoxCollider, Collider, 65, false)
} // namespace standin
using standin::BoxCollider;
using standin::Camera;
using standin::Collider;
using standin::Mesh;
using standin::MeshCollider;
using standin::MeshRenderer;
using standin::Renderer;
using standin::SkinnedMeshRenderer;
using standin::Texture;
using standin::Texture2D;
NEXIL_STAND_IN_CLASS(Joint2D, Behaviour, 230, true)

#undef NEXIL_STAND_IN_CLASS

#include "tests/support/StandInRegistration.h"
