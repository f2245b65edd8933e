#include "tests/support/StandInClasses.h"

#include "tests/support/SerializationTestObject.h"

template <class T> static void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

void RegisterStandInClassCallbacks()
{
    RegisterStandInClassCallbacksWithoutColliders();
    RegisterCallbacksOf<Collider>();
    RegisterCallbacksOf<MeshCollider>();
    RegisterCallbacksOf<BoxCollider>();
}

void RegisterStandInClassCallbacksWithoutColliders()
{
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    RegisterCallbacksOf<Component>();
    RegisterCallbacksOf<Transform>();
    RegisterBehaviourClassCallbacks();
    RegisterCallbacksOf<EditorExtension>();
    RegisterCallbacksOf<Camera>();
    RegisterCallbacksOf<MeshRenderer>();
    RegisterCallbacksOf<Renderer>();
    RegisterCallbacksOf<Texture>();
    RegisterCallbacksOf<Texture2D>();
    RegisterCallbacksOf<Mesh>();
    RegisterCallbacksOf<MonoBehaviour>();
    RegisterCallbacksOf<NamedObject>();
    RegisterCallbacksOf<SkinnedMeshRenderer>();
    RegisterCallbacksOf<Joint2D>();
    RegisterCallbacksOf<SerializationTestObject>();
}
