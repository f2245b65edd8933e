/*
 * Turns a curve's names (transform path, class, attribute) into something a float can be written
 * through, and does the writing. Binding finds the object below the root, then resolves the
 * attribute to a raw address and a packed bind type. SetLegacyCurveValue later unpacks that same
 * bind type, so the two sides must agree on its bit layout. NotifyLegacyTargetWritten follows a
 * write to a plain field. One shared binder, made and destroyed through the start-up registration,
 * keeps the class layouts that field lookups reuse.
 */
#include "Runtime/Animation/AnimationBinder.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFlags.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"

#include <mono/metadata/class.h>

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace
{
AnimationBinder* s_Binder = nullptr;
constexpr int kLegacyNotifyMode = 16;
constexpr int kGameObjectClass = 1;
constexpr int kTransformClass = 4;
// A bind type splits its 32 bits in three: kind in the low 4, property name ID in the next 24,
// component in the top 4. This mask keeps an ID from running into the component.
constexpr uint32_t kPropertyIDMask = 0xFFFFFF;
constexpr int kPropertyShift = 4;
constexpr int kComponentShift = 28;

// Where a key's target lives below the root: the transform, then the object
// of the key's class on its game object.
Object* TargetObjectOf(const LegacyCurveKey& key, Transform& root, Transform*& transform)
{
    // An empty path means the root itself. The transform is handed back even when the object
    // lookup below fails.
    transform = key.path[0] == '\0' ? &root : root.Find(key.path);
    if (transform == nullptr)
        return nullptr;
    GameObject* gameObject = transform->GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    const int scriptID = key.script != nullptr ? key.script->GetInstanceID() : 0;
    switch (key.classID)
    {
    // A material key yields the renderer, because the material is picked by index only when a
    // value is written.
    case kMaterialClassID:
        return FindBindingComponent(*gameObject, kRendererClassID, 0);
    case kGameObjectClass:
        return gameObject;
    default:
        return FindBindingComponent(*gameObject, key.classID, scriptID);
    }
}

// "[index]." before the property, then ".r" to ".a", ".x" to ".w", ".offset.x",
// ".scale.y" and so on after it.
bool ResolveMaterialAttribute(const char* name, void*& address, int32_t& bindType)
{
    // For "[2]._Color.r" strtoul stops at the bracket and gives 2, and the property starts after
    // the first dot. Without a bracket the index is 0.
    uintptr_t materialIndex = 0;
    const char* property = name;
    if (name[0] == '[')
    {
        materialIndex = uintptr_t(std::strtoul(name + 1, nullptr, 10));
        const char* dot = std::strchr(name, '.');
        if (dot == nullptr)
            return false;
        property = dot + 1;
    }
    const char* dot = std::strchr(property, '.');
    const std::string propertyName = dot != nullptr ? std::string(property, dot) : std::string(property);
    const uint32_t propertyID = uint32_t(Prismal::FastPropertyName(propertyName.c_str()).index) & kPropertyIDMask;
    // The address is only a carrier for the index here and must not be dereferenced for material
    // kinds; SetLegacyCurveValue casts it back to a number.
    address = reinterpret_cast<void*>(materialIndex);
    const uint32_t named = propertyID << kPropertyShift;
    if (dot == nullptr)
    {
        // With property ID 5 this is 11 | (5 << 4) = 91.
        bindType = int32_t(kLegacyMaterialFloat | named);
        return true;
    }
    const char selector = dot[1];
    const char last = name[std::strlen(name) - 1];
    int component = -1;
    int kind = kLegacyMaterialColor;
    switch (selector)
    {
    case 'r':
        // A selector starting with r counts only if nothing follows it; a longer one keeps the
        // component at -1 and is refused below.
        component = dot[2] == '\0' ? 0 : -1;
        break;
    case 'x':
        component = 0;
        break;
    case 'g':
    case 'y':
        component = 1;
        break;
    case 'b':
    case 'z':
        component = 2;
        break;
    case 'a':
    case 'w':
        component = 3;
        break;
    case 'o':
        kind = kLegacyMaterialScaleOffset;
        // Scale and offset share one four-component value: scale x and y are 0 and 1, offset x and
        // y are 2 and 3. The name's last letter picks the axis, so ".offset.x" gives 2.
        component = last == 'x' ? 2 : 3;
        break;
    case 's':
        kind = kLegacyMaterialScaleOffset;
        component = last == 'x' ? 0 : 1;
        break;
    default:
        return false;
    }
    if (component < 0)
        return false;
    // Colour component 2 of property ID 5 packs to 12 | 0x50 | 0x20000000 = 0x2000005C.
    bindType = int32_t(uint32_t(kind) | named | (uint32_t(component) << kComponentShift));
    return true;
}

// Depth first in child order: a marked transform is taken and its subtree not
// searched further.
void CollectTopmost(Transform& transform, const std::unordered_set<Transform*>& marked,
                    std::vector<Transform*>& affected)
{
    // If A and its child A/B are both marked, only A is listed, as its subtree already covers B.
    if (marked.count(&transform) != 0)
    {
        affected.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectTopmost(*child, marked, affected);
}

const RegisterRuntimeInitializeAndCleanup s_BinderRecord(&CreateAnimationBinder, &DestroyAnimationBinder, 0);
} // namespace

uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Bytes from 0x80 up are sign-extended, so 0xE9 subtracts 23 instead of adding 233. Plain
        // char would make the hash depend on the platform's signedness.
        h = (h << 4) + uint32_t(int32_t(static_cast<int8_t>(*c)));
        // The top four bits are folded into bits 4 to 7 and then cleared, so the result stays
        // below 2^28. "ab" gives 0x61, then 0x610 + 0x62 = 0x672.
        const uint32_t g = h & 0xF0000000u;
        h ^= g ^ (g >> 24);
    }
    return h;
}

