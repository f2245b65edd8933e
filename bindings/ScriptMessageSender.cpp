/*
 * Calls a named script method on one game object, on its chain of ancestors or on its whole
 * subtree. The two wider forms work out whom to reach as instance IDs and hand each object to
 * SendScriptMessage, which alone checks that it is active and calls its behaviours. Because a
 * called script may destroy objects, each ID is looked up again right before use, and one that no
 * longer resolves is skipped.
 */
#include "bindings/ScriptMessageSender.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <vector>

namespace
{
bool IsAlive(int32_t instanceID)
{
    return Object::FindLoadedObject(instanceID) != nullptr;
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

bool SendScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* value)
{
    if (!gameObject.IsActive())
        return false;
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    std::vector<int32_t> behaviourIDs;
    // The list is complete before the first call, so a behaviour that a script adds during
    // delivery does not get this message.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == MonoBehaviour::kClassID)
            if (Component* component = gameObject.GetComponentAtIndex(i))
                behaviourIDs.push_back(component->GetInstanceID());
    for (int32_t behaviourID : behaviourIDs)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(Object::FindLoadedObject(behaviourID));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodHandle* method = behaviour->FindScriptMethod(methodName);
        if (method == nullptr)
            continue;
        received = true;
        behaviour->CallMethodOrCoroutine(method, value);
        // The reference may dangle after the call, so survival is tested through the ID saved
        // earlier.
        if (!IsAlive(gameObjectID))
            break;
    }
    return received;
}

void SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, MonoObject* value)
{
    std::vector<int32_t> chain;
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
        if (GameObject* owner = transform->GetGameObject())
            chain.push_back(owner->GetInstanceID());
    // The chain is already fixed here: a script that reparents an object does not change who
    // receives.
    for (int32_t id : chain)
        if (auto* receiver = static_cast<GameObject*>(Object::FindLoadedObject(id)))
            SendScriptMessage(*receiver, methodName, value);
}

void BroadcastScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* value)
{
    const int32_t id = gameObject.GetInstanceID();
    SendScriptMessage(gameObject, methodName, value);
    auto* self = static_cast<GameObject*>(Object::FindLoadedObject(id));
    if (self == nullptr)
        return;
    // Children are gathered after this object's own scripts ran, so those they added or removed
    // are accounted for. An inactive object receives nothing, yet its children are still visited.
    std::vector<int32_t> children;
    CollectChildIDs(*self, children);
    for (int32_t childID : children)
        if (auto* child = static_cast<GameObject*>(Object::FindLoadedObject(childID)))
            BroadcastScriptMessage(*child, methodName, value);
}
