/*
 * Implements the game object: its component list, its activity within the transform hierarchy, the
 * mask of messages its components handle, and the repairs after loading. Effective activity is
 * cached; a change recomputes it down the subtree, deactivating components on the way and waking
 * others afterwards through a queue. Changes to the components or to what they handle must end in
 * a mask update, which tells the components only when the mask differs. Active objects are also
 * linked into two shared lists, made by InitializeClass, and the tag lookups walk the tagged one.
 */
#include "Runtime/objects/GameObject.h"

#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/LayerMessagesActiveChanges.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/ObjectRegistryChanges.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <bit>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// Created by GameObject's class initialisation, freed by its clean-up; main thread only.
ActiveGameObjectLists* s_ActiveGameObjectLists = nullptr;

constexpr int kComponentMessageDataType = 2;
// Hide flags given to a component that another game object claims.
constexpr int kForeignComponentHideFlags = 13;

void LogObjectError(const std::string& message, int32_t instanceID)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError, instanceID);
}

// An object with more components than this keeps a tally of what they handle;
// a smaller one lists them all on each change, which costs less than keeping
// the tally up to date.
constexpr int kTallyComponentCount = 16;
constexpr int kSupportedMessageBits = 32;
} // namespace

// For each bit, bitCounts holds how many components in counted carry it, so removing one handler
// need not ask the rest. If two components handle bit 3 and one leaves, the count goes from 2 to 1
// and the bit stays in the mask. The classes count entries instead, so a component listed twice
// counts twice there but once in counted.
struct GameObject::MessageTally
{
    // Each counted component with the bits it was counted with. Kept here,
    // not in the components: only a large object pays for it.
    std::unordered_map<const Component*, uint32_t> counted;
    // How many counted components handle each supported-message bit.
    uint32_t bitCounts[kSupportedMessageBits] = {};
    // The entries' classes, each with how many entries have it: an object
    // holds few classes, so asking them whether one handles a message beats
    // asking every entry.
    std::vector<std::pair<int32_t, int32_t>> classes;

    void AddClass(int32_t classID)
    {
        for (auto& [id, count] : classes)
            if (id == classID)
            {
                ++count;
                return;
            }
        classes.emplace_back(classID, 1);
    }
    void RemoveClass(int32_t classID)
    {
        for (size_t i = 0; i < classes.size(); ++i)
            if (classes[i].first == classID)
            {
                // A class is erased with its last entry, so CountReceivers asks only about classes
                // still present.
                if (--classes[i].second == 0)
                    classes.erase(classes.begin() + std::ptrdiff_t(i));
                return;
            }
    }
    // Visits only the set bits, since bits & (bits - 1) clears the lowest one: 0b1010 touches
    // counters 1 and 3. A delta of -1 wraps when made unsigned, and adding it takes one off. Bits
    // taken off must be the ones counted in before, or a counter would wrap below zero.
    void Count(uint32_t bits, int delta)
    {
        for (; bits != 0; bits &= bits - 1)
            bitCounts[std::countr_zero(bits)] += uint32_t(delta);
    }
    uint32_t Mask() const
    {
        uint32_t mask = 0;
        for (int bit = 0; bit < kSupportedMessageBits; ++bit)
            if (bitCounts[bit] != 0)
                mask |= 1u << bit;
        return mask;
    }
};

ActiveGameObjectLists* GetActiveGameObjectLists()
{
    return s_ActiveGameObjectLists;
}

// The list node carries a pointer back to this object, which is how the tag lookups get from a
// node to its game object.
GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(kMemBaseObject), m_ActiveListNode(this)
{
}

GameObject::~GameObject()
{
    ForgetMessageTally();
    // The node lives inside this object, so it has to leave its list before the object's memory
    // goes.
    m_ActiveListNode.RemoveFromList();
    m_Name.clear();
    m_Component.free_memory();
}

void GameObject::InitializeClass()
{
    if (s_ActiveGameObjectLists == nullptr)
        s_ActiveGameObjectLists = new ActiveGameObjectLists();
}

void GameObject::CleanupClass()
{
    // The lists unlink their remaining nodes when destroyed.
    delete s_ActiveGameObjectLists;
    // Activity updates and tag lookups test this pointer for null and then leave the lists alone.
    s_ActiveGameObjectLists = nullptr;
}