// Must run again after the path or attribute changes, since lookups use the stored hash. Class and
// script are not mixed in, so keys that differ only there share a hash and are told apart by
// operator==.
void LegacyCurveKey::ComputeHash()
{
    // 0 and 1 are the key map's empty and deleted keys.
    const uint32_t value = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    hash = value < 2 ? 2 : value;
}

bool LegacyCurveKey::operator==(const LegacyCurveKey& other) const
{
    // The hash and the pointer-sized fields rule out most mismatches before the texts are
    // compared. The texts need strcmp because equal names from different clips can lie at
    // different addresses.
    return hash == other.hash && classID == other.classID && script == other.script &&
           std::strcmp(path, other.path) == 0 && std::strcmp(attribute, other.attribute) == 0;
}

LegacyCurveKeyMap::LegacyCurveKeyMap()
{
    LegacyCurveKey empty;
    empty.hash = 0;
    LegacyCurveKey deleted;
    deleted.hash = 1;
    // dense_hash_map needs its empty key before it can hold anything, so this precedes the resize.
    m_Map.set_empty_key(empty);
    m_Map.set_deleted_key(deleted);
    m_Map.resize(1024);
}

int LegacyCurveKeyMap::Insert(const LegacyCurveKey& key)
{
    const int next = int(m_Map.size());
    // Inserting an existing key changes nothing and returns its old slot: A, B, A gives 0, 1, 0.
    // Nothing is erased from the map, so slots stay without gaps and BindCurves can size its
    // targets by the key count.
    return m_Map.insert({key, next}).first->second;
}

AnimationBinder::AnimationBinder() = default;
AnimationBinder::~AnimationBinder() = default;

const TypeTree& AnimationBinder::ClassLayout(Object& object)
{
    // The first object seen of a class supplies the layout for all later ones. Only its byte
    // offsets may therefore be reused, not data pointers, which would belong to that first object.
    std::unique_ptr<TypeTree>& layout = m_Layouts[object.GetClassID()];
    if (layout == nullptr)
    {
        layout = std::make_unique<TypeTree>();
        GenerateTypeTree(object, *layout, 0);
    }
    return *layout;
}

