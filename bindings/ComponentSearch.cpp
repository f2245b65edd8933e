/*
 * Turns a managed type into a search key and runs that key over the components of one or more game
 * objects. A type object is first resolved to its class, then classified as an engine class ID or
 * a script class. The single and the collecting search both put each component through the same
 * match test, so they agree on what counts as a match. Collected components can then be wrapped
 * into a managed array. Nothing is kept between calls.
 */
#include "bindings/ComponentSearch.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

namespace
{
// These IDs must stay equal to the ones the engine classes carry, since they are compared with the
// IDs game objects report.
constexpr int kAnimationClassID = 111;
constexpr int kCameraClassID = 20;

bool MatchesOnlyExactly(int classID)
{
    return classID == Transform::kClassID || classID == kAnimationClassID || classID == kCameraClassID;
}

void CollectOnObject(GameObject& gameObject, const ComponentSearchType& type, bool includeInactive,
                     std::vector<Component*>& out)
{
    // Tested per object, so an inactive object is skipped without ending the search around it.
    if (!includeInactive && !gameObject.IsActive())
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr &&
            ComponentMatchesSearchType(*component, gameObject.GetComponentClassIDAtIndex(i), type))
            out.push_back(component);
    }
}

void CollectInChildren(Transform& transform, const ComponentSearchType& type, bool includeInactive,
                       std::vector<Component*>& out)
{
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        // A child without a game object is passed over together with everything below it.
        if (child == nullptr || child->GetGameObject() == nullptr)
            continue;
        // The child's own matches go in before its descendants', which gives the depth-first
        // order. The recursion runs even when the child added nothing.
        CollectOnObject(*child->GetGameObject(), type, includeInactive, out);
        CollectInChildren(*child, type, includeInactive, out);
    }
}
} // namespace

ScriptingClassPtr ScriptingTypeObjectToClass(MonoObject* type)
{
    if (type == nullptr)
        return nullptr;
    MonoType* monoType = mono_reflection_type_get_type(reinterpret_cast<MonoReflectionType*>(type));
    return monoType != nullptr ? mono_class_from_mono_type(monoType) : nullptr;
}

ComponentSearchType ClassifyComponentSearchType(ScriptingClassPtr klass)
{
    ComponentSearchType type;
    // The untouched default, ID -1 and no script class, is the invalid key, and it matches no
    // component.
    if (klass == nullptr)
        return type;
    type.classID = GetClassIDForRegisteredClass(klass);
    // Exactly one of the two fields is set for a non-null class: a negative ID means the class is
    // not registered, so it is kept as a script class.
    if (type.classID < 0)
        type.scriptClass = klass;
    return type;
}

bool ComponentMatchesSearchType(Component& component, int componentClassID, const ComponentSearchType& type)
{
    if (type.classID >= 0)
    {
        // For these classes a plain ID comparison replaces the hierarchy test: a search for 20
        // accepts a component with ID 20 and nothing else.
        if (MatchesOnlyExactly(type.classID))
            return componentClassID == type.classID;
        return Object::IsDerivedFromClassID(componentClassID, type.classID);
    }
    if (type.scriptClass == nullptr || componentClassID != MonoBehaviour::kClassID)
        return false;
    // The ID check above is what makes this downcast valid. A behaviour whose script class is null
    // never matches.
    ScriptingClassPtr scriptClass = static_cast<MonoBehaviour&>(component).GetClass();
    return scriptClass != nullptr && ScriptingClassIsSubclassOf(scriptClass, type.scriptClass);
}

Component* FindComponentBySearchType(GameObject& gameObject, const ComponentSearchType& type)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr &&
            ComponentMatchesSearchType(*component, gameObject.GetComponentClassIDAtIndex(i), type))
            return component;
    }
    return nullptr;
}

void CollectComponentsBySearchType(GameObject& gameObject, const ComponentSearchType& type, bool recursive,
                                   bool includeInactive, bool searchParents, std::vector<Component*>& out)
{
    // The starting object always comes first in the output. Results are appended, so anything
    // already in the vector stays in front.
    CollectOnObject(gameObject, type, includeInactive, out);
    if (!recursive)
        return;
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr)
        return;
    // The direction matters only once recursive is set; a call with searchParents alone has
    // already returned.
    if (!searchParents)
    {
        CollectInChildren(*transform, type, includeInactive, out);
        return;
    }
    // An ancestor that is inactive or has no game object adds nothing, but the walk continues to
    // the root.
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
        if (GameObject* parentObject = parent->GetGameObject())
            CollectOnObject(*parentObject, type, includeInactive, out);
}

MonoArray* CreateComponentWrapperArray(ScriptingClassPtr elementClass, const std::vector<Component*>& components)
{
    // An empty vector gives an array of length zero, not null. The store below does not check
    // element types, so elementClass must suit every wrapper.
    MonoArray* array = mono_array_new(mono_domain_get(), elementClass, components.size());
    for (size_t i = 0; i < components.size(); ++i)
        mono_array_setref(array, i, GetScriptingWrapper(components[i]));
    return array;
}