void GameObject::AwakeAfterLoad(int)
{
    UpdateSupportedMessages();
    UpdateActiveListMembership();
}

void GameObject::AwakeAfterLoadWithTransformsOnly(int)
{
    if (m_SupportedMessages != 0)
        UpdateSupportedMessages();
    UpdateActiveListMembership();
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
    LayerMessagesActiveChanges::Note();
}

void GameObject::SetName(const char* name)
{
    m_Name.assign(name, GetMemoryLabel());
}

// Every reading of the layer from data that may change it (Transfer and the
// in-memory copy) ends here, so this is where it notes the layer's change.
void GameObject::ClampLayerFromData()
{
    if (m_Layer > uint32_t(kMaxLayer))
    {
        LogString("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0, __FILE__,
                  __LINE__, kLogModeError, GetInstanceID());
        // With a largest layer of 31, as the message states, the mask keeps the low five bits, so
        // 40 becomes 8. SetLayer refuses such a value instead of changing it.
        m_Layer &= uint32_t(kMaxLayer);
    }
    LayerMessagesActiveChanges::Note();
}

// Takes over plain values only. The components, the cached activity and the list membership stay
// as they are, so a copied tag or active flag does not show in them until they are updated.
void GameObject::CopyInMemoryValuesFrom(const GameObject& source)
{
    // Every layer kept outside a reading is in range already, so an equal one
    // needs neither the clamp nor the note (a clone's copy, mostly).
    if (source.m_Layer != m_Layer)
    {
        m_Layer = source.m_Layer;
        ClampLayerFromData();
    }
    // The source's own copy of its name is shared when it lives under this
    // object's label; a text of the common table is shared in any case, as
    // assigning the text would share it too.
    if (!m_Name.ShareIfUnder(source.m_Name, GetMemoryLabel()))
        m_Name.assign(source.m_Name.c_str(), GetMemoryLabel());
    m_Tag = source.m_Tag;
    m_IsActive = source.m_IsActive;
}

void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags);
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        Component* component = GetComponentAtIndex(i);
        if (component != nullptr)
            component->SetHideFlags(flags);
    }
}

Transform* GameObject::GetTransform()
{
    return static_cast<Transform*>(QueryComponentExact(Transform::kClassID));
}

// ---- Activity ----

bool GameObject::IsActive()
{
    // The cache is either not computed, 0 or 1. Once filled it is returned without another look at
    // the flag or the parent, so code that changes either must have it recomputed;
    // PropagateActivation does that for a whole subtree.
    if (m_ActiveCache != kActiveNotComputed)
        return m_ActiveCache != 0;
    // A persistent game object (an asset) is never active in a hierarchy.
    const bool value = m_IsActive && !IsPersistent();
    m_ActiveCache = value ? 1 : 0;
    Transform* transform = GetTransform();
    if (transform != nullptr)
    {
        Transform* parent = transform->GetParent();
        GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
        // The parent answers through its own cache, so the climb ends at the first ancestor
        // already computed. An own flag that is off settles the answer without asking the parent.
        if (parentObject != nullptr)
            m_ActiveCache = value && parentObject->IsActive() ? 1 : 0;
    }
    return m_ActiveCache != 0;
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate()
{
    // IsActive() fills the cache as a side effect, which gives PropagateActivation an old value to
    // compare with. Under an inactive parent the object stays inactive; its own flag is still
    // turned on and counts once the parent is active.
    if (IsActive())
        return;
    m_IsActive = true;
    NoteActivityChange();
    ApplyActivationChange(kNormalDeactivate);
}

void GameObject::Deactivate(int operation)
{
    if (IsActive())
    {
        m_IsActive = false;
        NoteActivityChange();
        ApplyActivationChange(operation);
    }
    else
    {
        // The effective state is already inactive and stays so, whatever the reason, so the flag
        // is recorded and no walk is needed.
        m_IsActive = false;
        NoteActivityChange();
    }
}

// Writes the flags without touching the caches, so the walk that follows can still compare each
// old state with the new one.
void GameObject::SetActiveFlagRecursively(bool active)
{
    Transform* transform = GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject != nullptr)
            childObject->SetActiveFlagRecursively(active);
    }
    m_IsActive = active;
    NoteActivityChange();
}

