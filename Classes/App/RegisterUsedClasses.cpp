/*
 * Hands the class registry the ID and static callbacks of each listed class through two templates,
 * one for classes with just a registration function and one for those that also have initialize
 * and cleanup functions. Behaviour is registered by a function of its own.
 */
#include "Classes/App/RegisterUsedClasses.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"

namespace
{
template <class T> void RegisterClassStub()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// The plain stub also compiles for a class that has InitializeClass and CleanupClass, but then
// neither is registered, so such a class has to be listed with this template.
template <class T> void RegisterClassStubWithInitialize()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, &T::InitializeClass, nullptr, &T::CleanupClass);
}
} // namespace

// The build's list, in its order; the engine classes not built yet are left out.
void RegisterUsedClasses()
{
    RegisterClassStubWithInitialize<GameObject>();
    RegisterClassStub<Component>();
    RegisterClassStub<LevelGameManager>();
    RegisterClassStub<Transform>();
    RegisterBehaviourClassCallbacks();
    RegisterClassStub<GameManager>();
    RegisterClassStub<EditorExtension>();
    RegisterClassStub<NamedObject>();
    RegisterClassStub<TagManager>();
    RegisterClassStub<DelayedCallManager>();
    RegisterClassStub<MonoManager>();
    RegisterClassStub<NavMeshLayers>();
    RegisterClassStubWithInitialize<NavMeshSettings>();
}
