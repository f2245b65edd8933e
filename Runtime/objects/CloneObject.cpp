#include "Runtime/objects/CloneObject.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/ObjectRegistryChanges.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/TransferFlags.h"

#include <algorithm>
#include <string>

namespace
{
constexpr const char* kCloneSuffix = "(Clone)";

// Installed by the scripting bridge; main thread only.
PrepareCloneFunction s_PrepareClone = nullptr;

bool LessBySource(const TempRemapTable::Entry& entry, int32_t sourceID)
{
    return entry.first < sourceID;
}

// Clears the links built by the production step and deletes every clone, so an
// aborted clone leaves nothing behind.
void DeleteProducedClones(TempRemapTable& table)
{
    std::vector<Object*> clones;
    for (const TempRemapTable::Entry& entry : table)
        if (Object* clone = table.CloneOf(entry))
            clones.push_back(clone);
    for (Object* clone : clones)
    {
        const int classID = clone->GetCachedClassID();
        if (Object::IsDerivedFromClassID(classID, GameObject::kClassID))
            static_cast<GameObject*>(clone)->GetComponentContainerInternal().clear();
        else if (Object::IsDerivedFromClassID(classID, Component::kClassID))
        {
            static_cast<Component*>(clone)->SetGameObjectInternal(nullptr);
            if (Object::IsDerivedFromClassID(classID, Transform::kClassID))
            {
                static_cast<Transform*>(clone)->GetChildrenInternal().clear();
                static_cast<Transform*>(clone)->GetFatherInternal().Set(nullptr);
            }
        }
    }
    ObjectRegistryLock lock;
    for (Object* clone : clones)
        Object::DeleteObject(clone);
    table.clear();
}

void AppendCloneSuffix(Object& clone)
{
    std::string name = clone.GetName();
    name += kCloneSuffix;
    clone.SetName(name.c_str());
}
} // namespace

TempRemapTable::TempRemapTable() : m_RegistryDepartures(GetObjectRegistryDepartures())
{
    m_Pairs.reserve(kReservedPairs);
}

std::pair<TempRemapTable::Container::iterator, bool> TempRemapTable::Insert(const Pair& pair)
{
    auto at = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), pair.first, LessBySource);
    if (at != m_Pairs.end() && at->first == pair.first)
        return {at, false};
    return {m_Pairs.insert(at, Entry(pair)), true};
}

void TempRemapTable::Sort()
{
    // A hierarchy walk meets runtime IDs in descending order (they are handed
    // out so) and the objects of a file mostly in ascending order: a strict
    // order has no repeated source and needs at most a reversal.
    const auto bySource = [](const Entry& lhs, const Entry& rhs) { return lhs.first < rhs.first; };
    const auto sameOrDescending = [](const Entry& lhs, const Entry& rhs) { return lhs.first >= rhs.first; };
    const auto sameOrAscending = [](const Entry& lhs, const Entry& rhs) { return lhs.first <= rhs.first; };
    if (std::adjacent_find(m_Pairs.begin(), m_Pairs.end(), sameOrAscending) == m_Pairs.end())
    {
        std::reverse(m_Pairs.begin(), m_Pairs.end());
        return;
    }
    if (std::adjacent_find(m_Pairs.begin(), m_Pairs.end(), sameOrDescending) == m_Pairs.end())
        return;
    std::stable_sort(m_Pairs.begin(), m_Pairs.end(), bySource);
    const auto sameSource = [](const Entry& lhs, const Entry& rhs) { return lhs.first == rhs.first; };
    m_Pairs.erase(std::unique(m_Pairs.begin(), m_Pairs.end(), sameSource), m_Pairs.end());
}

TempRemapTable::Container::const_iterator TempRemapTable::Find(int32_t sourceID) const
{
    auto at = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceID, LessBySource);
    return at != m_Pairs.end() && at->first == sourceID ? at : m_Pairs.end();
}

void TempRemapTable::clear()
{
    m_Pairs.clear();
    m_RegistryDepartures = GetObjectRegistryDepartures();
    m_PlainHierarchy = false;
}

void TempRemapTable::NotePlainHierarchy()
{
    m_PlainHierarchy = true;
    m_PlainHierarchyStructure = StructureChangeCount();
}

bool TempRemapTable::HoldsUntouchedPlainHierarchy() const
{
    return m_PlainHierarchy && StructureChangeCount() == m_PlainHierarchyStructure && PointersAreCurrent();
}

bool TempRemapTable::PointersAreCurrent() const
{
    return GetObjectRegistryDepartures() == m_RegistryDepartures;
}

Object* TempRemapTable::SourceOf(const Entry& entry) const
{
    // A runtime ID of 0 (the counter exhausted) was never entered in the registry.
    if (entry.sourceObject != nullptr && entry.first != 0 && PointersAreCurrent())
        return entry.sourceObject;
    return Object::FindLoadedObject(entry.first);
}