void GameObject::SetActiveRecursively(bool active)
{
    SetActiveFlagRecursively(active);
    // A single walk after all flags are written sees every object of the subtree with its final
    // flag.
    ApplyActivationChange(kNormalDeactivate);
}

void GameObject::ReevaluateActivation()
{
    // An activity never computed holds no stale answer and is worked out when next asked for, so
    // only a filled cache calls for a walk.
    if (m_ActiveCache != kActiveNotComputed)
        ApplyActivationChange(kNormalDeactivate);
}

void GameObject::ApplyActivationChange(int operation)
{
    // Every awake comes after the whole hierarchy was walked, so each one sees it settled.
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    PropagateActivation(*this, operation, queue);
    queue.AwakeInExecutionOrder(kActivateAwakeFromLoad);
}

void GameObject::PropagateActivation(GameObject& gameObject, int operation, AwakeAfterLoadQueue& queue)
{
    // A component deactivated further down may call back into this object's activation. The mark
    // stays set until the whole subtree is done, so such a nested walk is reported and dropped.
    if (gameObject.m_IsActivating)
    {
        LogObjectError("GameObject is already being activated or deactivated.", gameObject.GetInstanceID());
        return;
    }
    gameObject.m_IsActivating = 1;

    const uint8_t old = gameObject.m_ActiveCache;
    gameObject.m_ActiveCache = kActiveNotComputed;
    NoteActivityChange();
    const bool now = gameObject.IsActive();
    // An activity never computed counts as a change, so a fresh object's components get their
    // first wake-up or deactivation. Otherwise the two states are compared: 1 and false is a
    // change, 0 and false is not.
    const bool changed = old == kActiveNotComputed || (old != 0) != now;
    if (old != kActiveNotComputed && changed)
        LayerMessagesActiveChanges::Note();

    // Handlers may change the child list and the component list: counts are read again each time.
    Transform* transform = gameObject.GetTransform();
    // The children follow only after this object's cache is refilled, because their IsActive()
    // asks it. They are visited even when this object did not change, since
    // SetActiveFlagRecursively may have altered only a child's flag.
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject != nullptr)
            PropagateActivation(*childObject, operation, queue);
    }

    if (changed)
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            if (component == nullptr)
                continue;
            // Activation merely queues the component until the walk is over, while deactivation
            // takes effect at once. As the children were handled above, their components are
            // deactivated before those of their parent.
            if (now)
            {
                component->SetGameObjectInternal(&gameObject);
                queue.Add(component);
            }
            else
            {
                component->Deactivate(operation);
            }
        }
        if (now)
            gameObject.UpdateActiveListMembership();
        else
            gameObject.UnlinkFromActiveList();
    }
    gameObject.m_IsActivating = 0;
}

// ---- Components ----

void GameObject::AddComponentInternal(Component& component)
{
    // Listed uncounted: the next update lists every component.
    ForgetMessageTally();
    // The component is neither woken nor announced here and the mask is not refreshed; a caller
    // that needs those has to do them itself or use AttachComponent.
    ComponentEntry entry;
    entry.classID = component.GetCachedClassID();
    entry.component.Set(&component);
    m_Component.push_back(entry);
    component.SetGameObjectInternal(this);
    NoteStructureChange();
}

