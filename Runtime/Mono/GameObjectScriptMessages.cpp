/*
 * Delivers a named message to the script behaviours on one game object, on it and its ancestors,
 * or on it and its descendants. All three routes end in SendScriptMessage, which calls the
 * matching method on each behaviour. Since a called script can destroy objects, the code carries
 * instance IDs across calls and looks each object up again before touching it.
 */
#include "Runtime/Mono/GameObjectScriptMessages.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <vector>

namespace
{
// Gives null when the ID no longer names a loaded object, or names one that is not a game object.
GameObject* FindGameObject(int32_t instanceID)
{
    return dynamic_cast<GameObject*>(Object::FindLoadedObject(instanceID));
}

// Instance IDs, not pointers: a script call may destroy any of them.
void CollectChildIDs(GameObject& gameObject, std::vector<int32_t>& out)
{
    Transform* transform = gameObject.GetTransform();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildCount(); ++i)
        if (Transform* child = transform->GetChild(i); child != nullptr && child->GetGameObject() != nullptr)
            out.push_back(child->GetGameObject()->GetInstanceID());
}
} // namespace

bool SendScriptMessage(GameObject& target, const ScriptMethodName& methodName, MonoObject* argument)
{
    // Skips only this object's own behaviours; the upward and broadcast routes still go on to the
    // others.
    if (!target.IsActive())
        return false;
    const int32_t gameObjectID = target.GetInstanceID();
    GameObject* gameObject = &target;
    bool received = false;
    // The list may change under the calls: its length is read again every step.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        // The exact class ID is what makes the static_cast below valid.
        if (gameObject->GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodHandle* method = behaviour->FindScriptMethod(methodName);
        if (method == nullptr)
            continue;
        behaviour->CallMethodOrCoroutine(method, argument);
        received = true;
        // The old pointer may dangle after the call, so the loop condition must use a fresh one.
        gameObject = FindGameObject(gameObjectID);
        if (gameObject == nullptr)
            break;
    }
    return received;
}

bool SendScriptMessageUpwards(GameObject& gameObject, const ScriptMethodName& methodName, MonoObject* argument)
{
    // The whole chain is recorded before the first call, so a script that reparents an object does
    // not change who is visited.
    std::vector<int32_t> chain;
    chain.push_back(gameObject.GetInstanceID());
    if (Transform* transform = gameObject.GetTransform())
        for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
            if (GameObject* owner = parent->GetGameObject())
                chain.push_back(owner->GetInstanceID());
    bool received = false;
    for (int32_t id : chain)
        if (GameObject* receiver = FindGameObject(id))
            received |= SendScriptMessage(*receiver, methodName, argument);
    return received;
}

bool BroadcastScriptMessage(GameObject& gameObject, const ScriptMethodName& methodName, MonoObject* argument)
{
    const int32_t id = gameObject.GetInstanceID();
    bool received = SendScriptMessage(gameObject, methodName, argument);
    GameObject* self = FindGameObject(id);
    if (self == nullptr)
        return received;
    // Collected after the object's own message, so children its scripts have just added are
    // included.
    std::vector<int32_t> children;
    CollectChildIDs(*self, children);
    for (int32_t childID : children)
        if (GameObject* child = FindGameObject(childID))
            received |= BroadcastScriptMessage(*child, methodName, argument);
    return received;
}

bool SendScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    // The null test comes first, so no ScriptMethodName is built from a null name.
    return methodName != nullptr && SendScriptMessage(gameObject, ScriptMethodName(methodName), argument);
}

bool SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    return methodName != nullptr && SendScriptMessageUpwards(gameObject, ScriptMethodName(methodName), argument);
}

bool BroadcastScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    return methodName != nullptr && BroadcastScriptMessage(gameObject, ScriptMethodName(methodName), argument);
}