Object* TempRemapTable::CloneOf(const Entry& entry) const
{
    if (entry.cloneObject != nullptr && entry.second != 0 && PointersAreCurrent())
        return entry.cloneObject;
    return Object::FindLoadedObject(entry.second);
}

SInt32 RemapFunctorTempRemapTable::RemapID(SInt32 instanceID, int)
{
    auto found = m_Table.Find(instanceID);
    return found != m_Table.end() ? found->second : instanceID;
}

void SetPrepareCloneFunction(PrepareCloneFunction function)
{
    s_PrepareClone = function;
}

Object* ProduceClone(Object& source)
{
    Object* clone = Object::Produce(source.GetCachedClassID(), 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (clone != nullptr && s_PrepareClone != nullptr &&
        Object::IsDerivedFromClassID(source.GetCachedClassID(), kMonoBehaviourClassID))
        s_PrepareClone(*clone, source);
    return clone;
}

namespace
{
// The class's objects are the ones ProduceObjectOfClass<T> makes: their
// constructors take no lock and do not depend on the creation mode.
template <class T> bool IsProducedPlainly()
{
    const Object::ClassInfo* info = Object::GetClassInfo(T::kClassID);
    return info != nullptr && info->factory == &ProduceObjectOfClass<T>;
}

// One acquisition of the registry lock for the walk's objects instead of one
// each, held while the walk meets only game objects and transforms through
// links already resolved (following them loads nothing, and making them runs
// no code that takes another lock) and layers in range (copying their values
// logs nothing); let go for good before anything else.
class RegistryHoldWhilePlain
{
public:
    RegistryHoldWhilePlain() : m_Held(IsProducedPlainly<GameObject>() && IsProducedPlainly<Transform>())
    {
        if (m_Held)
            LockObjectRegistry();
    }
    ~RegistryHoldWhilePlain() { Release(); }
    RegistryHoldWhilePlain(const RegistryHoldWhilePlain&) = delete;
    RegistryHoldWhilePlain& operator=(const RegistryHoldWhilePlain&) = delete;

    // Still held: the walk has met only game objects and transforms, and made them plainly.
    bool IsHeld() const { return m_Held; }
    // A new game object or transform. While held, its factory is known to be
    // the plain one (nothing the walk runs registers classes), so it is made
    // and entered as Object::Produce would make and enter it under the lock,
    // without looking the class up again.
    template <class T> Object* ProducePlainClass()
    {
        if (!m_Held)
            return Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        Object* object = ProduceObjectOfClass<T>(kMemBaseObject, ObjectCreationMode::CreateUnderLock);
        if (object != nullptr)
            Object::AssignRuntimeInstanceIDNoLock(object);
        return object;
    }
    // Before a component is read and produced.
    void KeepOnlyForResolvedTransform(const ComponentEntry& entry)
    {
        if (m_Held && (entry.classID != Transform::kClassID || !entry.component.IsResolved() ||
                       entry.component.IsNull() || entry.component.Get()->GetCachedClassID() != Transform::kClassID))
            Release();
    }
    // Before a game object's values are copied.
    void KeepOnlyForLayerInRange(const GameObject& source)
    {
        if (m_Held && source.GetLayer() > uint32_t(kMaxLayer))
            Release();
    }
    // Before a child and its game object are read.
    void KeepOnlyForResolvedChild(const TaggedReference<Transform>& link)
    {
        if (m_Held && (!link.IsResolved() || link.IsNull() || !link.Get()->IsGameObjectLinkResolved()))
            Release();
    }

private:
    void Release()
    {
        if (!m_Held)
            return;
        m_Held = false;
        UnlockObjectRegistry();
    }

    bool m_Held;
};

// The walk of CollectAndProduceGameObjectHierarchy. Runtime IDs are handed out
// in descending order, so the pairs are appended and sorted once at the end
// rather than each inserted at the front. While the hold lasts, each clone
// takes its source's values as soon as it is made, while both are at hand:
// nothing the walk runs until the copy step would have read or changed them.
bool ProduceHierarchy(GameObject& source, Transform* transform, TempRemapTable& table, Transform** cloneTransform,
                      RegistryHoldWhilePlain& hold)
{
    *cloneTransform = nullptr;
    Object* produced = hold.ProducePlainClass<GameObject>();
    if (produced == nullptr)
        return false;
    auto* clone = static_cast<GameObject*>(produced);
    table.Append({{source.GetInstanceID(), clone->GetInstanceID()}, &source, clone});
    hold.KeepOnlyForLayerInRange(source);
    if (hold.IsHeld())
        clone->CopyInMemoryValuesFrom(source);

    const int count = source.GetComponentCount();
    GameObject::Container& entries = clone->GetComponentContainerInternal();
    entries.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        hold.KeepOnlyForResolvedTransform(source.GetComponentContainerInternal()[size_t(i)]);
        Component* component = source.GetComponentAtIndex(i);
        Object* componentClone = nullptr;
        // Still held: the entry was just found to name a transform.
        if (hold.IsHeld())
            componentClone = hold.ProducePlainClass<Transform>();
        else if (component != nullptr)
            componentClone = ProduceClone(*component);
        if (componentClone == nullptr)
            return false;
        ComponentEntry entry;
        entry.classID = source.GetComponentClassIDAtIndex(i);
        entry.component.Set(static_cast<Component*>(componentClone));
        entries.push_back(entry);
        static_cast<Component*>(componentClone)->GetGameObjectLinkInternal().Set(clone);
        table.Append({{component->GetInstanceID(), componentClone->GetInstanceID()}, component, componentClone});
        if (hold.IsHeld())
            static_cast<Transform*>(componentClone)->CopyInMemoryValuesFrom(*static_cast<Transform*>(component));
    }

    if (transform == nullptr)
        return true;
    Transform* transformClone = clone->GetTransform();
    if (transformClone == nullptr)
        return false;
    *cloneTransform = transformClone;
    Transform::Children& children = transformClone->GetChildrenInternal();
    children.reserve(size_t(transform->GetChildCount()));
    // Re-read: producing clones runs class code.
    for (int i = 0; i < transform->GetChildCount(); ++i)
    {
        hold.KeepOnlyForResolvedChild(transform->GetChildrenInternal()[size_t(i)]);
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject == nullptr)
            return false;
        Transform* childClone = nullptr;
        if (!ProduceHierarchy(*childObject, child, table, &childClone, hold) || childClone == nullptr)
            return false;
        childClone->GetFatherInternal().Set(transformClone);
        TaggedReference<Transform> link;
        link.Set(childClone);
        children.push_back(link);
    }
    return true;
}

} // namespace