void GameObject::AttachComponent(Component& component)
{
    ComponentEntry entry;
    entry.classID = component.GetCachedClassID();
    entry.component.Set(&component);
    m_Component.push_back(entry);
    if (m_MessageTally != nullptr)
    {
        // The class must be in the tally before the message below goes out: SendMessageAny takes
        // its receiver count from there and could otherwise stop one receiver short.
        m_MessageTally->AddClass(entry.classID);
        // Counted with nothing yet: listing it counts what it handles.
        m_MessageTally->counted.try_emplace(&component, 0u);
    }
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    NoteStructureChange();
    // The component is listed and has its owner before it wakes, so it can already reach its game
    // object and the other components.
    component.AwakeAfterLoad(IsActive() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
    MessageData data;
    data.type = kComponentMessageDataType;
    data.data = reinterpret_cast<uintptr_t>(&component);
    // The new component is in the list by now, so it receives this message too if its class
    // handles it.
    SendMessageAny(kOnDidAddComponent, data);
    // Comes after the wake-up and the message, so the bits counted are those the component reports
    // once both are done.
    UpdateSupportedMessagesOf(component);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || index >= GetComponentCount())
        return;
    // The component and its class are read before the erase, because afterwards the index names
    // another entry.
    Component* component = GetComponentAtIndex(index);
    const int32_t classID = m_Component[size_t(index)].classID;
    m_Component.erase(m_Component.begin() + index);
    NoteStructureChange();
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    // While the object is being destroyed the mask simply becomes 0; without a tally the remaining
    // components are all listed again.
    if (m_MessageTally == nullptr || m_IsDestroying)
    {
        UpdateSupportedMessages();
        return;
    }
    m_MessageTally->RemoveClass(classID);
    if (component != nullptr)
    {
        auto counted = m_MessageTally->counted.find(component);
        if (counted != m_MessageTally->counted.end())
        {
            m_MessageTally->Count(counted->second, -1);
            m_MessageTally->counted.erase(counted);
        }
    }
    ApplyTalliedMessages();
}

int GameObject::GetComponentIndex(const Component* component)
{
    for (int i = 0; i < GetComponentCount(); ++i)
        if (GetComponentAtIndex(i) == component)
            return i;
    return -1;
}

// Compares the class stored in the entry, so only the matching component is fetched. Derived
// classes do not match, and the first entry in list order wins.
Component* GameObject::QueryComponentExact(int classID)
{
    for (int i = 0; i < GetComponentCount(); ++i)
        if (m_Component[size_t(i)].classID == classID)
            return GetComponentAtIndex(i);
    return nullptr;
}

Component* GameObject::QueryComponentDerived(int classID)
{
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(m_Component[size_t(i)].classID, classID))
            return GetComponentAtIndex(i);
    return nullptr;
}

int GameObject::CountDerivedComponents(int classID)
{
    int count = 0;
    for (const ComponentEntry& entry : m_Component)
        if (Object::IsDerivedFromClassID(entry.classID, classID))
            ++count;
    return count;
}

Component* GameObject::FindConflictingComponent(int classID)
{
    const std::vector<int>& conflicts = ConflictingComponentsOf(classID);
    if (conflicts.empty())
        return nullptr;
    // The components form the outer loop, so the answer is the earliest conflicting component in
    // the list, whatever the order of the conflict table.
    for (int i = 0; i < GetComponentCount(); ++i)
        for (int conflict : conflicts)
            if (Object::IsDerivedFromClassID(m_Component[size_t(i)].classID, conflict))
                return GetComponentAtIndex(i);
    return nullptr;
}

// ---- Messages ----

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    MessageHandler* handler = GetMessageHandlerPointer();
    if (handler == nullptr)
        return;
    // A large object counts its receivers, so the walk ends after the last
    // one while neither the entries nor the tables changed (a receiver may
    // change either); -1 walks every entry.
    int receivers = -1;
    uint64_t structure = 0;
    uint32_t support = 0;
    if (m_MessageTally != nullptr)
    {
        // A count of 0 ends the loop below before its first turn. With 20 components and 3
        // receivers, the walk stops right after the third.
        receivers = CountReceivers(*m_MessageTally, message.messageID);
        structure = StructureChangeCount();
        support = handler->SupportChangeCount();
    }
    const int32_t instanceID = GetInstanceID();
    for (int i = 0; i < GetComponentCount() && receivers != 0; ++i)
    {
        const int classID = m_Component[size_t(i)].classID;
        if (!handler->HasMessageCallback(classID, message.messageID))
            continue;
        Component* component = GetComponentAtIndex(i);
        if (component != nullptr)
        {
            const uint32_t departures = GetObjectRegistryDepartures();
            handler->HandleMessage(component, classID, message.messageID, data);
            // A receiver may destroy this game object (a script's quit handler destroying its own):
            // nothing of it may be read after that. Only a departure from the registry can have.
            if (GetObjectRegistryDepartures() != departures && Object::FindLoadedObject(instanceID) != this)
                return;
        }
        // An entry without a component still uses up one receiver, as CountReceivers works from
        // the entries. Once either change count moves, the number may no longer fit the list, so
        // it becomes -1 and the walk visits every entry still to come.
        if (receivers > 0)
            receivers = StructureChangeCount() == structure && handler->SupportChangeCount() == support
                            ? receivers - 1
                            : -1;
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    MessageHandler* handler = GetMessageHandlerPointer();
    if (handler == nullptr)
        return false;
    if (m_MessageTally != nullptr)
        return CountReceivers(*m_MessageTally, message.messageID) != 0;
    for (const ComponentEntry& entry : m_Component)
        if (handler->HasMessageCallback(entry.classID, message.messageID))
            return true;
    return false;
}