// Special names are tried before the general field lookup, since they need their own bind kinds.
// The outputs mean something only when this returns true.
bool AnimationBinder::ResolveAttribute(int classID, Object& object, const char* name, void*& address,
                                       int32_t& bindType)
{
    bindType = kLegacyUnbound;
    address = nullptr;
    if (classID == kGameObjectClass && std::strcmp(name, "m_IsActive") == 0)
    {
        bindType = kLegacyActive;
        return true;
    }
    if (classID == kTransformClass)
    {
        auto& transform = static_cast<Transform&>(object);
        if (std::strcmp(name, "m_LocalPosition") == 0)
            address = transform.GetLocalPositionForWriting(), bindType = kLegacyLocalPosition;
        else if (std::strcmp(name, "m_LocalRotation") == 0)
            address = transform.GetLocalRotationForWriting(), bindType = kLegacyLocalRotation;
        else if (std::strcmp(name, "m_LocalScale") == 0)
            address = transform.GetLocalScaleForWriting(), bindType = kLegacyLocalScale;
        // Other transform attributes go on to the layout lookup.
        if (bindType != kLegacyUnbound)
            return true;
    }
    if (classID == kMaterialClassID)
        return ResolveMaterialAttribute(name, address, bindType);
    if (classID == kSkinnedMeshRendererClassID && BeginsWith(name, "blendShape."))
    {
        Mesh* mesh = static_cast<SkinnedMeshRenderer&>(object).GetMesh();
        // A missing mesh or unknown shape gives -1 and falls through to the field lookup. Shape 3
        // packs to 7 | (3 << 4) = 55.
        const int index = mesh != nullptr ? mesh->GetBlendShapeIndex(name + std::strlen("blendShape.")) : -1;
        if (index >= 0)
        {
            bindType = int32_t(kLegacyBlendShape | (uint32_t(index) << kPropertyShift));
            return true;
        }
    }

    // A field of the object's stored layout, by its dotted path.
    TypeTree scriptLayout;
    const TypeTree* layout = nullptr;
    MonoObject* instance = nullptr;
    size_t instanceSize = 0;
    if (object.GetClassID() == MonoBehaviour::kClassID)
    {
        auto& behaviour = static_cast<MonoBehaviour&>(object);
        instance = behaviour.GetInstance();
        MonoClass* klass = behaviour.GetClass();
        if (instance == nullptr || klass == nullptr)
            return false;
        instanceSize = size_t(mono_class_instance_size(klass));
        // This tree carries pointers into this one script instance, so it is local and not cached.
        GenerateTypeTree(object, scriptLayout, 0);
        layout = &scriptLayout;
    }
    else
    {
        layout = &ClassLayout(object);
    }
    const TypeTree* node = layout->FindChildByPath(name);
    if (node == nullptr)
        return false;
    if (node->byteOffset >= 0)
    {
        address = reinterpret_cast<uint8_t*>(&object) + node->byteOffset;
    }
    else if (instance != nullptr)
    {
        const uintptr_t base = reinterpret_cast<uintptr_t>(instance);
        const uintptr_t data = reinterpret_cast<uintptr_t>(node->dataPointer);
        // Accepts only data inside the instance itself: with a size of 64, offset 40 passes and 64
        // does not. The lower bound is tested first because the unsigned subtraction would wrap.
        if (data < base || data - base >= instanceSize)
            return false;
        address = node->dataPointer;
    }
    else
    {
        return false;
    }
    if (node->type == "float")
        bindType = kLegacyFloat;
    else if (node->type == "bool" || (node->type == "UInt8" && (node->metaFlags & kTreatIntegerValueAsBoolean)))
        bindType = kLegacyBool;
    else if (node->type == "PPtr<Material>")
        bindType = kLegacyMaterialReference;
    else if (node->type == "PPtr<Sprite>")
        bindType = kLegacySpriteReference;
    // A field that exists but has another type is refused, and its address is cleared so that no
    // pointer goes out with an unbound kind.
    if (bindType == kLegacyUnbound)
        address = nullptr;
    return bindType != kLegacyUnbound;
}