namespace
{
// Game objects and transforms carry only values in an in-memory copy (their
// Transfer passes over every reference under kSerializeForInMemoryCopy, so the
// remap finds nothing in them either): those values are copied directly.
bool CopyInMemoryValuesDirectly(Object& original, Object& clone)
{
    const int classID = original.GetCachedClassID();
    if (clone.GetCachedClassID() != classID)
        return false;
    if (classID == GameObject::kClassID)
        static_cast<GameObject&>(clone).CopyInMemoryValuesFrom(static_cast<const GameObject&>(original));
    else if (classID == Transform::kClassID)
        static_cast<Transform&>(clone).CopyInMemoryValuesFrom(static_cast<const Transform&>(original));
    else
        return false;
    return true;
}

// Any other class: its in-memory serialized form written and read back, then
// its references to sources redirected onto their clones.
void CopyThroughSerialization(Object& original, Object& clone, BlockMemoryCacheWriter& writer,
                              ReferenceRemapTransfer& remap)
{
    BinaryWriteTransfer write;
    write.SetupWrite(writer, kSerializeForInMemoryCopy);
    original.VirtualRedirectTransfer(write);
    write.CompleteWriting();

    MemoryCacherReadBlocks reader(writer.GetBlocks(), writer.GetLength(), BlockMemoryCacheWriter::kBlockSize);
    BinaryReadTransfer read;
    read.SetupRead(reader, 0, writer.GetLength(), kSerializeForInMemoryCopy);
    clone.VirtualRedirectTransfer(read);
    read.EndRead();
    clone.VirtualRedirectTransfer(remap);
}

// In the order of the sources' IDs, every class in its own way.
void CopySourcesOntoClones(const TempRemapTable& table)
{
    BlockMemoryCacheWriter writer(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(table);
    ReferenceRemapTransfer remap(kSerializeForInMemoryCopy, true);
    remap.SetGenerateIDFunctor(&functor);

    for (const TempRemapTable::Entry& entry : table)
    {
        Object* original = table.SourceOf(entry);
        Object* clone = table.CloneOf(entry);
        if (original == nullptr || clone == nullptr)
            continue;
        if (!CopyInMemoryValuesDirectly(*original, *clone))
            CopyThroughSerialization(*original, *clone, writer, remap);
    }
}
} // namespace

bool CollectAndProduceGameObjectHierarchy(GameObject& source, Transform* transform, TempRemapTable& table,
                                          Transform** cloneTransform)
{
    bool produced = false;
    bool plain = false;
    {
        RegistryHoldWhilePlain hold;
        produced = ProduceHierarchy(source, transform, table, cloneTransform, hold);
        plain = produced && hold.IsHeld();
    }
    // The clones' lists and links were written above. Nothing outside the new
    // hierarchy leads into it yet, so no kept search could have seen it part
    // way: one note for the whole hierarchy, not one per write.
    NoteStructureChange();
    if (plain)
        table.NotePlainHierarchy();
    table.Sort();
    return produced;
}

bool CollectAndProduceClones(Object& source, TempRemapTable& table)
{
    GameObject* gameObject = nullptr;
    const int classID = source.GetCachedClassID();
    if (Object::IsDerivedFromClassID(classID, GameObject::kClassID))
        gameObject = static_cast<GameObject*>(&source);
    else if (Object::IsDerivedFromClassID(classID, Component::kClassID))
        gameObject = static_cast<Component&>(source).GetGameObject();

    if (gameObject != nullptr)
    {
        Transform* cloneTransform = nullptr;
        return CollectAndProduceGameObjectHierarchy(*gameObject, gameObject->GetTransform(), table, &cloneTransform);
    }
    Object* clone = ProduceClone(source);
    if (clone == nullptr)
        return false;
    table.Insert({source.GetInstanceID(), clone->GetInstanceID()});
    return true;
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    if (!CollectAndProduceClones(source, table))
    {
        // A hierarchy copied in part would hold links to objects that never
        // came to be; nothing of it is kept.
        DeleteProducedClones(table);
        const std::string message =
            std::string("Instantiate failed: a part of '") + source.GetName() + "' could not be produced";
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError, source.GetInstanceID());
        return nullptr;
    }