uint32_t GameObject::ComputeSupportedMessages()
{
    uint32_t mask = 0;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        Component* component = GetComponentAtIndex(i);
        if (component != nullptr)
            mask |= component->ListHandledMessages();
    }
    return mask;
}

// Each class is asked once and its number of entries added: twelve entries of a handling class and
// five of another give 12. The handler must exist, which both callers check first.
int GameObject::CountReceivers(const MessageTally& tally, int messageID) const
{
    MessageHandler* handler = GetMessageHandlerPointer();
    int receivers = 0;
    for (const auto& [classID, count] : tally.classes)
        if (handler->HasMessageCallback(classID, messageID))
            receivers += count;
    return receivers;
}

void GameObject::ForgetMessageTally()
{
    m_MessageTally.reset();
}

uint32_t GameObject::TallyAllComponents()
{
    if (m_MessageTally == nullptr)
        m_MessageTally = std::make_unique<MessageTally>();
    MessageTally& tally = *m_MessageTally;
    // Starts from zero even when a tally exists, so repeated calls count nothing twice.
    std::fill(std::begin(tally.bitCounts), std::end(tally.bitCounts), 0u);
    tally.classes.clear();
    tally.counted.clear();
    // The classes first: a transform's list asks them.
    for (const ComponentEntry& entry : m_Component)
        tally.AddClass(entry.classID);
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        Component* component = GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        // A component listed twice is counted once, as the mask has its bits once.
        auto [counted, first] = tally.counted.try_emplace(component, 0u);
        if (!first)
            continue;
        counted->second = component->ListHandledMessages();
        tally.Count(counted->second, 1);
    }
    return tally.Mask();
}

// Needs a tally, and ignores a component not counted in it. The stored bits are taken off and the
// new ones added: going from 0b011 to 0b110 lowers counter 0, raises counter 2 and leaves counter
// 1 as it was.
void GameObject::RetallyComponent(Component& component)
{
    auto counted = m_MessageTally->counted.find(&component);
    if (counted == m_MessageTally->counted.end())
        return;
    const uint32_t handled = component.ListHandledMessages();
    if (handled == counted->second)
        return;
    m_MessageTally->Count(counted->second, -1);
    m_MessageTally->Count(handled, 1);
    counted->second = handled;
}

// Corrects the tally alone; the mask is neither rebuilt nor published here.
void GameObject::RetallyHandledMessages(Component& component)
{
    if (m_MessageTally != nullptr)
        RetallyComponent(component);
}

// A transform handles its change when another component does: it is the one
// list that follows the entries and the message tables, which change without
// telling the object, so it is listed again on every update.
void GameObject::ApplyTalliedMessages()
{
    int transforms = 0;
    for (const auto& [classID, count] : m_MessageTally->classes)
        if (Object::IsDerivedFromClassID(classID, Transform::kClassID))
            transforms += count;
    // The loop below lists a single transform again, so with several the whole tally is rebuilt
    // instead.
    if (transforms > 1)
    {
        UpdateSupportedMessages();
        return;
    }
    for (int i = 0; transforms == 1 && i < GetComponentCount(); ++i)
        if (Object::IsDerivedFromClassID(m_Component[size_t(i)].classID, Transform::kClassID))
        {
            if (Component* transform = GetComponentAtIndex(i))
                RetallyComponent(*transform);
            break;
        }
    const uint32_t old = m_SupportedMessages;
    m_SupportedMessages = m_MessageTally->Mask();
    PublishSupportedMessages(old);
}

