#include "tests/support/StandInClasses.h"

#include "tests/support/SerializationTestObject.h"

#include <algorithm>

namespace
{
// The class IDs RegisterStandInClassCallbacksExcept leaves out while it runs.
const std::initializer_list<int>* s_RealClassIDs = nullptr;
} // namespace

template <class T> static void RegisterCallbacksOf()
{
    // Null means no filter. With the list {56}, Collider is skipped while MeshCollider (64) and
    // BoxCollider (65) are still entered.
    if (s_RealClassIDs != nullptr &&
        std::find(s_RealClassIDs->begin(), s_RealClassIDs->end(), T::kClassID) != s_RealClassIDs->end())
        return;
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

void RegisterStandInClassCallbacksExcept(std::initializer_list<int> realClassIDs)
{
    // The pointer refers to the parameter, which ends with this call, so it is set back to null
    // before returning.
    s_RealClassIDs = &realClassIDs;
    RegisterStandInClassCallbacks();
    s_RealClassIDs = nullptr;
}
