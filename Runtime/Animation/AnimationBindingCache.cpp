/*
 * Turns the bindings of compiled clips into writable targets, then reads and writes curve values
 * through them. A binding goes by class and custom type to the active flag, a registered custom
 * binding, a script field or a native field. Both field routes flatten a type tree into a table of
 * hashed paths once, then search that table by attribute. The bind type left in the target decides
 * how the free functions at the end reach the value. One shared instance, held in a static
 * pointer, serves the registrar and the global callback between creation and destruction.
 */
#include "Runtime/Animation/AnimationBindingCache.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/class.h>

#include <algorithm>

namespace
{
AnimationBindingCache* s_Cache = nullptr;
constexpr int kNotifyAfterFieldWrites = 16;

void RegisterWithCache(int classID, int customType, IAnimationBinding* binding)
{
    if (s_Cache != nullptr)
        s_Cache->RegisterIAnimationBinding(classID, customType, binding);
}

void DropScriptTables()
{
    if (s_Cache != nullptr)
        s_Cache->ClearScriptTables();
}

// Depth first, parents before children; each node's hash runs on from its
// parent's register with "." between the names (a child of the root feeds
// its name alone).
void CollectProperties(const TypeTree& node, uint32_t parentCRC, bool atRoot, uintptr_t instance,
                       size_t instanceSize, std::vector<AnimatableProperty>& out)
{
    for (const TypeTree& child : node.children)
    {
        // A root child "pos" with a child "x" feeds "pos", then "." and "x", so the leaf's hash
        // covers "pos.x".
        uint32_t crc = atRoot ? parentCRC : UpdateCRC32(parentCRC, ".");
        crc = UpdateCRC32(crc, child.name);
        int32_t offset = -1;
        if (instance != 0)
        {
            // With an instance the tree holds absolute addresses. For an instance at 1000 of size
            // 64, data at 1040 gives offset 40, while data at 2000 lies outside and keeps -1.
            // Testing data >= instance first stops the unsigned subtraction from wrapping.
            const uintptr_t data = reinterpret_cast<uintptr_t>(child.dataPointer);
            if (data >= instance && data - instance < instanceSize)
                offset = int32_t(data - instance);
        }
        else
        {
            offset = child.byteOffset;
        }
        int32_t bindType = 0;
        if (child.type == "float")
            bindType = 5;
        else if (child.type == "bool" || (child.type == "UInt8" && (child.metaFlags & kTreatIntegerValueAsBoolean)))
            bindType = 6;
        // The recursion below runs whether or not the node itself qualifies, so floats inside a
        // struct are found although the struct has no bind type.
        if (offset >= 0 && bindType != 0 && (child.metaFlags & kDontAnimate) == 0)
            out.push_back({crc, offset, bindType});
        CollectProperties(child, crc, false, instance, instanceSize, out);
    }
}

// The caller owns the returned table. A zero instance makes CollectProperties take the tree's own
// byte offsets instead of measuring addresses.
AnimatablePropertyTable* BuildTable(Object& object, const void* scriptClass, uintptr_t instance, size_t instanceSize)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    auto* table = new AnimatablePropertyTable{scriptClass, object.GetClassID(), {}};
    CollectProperties(tree, 0, true, instance, instanceSize, table->properties);
    // LookUp searches with lower_bound, which needs this order.
    std::sort(table->properties.begin(), table->properties.end(),
              [](const AnimatableProperty& a, const AnimatableProperty& b) { return a.attributeHash < b.attributeHash; });
    return table;
}

// The base must be the kind of object the offsets were measured from: the managed instance for
// scripts, the component for native classes. A miss sets bind type 0, so later reads through the
// target give 0 and writes do nothing.
int LookUp(const AnimatablePropertyTable& table, uint32_t attribute, void* base, Object& owner, CurveTarget& target)
{
    const auto found =
        std::lower_bound(table.properties.begin(), table.properties.end(), attribute,
                         [](const AnimatableProperty& property, uint32_t hash) { return property.attributeHash < hash; });
    if (found == table.properties.end() || found->attributeHash != attribute)
    {
        target.bindType = 0;
        return -1;
    }
    target.targetPtr = static_cast<uint8_t*>(base) + found->offset;
    target.bindType = found->bindType;
    target.targetObject = &owner;
    return found->bindType == 5 ? kAnimationFloatValueType : kAnimationBoolValueType;
}

// The first component running the script wins. The exact class test in the loop is what permits
// the static_cast to MonoBehaviour.
MonoBehaviour* FindScriptComponent(GameObject& gameObject, int32_t scriptInstanceID)
{
    Object* script = PPtr<Object>(scriptInstanceID);
    if (script == nullptr || !Object::IsDerivedFromClassID(script->GetCachedClassID(), MonoScript::kClassID))
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || component->GetClassID() != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(component);
        if (behaviour->GetScript().GetInstanceID() == scriptInstanceID)
            return behaviour;
    }
    return nullptr;
}