// With a tally, only this component and a single transform need listing again; otherwise every
// component is asked.
void GameObject::UpdateSupportedMessagesOf(Component& component)
{
    if (m_MessageTally == nullptr || m_IsDestroying)
    {
        UpdateSupportedMessages();
        return;
    }
    RetallyComponent(component);
    ApplyTalliedMessages();
}

void GameObject::UpdateSupportedMessages()
{
    const uint32_t old = m_SupportedMessages;
    m_SupportedMessages = 0;
    // Seventeen components bring in the tally, sixteen do not. Once made it stays in use even if
    // the object shrinks, until ForgetMessageTally drops it.
    if (!m_IsDestroying)
        m_SupportedMessages = m_MessageTally != nullptr || GetComponentCount() > kTallyComponentCount
                                  ? TallyAllComponents()
                                  : ComputeSupportedMessages();
    PublishSupportedMessages(old);
}

// Expects the new mask to be stored already and the previous one as its argument. An equal mask
// ends the call, which spares the components from updates that changed nothing.
void GameObject::PublishSupportedMessages(uint32_t old)
{
    if (m_SupportedMessages == old)
        return;
    LayerMessagesActiveChanges::Note();
    if (m_IsDestroying)
        return;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        Component* component = GetComponentAtIndex(i);
        if (component != nullptr)
            component->HandledMessagesChanged(m_SupportedMessages);
    }
}

// ---- Layer and tag ----

void GameObject::SetLayer(uint32_t layer)
{
    if (layer > uint32_t(kMaxLayer))
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = layer;
    LayerMessagesActiveChanges::Note();
    MessageData data;
    SendMessageAny(kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // The tag decides between the tagged and the untagged list, so the node is placed anew.
    // Receivers then get the same message as for a layer change.
    UpdateActiveListMembership();
    MessageData data;
    SendMessageAny(kOnLayersChanged, data);
}

void GameObject::UpdateActiveListMembership()
{
    // Unlinking first keeps the node in at most one list and leaves an inactive object in none.
    // Linking puts it at the back, so a repeated call moves the object behind the others in the
    // order the tag lookups follow.
    m_ActiveListNode.RemoveFromList();
    if (s_ActiveGameObjectLists == nullptr || !IsActive())
        return;
    if (m_Tag != kUntaggedTag)
        s_ActiveGameObjectLists->tagged.push_back(m_ActiveListNode);
    else
        s_ActiveGameObjectLists->untagged.push_back(m_ActiveListNode);
}

void GameObject::BeginDestruction()
{
    // Set before the components are told: from here on a mask update yields 0 and calls no
    // component, even if one of them triggers it.
    m_IsDestroying = 1;
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        Component* component = GetComponentAtIndex(i);
        if (component != nullptr)
            component->BeforeComponentDestroyed();
    }
}