    if (!table.HoldsPlainHierarchy())
        CopySourcesOntoClones(table);

    auto found = table.Find(source.GetInstanceID());
    return found != table.end() ? table.CloneOf(*found) : nullptr;
}

namespace
{
// Whether a game object of transforms alone would handle the transform-changed
// message, so that its transforms would have listeners once it wakes.
bool TransformsListenToTheirChanges()
{
    const MessageHandler* handler = GetMessageHandlerPointer();
    return handler != nullptr && handler->HasMessageCallback(Transform::kClassID, kOnTransformChanged.messageID);
}

void AwakeThroughQueue(const TempRemapTable& table)
{
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const TempRemapTable::Entry& entry : table)
    {
        Object* clone = table.CloneOf(entry);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queue.Add(clone);
    }
    queue.AwakeInExecutionOrder(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// What the queue does with an untouched plain hierarchy, without it: game
// objects and transforms share one bucket woken in the order added, and their
// awakes destroy nothing. Every transform of the tree is woken here, and
// between two awakes nothing reads the change marks, so marking each one alone
// leaves the marks that marking each one's subtree leaves; without listeners
// and with consistent child lists no awake would notify. Every component of a
// game object is in the table, so each clone's own hide flags reset leaves
// what a game object's reset of its components leaves; as no such awake reads
// or writes hide flags, each reset may come just before its own awake rather
// than all of them before the first.
void AwakeWokenTogetherTree(const TempRemapTable& table)
{
    for (const TempRemapTable::Entry& entry : table)
    {
        Object* clone = table.CloneOf(entry);
        if (clone == nullptr)
            continue;
        clone->Object::SetHideFlags(0);
        if (clone->GetCachedClassID() == Transform::kClassID)
            static_cast<Transform*>(clone)->AwakeAfterLoadInWokenTogetherTree(
                kInstantiateOrCreateFromCodeAwakeFromLoad);
        else
            static_cast<GameObject*>(clone)->AwakeAfterLoadWithTransformsOnly(
                kInstantiateOrCreateFromCodeAwakeFromLoad);
    }
}
} // namespace

void AwakeAndActivateClonedObjects(const TempRemapTable& table)
{
    if (table.HoldsUntouchedPlainHierarchy() && !TransformsListenToTheirChanges())
        AwakeWokenTogetherTree(table);
    else
        AwakeThroughQueue(table);
}

Object* CloneObject(Object& source)
{
    TempRemapTable table;
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
        AppendCloneSuffix(*clone);
    AwakeAndActivateClonedObjects(table);
    return clone;
}

Object* InstantiateObjectImpl(Object& source, const Vector3f& position, const Quaternionf& rotation,
                              TempRemapTable& table)
{
    Object* clone = CloneObjectImpl(source, table);
    if (clone == nullptr)
        return nullptr;
    Transform* transform = nullptr;
    const int classID = clone->GetCachedClassID();
    if (Object::IsDerivedFromClassID(classID, GameObject::kClassID))
        transform = static_cast<GameObject*>(clone)->GetTransform();
    else if (Object::IsDerivedFromClassID(classID, Component::kClassID))
    {
        GameObject* gameObject = static_cast<Component*>(clone)->GetGameObject();
        transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    }
    AppendCloneSuffix(*clone);
    if (transform != nullptr)
    {
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable table;
    Object* clone = InstantiateObjectImpl(source, position, rotation, table);
    AwakeAndActivateClonedObjects(table);
    return clone;
}