const RegisterRuntimeInitializeAndCleanup s_CacheRecord(&CreateAnimationBindingCache, &DestroyAnimationBindingCache, 0);
} // namespace

AnimationBindingCache::AnimationBindingCache() : m_ActiveFlagHash(ComputeCRC32("m_IsActive")) {}

// The tables are owned through raw pointers and deleted here; the registered custom bindings are
// not the cache's to delete.
AnimationBindingCache::~AnimationBindingCache()
{
    ClearScriptTables();
    for (AnimatablePropertyTable*& table : m_ClassTables)
    {
        delete table;
        table = nullptr;
    }
}

void AnimationBindingCache::RegisterIAnimationBinding(int classID, int customType, IAnimationBinding* binding)
{
    if (customType < 0 || customType >= kCustomBindingSlots)
    {
        const std::string message =
            FormatString("Custom animation binding type %d of class %d is beyond the binding table.", customType,
                         classID);
        ErrorString(message.c_str());
        return;
    }
    // The list records each accepted call, so a type registered twice appears twice here, while
    // its slot holds the later binding.
    m_Registrations.emplace_back(classID, customType);
    m_CustomBindings[customType] = binding;
}

IAnimationBinding* AnimationBindingCache::GetCustomBinding(int customType) const
{
    return customType >= 0 && customType < kCustomBindingSlots ? m_CustomBindings[customType] : nullptr;
}

// Bound targets hold addresses into objects, not pointers into these tables, so they outlast the
// deletion. The next bind of a script builds its table anew.
void AnimationBindingCache::ClearScriptTables()
{
    for (AnimatablePropertyTable* table : m_ScriptTables)
        delete table;
    m_ScriptTables.clear();
}

const AnimatablePropertyTable* AnimationBindingCache::GetClassTable(int classID) const
{
    return classID >= 0 && classID < kClassTableSlots ? m_ClassTables[classID] : nullptr;
}

int AnimationBindingCache::BindGenericBinding(const GenericBinding& binding, Transform& transform, CurveTarget& target)
{
    if (binding.classID == kAnimatorClassID)
        return kAnimationFloatValueType;
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return -1;
    if (binding.classID == GameObject::kClassID)
    {
        // The active flag of the animated root itself is never bound.
        if (binding.attribute != m_ActiveFlagHash || binding.path == 0)
            return -1;
        // The flag has no address to write; bind type 7 makes the accessors go through the game
        // object's own methods.
        target.targetPtr = nullptr;
        target.bindType = 7;
        target.targetObject = gameObject;
        return kAnimationBoolValueType;
    }
    // Tested before the script and native routes, so a custom type takes precedence on any class
    // that reaches this point.
    if (binding.customType != 0)
        return BindCustom(binding, *gameObject, target);
    if (binding.classID == kMonoBehaviourClassID)
        return BindScriptField(binding, *gameObject, target);
    return BindNativeField(binding, *gameObject, target);
}

int AnimationBindingCache::BindObjectReference(const GenericBinding& binding, Transform& transform,
                                               CurveTarget& target)
{
    GameObject* gameObject = transform.GetGameObject();
    if (binding.customType == 0 || gameObject == nullptr)
        return -1;
    return BindCustom(binding, *gameObject, target);
}

Component* FindBindingComponent(GameObject& gameObject, int classID, int32_t scriptInstanceID)
{
    if (classID == MonoBehaviour::kClassID)
        return FindScriptComponent(gameObject, scriptInstanceID);
    return gameObject.QueryComponentDerived(classID);
}

int AnimationBindingCache::BindCustom(const GenericBinding& binding, GameObject& gameObject, CurveTarget& target)
{
    Component* component = FindBindingComponent(gameObject, binding.classID, binding.script);
    IAnimationBinding* custom = GetCustomBinding(binding.customType);
    if (component == nullptr || custom == nullptr)
        return -1;
    // The binding works on a local target, so a refusal leaves the caller's target as it was,
    // unlike a miss in LookUp, which resets the bind type.
    CurveTarget prepared;
    prepared.bindType = binding.customType;
    prepared.customBinding = custom;
    prepared.targetObject = component;
    const int type = custom->BindValue(*component, binding, prepared);
    if (type == -1)
        return -1;
    target = prepared;
    return type;
}