// ---- Consistency after loading ----

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    const int32_t id = GetInstanceID();
    // The repairs below change the entries directly.
    ForgetMessageTally();

    // After an erase the index stays put, because the next entry has moved into its place.
    for (int i = 0; i < GetComponentCount();)
    {
        const ComponentEntry& entry = m_Component[size_t(i)];
        if (!Object::IsObjectAvailable(entry.component.GetInstanceID()))
        {
            LogObjectError(FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                                        Object::ClassIDToString(entry.classID).c_str()),
                           id);
            m_Component.erase(m_Component.begin() + i);
            NoteStructureChange();
            continue;
        }
        ++i;
    }

    if (!m_Component.empty())
    {
        for (ComponentEntry& entry : m_Component)
            (void)entry.component.Get();
        for (int i = 0; i < GetComponentCount();)
        {
            ComponentEntry& entry = m_Component[size_t(i)];
            Component* component = entry.component.Get();
            if (component == nullptr)
            {
                LogObjectError("Failed to load component (" + Object::ClassIDToString(entry.classID) +
                                   ")! Removing it!",
                               id);
                m_Component.erase(m_Component.begin() + i);
                NoteStructureChange();
                continue;
            }
            GameObject* owner = component->GetGameObject();
            // A component without an owner is adopted. One that belongs to another game object
            // keeps that owner and only loses its entry here.
            if (owner == nullptr)
            {
                component->SetGameObjectInternal(this);
                LogObjectError("Component (" + component->GetClassName() + ") has a broken GameObject reference. Fixing!",
                               id);
            }
            else if (owner != this)
            {
                LogObjectError("Failed to load component (" + component->GetClassName() + ")! Removing it!", id);
                component->SetHideFlags(kForeignComponentHideFlags);
                m_Component.erase(m_Component.begin() + i);
                NoteStructureChange();
                continue;
            }
            // Dispatch and queries trust the entry's class: it must be the component's own, not the file's.
            entry.classID = component->GetCachedClassID();
            NoteStructureChange();
            ++i;
        }
    }

    // Has to follow the loop above: KeepOneTransform goes by the entries' classes, which that loop
    // has just corrected.
    if (KeepOneTransform() == 0)
    {
        LogObjectError("Transform component could not be found on game object. Adding one!", id);
        AddSingleComponent(*this, Transform::kClassID, nullptr, nullptr);
    }
    // The tally was dropped at the start, so this lists every component that is left.
    UpdateSupportedMessages();
}

// Returns how many transforms were found, surplus ones included, so only 0 tells the caller that
// none exists. With transforms at 0, 3 and 5, the one at 3 is taken out, the one at 5 moves to 4
// and is taken out in turn, and the result is 3.
int GameObject::KeepOneTransform()
{
    const int32_t id = GetInstanceID();
    int transformCount = 0;
    for (int i = 0; i < GetComponentCount();)
    {
        if (m_Component[size_t(i)].classID != Transform::kClassID)
        {
            ++i;
            continue;
        }
        ++transformCount;
        if (transformCount == 1)
        {
            ++i;
            continue;
        }
        // On a persistent object the surplus is only reported and its entries stay as they are.
        if (IsPersistent())
        {
            LogObjectError("Object has multiple transform components!", id);
            ++i;
            continue;
        }
        Transform* surplus = static_cast<Transform*>(GetComponentAtIndex(i));
        // Leaves its parent with the world placement kept, before it is handed to a game object of
        // its own.
        surplus->SetParent(nullptr, kSetParentKeepWorldPlacement);
        RemoveComponentAtIndex(i);
        GameObject* orphan = CreateGameObjectFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
        if (orphan != nullptr)
        {
            orphan->SetName("!! ORPHAN TRANSFORM !!");
            orphan->AttachComponent(*surplus);
        }
        LogObjectError("Object has multiple transform components. Created dummy GameObject and added transform to it!",
                       id);
    }
    return transformCount;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(GameObject)

// ---- Free functions ----

GameObject* CreateGameObjectFromCode(int awakeMode, MemoryLabel label)
{
    Object* object = Object::Produce(GameObject::kClassID, 0, label, ObjectCreationMode::CreateDefault);
    if (object == nullptr)
        return nullptr;
    GameObject* gameObject = static_cast<GameObject*>(object);
    // The object gets its default values before it wakes. No component is added here, so a caller
    // that wants a transform has to attach one.
    gameObject->Reset();
    gameObject->AwakeAfterLoad(awakeMode);
    return gameObject;
}

Component* GetComponentOfClass(GameObject& gameObject, int classID)
{
    return gameObject.QueryComponentDerived(classID);
}

// Appends to out without clearing it, depth first, an object's own components ahead of its
// children's. When activity is checked, an inactive object contributes nothing, but its children
// are still visited and each is judged by itself.
static void CollectComponentsInChildren(GameObject& gameObject, bool checkActivity, int classID,
                                        dynamic_array<Component*>& out)
{
    if (!checkActivity || gameObject.IsActive())
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), classID))
                out.push_back(gameObject.GetComponentAtIndex(i));
    }
    Transform* transform = gameObject.GetTransform();
    for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != nullptr ? child->GetGameObject() : nullptr;
        if (childObject != nullptr)
            CollectComponentsInChildren(*childObject, checkActivity, classID, out);
    }
}