void AnimationBinder::BindCurves(const LegacyCurveKeyMap& keys, Transform& root,
                                 std::vector<LegacyCurveTarget>& targets, std::vector<Transform*>& affected,
                                 int& changeMask)
{
    // Resizing keeps the entries already there, which lets their state masks outlive a rebind; new
    // entries start with mask 0.
    targets.resize(keys.size());
    affected.clear();
    changeMask = 0;
    std::unordered_set<Transform*> animated;
    for (const auto& [key, slot] : keys)
    {
        LegacyCurveTarget& target = targets[size_t(slot)];
        const uint32_t stateMask = target.stateMask;
        target = LegacyCurveTarget();
        target.stateMask = stateMask;
        Transform* transform = nullptr;
        Object* object = TargetObjectOf(key, root, transform);
        void* address = nullptr;
        int32_t bindType = kLegacyUnbound;
        // The slot was reset above, so a key that fails here stays unbound and SetLegacyCurveValue
        // writes nothing through it.
        if (object == nullptr || !ResolveAttribute(key.classID, *object, key.attribute, address, bindType))
            continue;
        if (key.classID == kTransformClass)
        {
            animated.insert(transform);
            // Prefixes are matched, so an attribute naming a single component also sets its bit.
            // Position and rotation curves together give 3, and all three kinds give 11.
            if (BeginsWith(key.attribute, "m_LocalRotation"))
                changeMask |= 2;
            else if (BeginsWith(key.attribute, "m_LocalPosition"))
                changeMask |= 1;
            else if (BeginsWith(key.attribute, "m_LocalScale"))
                changeMask |= 8;
        }
        target.targetInstanceID = object->GetInstanceID();
        target.targetPtr = address;
        target.bindType = bindType;
        target.targetObject = object;
    }
    CollectTopmost(root, animated, affected);
}

// On failure the target is left as it was; on success its state mask is still untouched.
bool AnimationBinder::BindSingleCurve(const LegacyCurveKey& key, Transform& root, LegacyCurveTarget& target)
{
    Transform* transform = nullptr;
    Object* object = TargetObjectOf(key, root, transform);
    void* address = nullptr;
    int32_t bindType = kLegacyUnbound;
    if (object == nullptr || !ResolveAttribute(key.classID, *object, key.attribute, address, bindType))
        return false;
    target.targetInstanceID = object->GetInstanceID();
    target.targetPtr = address;
    target.bindType = bindType;
    target.targetObject = object;
    return true;
}

AnimationBinder* GetAnimationBinder()
{
    return s_Binder;
}

void CreateAnimationBinder()
{
    if (s_Binder == nullptr)
        s_Binder = new AnimationBinder();
}

void DestroyAnimationBinder()
{
    delete s_Binder;
    // Clearing the pointer makes a second destroy harmless and lets the binder be created again.
    s_Binder = nullptr;
}

bool SetLegacyCurveValue(const LegacyCurveTarget& target, float value)
{
    switch (target.Kind())
    {
    case kLegacyFloat:
        *static_cast<float*>(target.targetPtr) = value;
        return true;
    case kLegacyBool:
        *static_cast<uint8_t*>(target.targetPtr) = IsCurveValueOn(value) ? 1 : 0;
        return true;
    case kLegacyBlendShape:
        static_cast<SkinnedMeshRenderer*>(target.targetObject)
            ->SetBlendShapeWeight(int(uint32_t(target.bindType) >> kPropertyShift), value);
        return true;
    case kLegacyActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsCurveValueOn(value));
        return true;
    case kLegacyMaterialFloat:
    case kLegacyMaterialColor:
    case kLegacyMaterialScaleOffset:
    {
        auto* renderer = static_cast<Renderer*>(target.targetObject);
        const int index = int(reinterpret_cast<uintptr_t>(target.targetPtr));
        // The index came from the curve's name and was not compared with the renderer's materials
        // when binding, so it is checked at each write.
        if (index >= renderer->GetMaterialCount())
            return false;
        Material* material = renderer->GetInstantiatedMaterial(index, true);
        if (material == nullptr)
            return false;
        // Reverses the packing: 0x2000005C gives property 5 and component 2. The mask drops the
        // component bits, which the first shift leaves above the ID.
        const int property = int((uint32_t(target.bindType) >> kPropertyShift) & kPropertyIDMask);
        const int component = int(uint32_t(target.bindType) >> kComponentShift);
        if (target.Kind() == kLegacyMaterialScaleOffset)
            material->SetTextureScaleOffsetComponent(property, component, value);
        else if (target.Kind() == kLegacyMaterialColor)
            material->SetColorIndexed(property, component, value);
        else
            material->SetFloat(property, value);
        return true;
    }
    default:
        return false;
    }
}

void NotifyLegacyTargetWritten(const LegacyCurveTarget& target)
{
    // These two kinds are written straight into the object's memory, past its setters, so the
    // object is told afterwards. Call it after the write, or the object handles the old value.
    if ((target.Kind() == kLegacyFloat || target.Kind() == kLegacyBool) && target.targetObject != nullptr)
        target.targetObject->AwakeAfterLoad(kLegacyNotifyMode);
}
