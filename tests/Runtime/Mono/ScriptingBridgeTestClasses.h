/*
 * Hands Object the per-class callbacks of the object-model classes and of MonoManager, through one
 * inline function that several source files can include without duplicate definitions.
 */
#pragma once

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"

// The classes the scripting bridge's tests and benchmarks create: the object
// model's and the script manager, without the player's own list (which the
// application registers). Once, before Object::RegisterAllClasses.
inline void RegisterScriptingBridgeTestClasses()
{
    // Of the calls written out here, this is the one that passes more than RegisterClass:
    // GameObject also supplies an initialize and a cleanup callback. The others pass null in those
    // places.
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(LevelGameManager::kClassID, &LevelGameManager::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    // Behaviour goes through its own function, so its callbacks aren't named in this list.
    RegisterBehaviourClassCallbacks();
    Object::RegisterClassCallbacks(GameManager::kClassID, &GameManager::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr, nullptr,
                                   nullptr);
    // Each ID is paired with its callback by hand. A new class needs its own kClassID beside its
    // own RegisterClass, since a mixed pair would still compile.
    Object::RegisterClassCallbacks(MonoManager::kClassID, &MonoManager::RegisterClass, nullptr, nullptr, nullptr);
}