void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID,
                             dynamic_array<Component*>& out)
{
    CollectComponentsInChildren(gameObject, !includeInactive, classID, out);
}

void GetComponentsInChildrenDerived(GameObject& gameObject, int classID, dynamic_array<Component*>& out)
{
    CollectComponentsInChildren(gameObject, false, classID, out);
}

// The search starts at the game object itself and climbs, so the nearest match wins; activity
// plays no part. It moves along transforms, so without one the loop never starts and the result is
// null.
template <bool Exact> static Component* FindComponentUpwards(GameObject& gameObject, int classID)
{
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr)
            continue;
        Component* found = Exact ? owner->QueryComponentExact(classID) : owner->QueryComponentDerived(classID);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

Component* FindComponentUpwardsExact(GameObject& gameObject, int classID)
{
    return FindComponentUpwards<true>(gameObject, classID);
}

Component* FindComponentUpwardsDerived(GameObject& gameObject, int classID)
{
    return FindComponentUpwards<false>(gameObject, classID);
}

GameObject* FindGameObjectWithTag(uint16_t tag)
{
    if (s_ActiveGameObjectLists == nullptr)
        return nullptr;
    // UpdateActiveListMembership links only active objects and puts those with kUntaggedTag on the
    // other list, so neither inactive nor untagged objects are looked at here.
    IntrusiveList<GameObject>& list = s_ActiveGameObjectLists->tagged;
    for (auto* node = list.first(); node != nullptr; node = list.next(node))
        if (node->GetOwner()->GetTag() == tag)
            return node->GetOwner();
    return nullptr;
}

void FindGameObjectsWithTag(uint16_t tag, dynamic_array<GameObject*>& out)
{
    if (s_ActiveGameObjectLists == nullptr)
        return;
    IntrusiveList<GameObject>& list = s_ActiveGameObjectLists->tagged;
    for (auto* node = list.first(); node != nullptr; node = list.next(node))
        if (node->GetOwner()->GetTag() == tag)
            out.push_back(node->GetOwner());
}

Component* FindMainCamera()
{
    dynamic_array<GameObject*> candidates(kMemTempAlloc);
    FindGameObjectsWithTag(kMainCameraTag, candidates);
    for (GameObject* candidate : candidates)
    {
        Component* camera = candidate->QueryComponentExact(kCameraClassID);
        // The class check comes before the cast that reads the enabled state. A tagged object
        // whose camera is disabled is passed over, so a later one can still be chosen.
        if (camera != nullptr && Object::IsDerivedFromClassID(camera->GetCachedClassID(), Behaviour::kClassID) &&
            static_cast<Behaviour*>(camera)->GetEnabled())
            return camera;
    }
    return nullptr;
}

// An undefined tag is reported and still returned as -1, which callers have to test for before
// using it as a tag.
int StringToTagChecked(const char* name)
{
    const int tag = TagManager::StringToTag(name);
    if (tag == -1)
        ErrorString(FormatString("Tag: %s is not defined!", name).c_str());
    return tag;
}

void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &live, false);
    // IDs are kept instead of pointers because a receiver may destroy objects whose turn is still
    // to come. The set also fixes the order, ascending by instance ID, and objects created during
    // the sending are left out.
    std::set<int32_t> active;
    for (Object* object : live)
        if (static_cast<GameObject*>(object)->IsActive())
            active.insert(object->GetInstanceID());
    for (int32_t id : active)
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), GameObject::kClassID))
            continue;
        GameObject* gameObject = static_cast<GameObject*>(object);
        // Asked again at the object's turn, since an earlier receiver may have deactivated it.
        if (gameObject->IsActive())
            gameObject->SendMessageAny(message, data);
    }
}

std::string ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    // A script behaviour's type text is its script's class name, which only the
    // scripting bridge knows; until it is installed the behaviour has no script.
    std::string typeText;
    // The text for kMonoBehaviourClassID stays empty, so such an object named Lamp reads "Lamp
    // ()".
    if (object->GetCachedClassID() != kMonoBehaviourClassID)
        typeText = "NexilEngine." + object->GetClassName();
    return FormatString("%s (%s)", object->GetName(), typeText.c_str());
}