int AnimationBindingCache::BindScriptField(const GenericBinding& binding, GameObject& gameObject, CurveTarget& target)
{
    MonoBehaviour* behaviour = FindScriptComponent(gameObject, binding.script);
    MonoObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    MonoClass* klass = behaviour != nullptr ? behaviour->GetClass() : nullptr;
    if (instance == nullptr || klass == nullptr)
    {
        target.bindType = 0;
        return -1;
    }
    AnimatablePropertyTable* table = nullptr;
    for (AnimatablePropertyTable* candidate : m_ScriptTables)
        if (candidate->scriptClass == klass)
            table = candidate;
    if (table == nullptr)
    {
        // One layout per class: the offsets of the first instance serve all.
        const size_t size = size_t(mono_class_instance_size(klass));
        // The instance size from mono counts the object header, and so do offsets measured from
        // the instance pointer, so the range test in CollectProperties compares like with like.
        table = BuildTable(*behaviour, klass, reinterpret_cast<uintptr_t>(instance), size);
        m_ScriptTables.push_back(table);
    }
    // The table may stem from another instance of the class; the address is formed from this
    // behaviour's own instance.
    return LookUp(*table, binding.attribute, instance, *behaviour, target);
}

int AnimationBindingCache::BindNativeField(const GenericBinding& binding, GameObject& gameObject, CurveTarget& target)
{
    // A class the table has no slot for has no layout to look up.
    if (binding.classID >= kClassTableSlots)
        return -1;
    Component* component = gameObject.QueryComponentDerived(binding.classID);
    if (component == nullptr)
        return -1;
    // A reference to the slot, so a newly built table is stored in the cache and later binds of
    // this class go straight to the search.
    AnimatablePropertyTable*& table = m_ClassTables[binding.classID];
    if (table == nullptr)
        table = BuildTable(*component, nullptr, 0, 0);
    return LookUp(*table, binding.attribute, component, *component, target);
}

AnimationBindingCache* GetAnimationBindingCache()
{
    return s_Cache;
}

void CreateAnimationBindingCache()
{
    if (s_Cache != nullptr)
        return;
    // The cache must exist before the registrar is installed, because RegisterWithCache drops what
    // arrives while the pointer is null.
    s_Cache = new AnimationBindingCache();
    SetAnimationBindingRegistrar(&RegisterWithCache);
    GlobalCallbacks::Get()[kGlobalCallbackAnimationBindings].Register(&DropScriptTables);
}

void DestroyAnimationBindingCache()
{
    if (s_Cache == nullptr)
        return;
    // Both hooks are removed before the delete, so neither can reach a cache that is being
    // destroyed. Clearing the pointer afterwards lets a later creation start afresh.
    GlobalCallbacks::Get()[kGlobalCallbackAnimationBindings].Unregister(&DropScriptTables);
    SetAnimationBindingRegistrar(nullptr);
    delete s_Cache;
    s_Cache = nullptr;
}

float GetCurveFloatValue(const CurveTarget& target)
{
    switch (target.bindType)
    {
    case 0:
        return 0.0f;
    case 5:
        return *static_cast<const float*>(target.targetPtr);
    case 6:
        return *static_cast<const uint8_t*>(target.targetPtr) != 0 ? 1.0f : 0.0f;
    case 7:
        return static_cast<GameObject*>(target.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    default:
        return target.customBinding != nullptr ? target.customBinding->GetFloatValue(target) : 0.0f;
    }
}

// For bind types 6 and 7, 0.5 and -1 switch on, while 0.0005 switches off; NaN fails both
// comparisons and also counts as off.
void SetCurveFloatValue(const CurveTarget& target, float value)
{
    switch (target.bindType)
    {
    case 0:
        return;
    case 5:
        *static_cast<float*>(target.targetPtr) = value;
        return;
    case 6:
        *static_cast<uint8_t*>(target.targetPtr) = IsCurveValueOn(value) ? 1 : 0;
        return;
    case 7:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsCurveValueOn(value));
        return;
    default:
        if (target.customBinding != nullptr)
            target.customBinding->SetFloatValue(target, value);
        return;
    }
}

int32_t GetCurveObjectValue(const CurveTarget& target)
{
    return target.bindType != 0 && target.customBinding != nullptr ? target.customBinding->GetPPtrValue(target) : 0;
}

void SetCurveObjectValue(const CurveTarget& target, int32_t instanceID)
{
    if (target.bindType != 0 && target.customBinding != nullptr)
        target.customBinding->SetPPtrValue(target, instanceID);
}

// True for the two bind types written as plain memory, where no method of the object runs and it
// learns nothing of the change; NotifyTargetWritten covers that. Active flags and custom targets
// are set through calls.
bool IsDirectMemoryTarget(const CurveTarget& target)
{
    return target.bindType == 5 || target.bindType == 6;
}

void NotifyTargetWritten(Object& object)
{
    object.AwakeAfterLoad(kNotifyAfterFieldWrites);
}

