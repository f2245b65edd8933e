#pragma once

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/strings/ConstantString.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/IntrusiveList.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/TaggedReference.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AwakeAfterLoadQueue;
class GameObject;
class Transform;
class MessageIdentifier;
struct MessageData;

// {class ID at attachment, component}; the class ID decides dispatch and queries
// without resolving the component.
struct ComponentEntry
{
    int32_t classID = 0;
    TaggedReference<Component> component;
};

// The active-in-hierarchy game objects, by tag: list 0 holds tagged ones, list 1 untagged ones.
struct ActiveGameObjectLists
{
    IntrusiveList<GameObject> tagged;
    IntrusiveList<GameObject> untagged;
};

// Null before GameObject's class initialisation and after its clean-up.
ActiveGameObjectLists* GetActiveGameObjectLists();

constexpr int kMaxLayer = 31;
constexpr uint16_t kUntaggedTag = 0;
constexpr uint16_t kMainCameraTag = 5;

// The node of the scene: a named container of components with a layer, a tag
// and its own active flag. Main thread only.
class GameObject : public EditorExtension
{
    NEXIL_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    using Container = dynamic_array<ComponentEntry>;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    // AwakeAfterLoad for a game object whose entries all name transforms, when
    // no transform listens to its changes: such entries handle no message, so
    // the supported messages are computed again only when some were set.
    void AwakeAfterLoadWithTransformsOnly(int awakeMode);
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;

    // Activity.
    bool IsActive();
    // Whether IsActive's kept answer is "active" (false also while no answer
    // is kept), without working one out: per-frame passes test it inline.
    bool IsKnownActive() const { return m_ActiveCache == 1; }
    bool IsSelfActive() const { return m_IsActive; }
    void SetActive(bool active);
    void Activate();
    void Deactivate(int operation);
    void SetActiveRecursively(bool active);
    void ApplyActivationChange(int operation);
    void ReevaluateActivation();
    bool IsActivating() const { return m_IsActivating != 0; }
    bool IsDestroying() const { return m_IsDestroying != 0; }
    // The activation value on disk, before awakening; activation does not run.
    void SetSelfActiveFlagWithoutActivation(bool active)
    {
        m_IsActive = active;
        NoteActivityChange();
    }
    // Grows whenever some game object's active flag or activity may have
    // changed; the hook (null by default) is called each time, so a pass that
    // cached who is active looks again.
    static uint32_t ActivityChangeCount() { return s_ActivityChanges; }
    using ActivityChangeHook = void (*)();
    static void SetActivityChangeHook(ActivityChangeHook hook) { s_ActivityChangeHook = hook; }

    // Components.
    void AttachComponent(Component& component);
    // A game object holds one transform: every transform after the first
    // goes, out of its hierarchy, to a new game object of its own (a scene
    // object's; a persistent one's are only reported). Returns how many the
    // game object listed.
    int KeepOneTransform();
    void AddComponentInternal(Component& component);
    void RemoveComponentAtIndex(int index);
    int GetComponentIndex(const Component* component);
    int GetComponentCount() const { return int(m_Component.size()); }
    int GetComponentClassIDAtIndex(int index) const { return m_Component[size_t(index)].classID; }
    Component* GetComponentAtIndex(int index) { return m_Component[size_t(index)].component.Get(); }
    Component* QueryComponentExact(int classID);
    Component* QueryComponentDerived(int classID);
    int CountDerivedComponents(int classID);
    Component* FindConflictingComponent(int classID);
    Transform* GetTransform();
    // The raw list, for the loading repairs, cloning and tests: a caller that
    // changes it notes the change (NoteStructureChange).
    Container& GetComponentContainerInternal()
    {
        ForgetMessageTally();
        return m_Component;
    }

    // Messages.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    // Lists what every component handles again.
    void UpdateSupportedMessages();
    // The same mask, after only this component's list may have changed (its
    // awakening, its attachment): a large object lists it and its transform
    // alone.
    void UpdateSupportedMessagesOf(Component& component);
    // This component's list may have changed (its script class did): a large
    // object counts it again, and the mask follows at the next update, as
    // when every component is listed then.
    void RetallyHandledMessages(Component& component);
    // What the components handle now, without keeping it.
    uint32_t ComputeSupportedMessages();
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    // A component of this object handles the message.
    bool WillHandleMessage(const MessageIdentifier& message);

    // Layer and tag.
    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    void UpdateActiveListMembership();
    IntrusiveListNode<GameObject>& GetActiveListNode() { return m_ActiveListNode; }

    // The player keeps no static flags: no object is static or statically
    // batchable, and setting the flag changes nothing.
    bool IsStatic() const { return false; }
    void SetIsStatic(bool) {}
    bool IsStaticBatchable() const { return false; }

    void BeginDestruction();

    // The values an in-memory copy of Transfer carries (layer, name, tag, own
    // active flag), taken from source directly for a clone; nothing is awakened
    // or activated. Keep in step with Transfer.
    void CopyInMemoryValuesFrom(const GameObject& source);

private:
    struct MessageTally;
    uint32_t TallyAllComponents();
    void RetallyComponent(Component& component);
    void ApplyTalliedMessages();
    void PublishSupportedMessages(uint32_t old);
    // How many entries' classes handle the message.
    int CountReceivers(const MessageTally& tally, int messageID) const;
    void ForgetMessageTally();

    // Layers index 32-bit masks: an out-of-range layer from data would shift past the word.
    void ClampLayerFromData();
    static void NoteActivityChange()
    {
        ++s_ActivityChanges;
        if (s_ActivityChangeHook != nullptr)
            s_ActivityChangeHook();
    }
    // Main thread only, as activation is.
    static inline uint32_t s_ActivityChanges = 0;
    static inline ActivityChangeHook s_ActivityChangeHook = nullptr;

    static void PropagateActivation(GameObject& gameObject, int operation, AwakeAfterLoadQueue& queue);
    void SetActiveFlagRecursively(bool active);
    void UnlinkFromActiveList() { m_ActiveListNode.RemoveFromList(); }

    Container m_Component;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    // 255 = not computed, else the last IsActive answer.
    uint8_t m_ActiveCache = kActiveNotComputed;
    // Set when destruction began; never cleared.
    uint8_t m_IsDestroying = 0;
    // Set while PropagateActivation works on this object.
    uint8_t m_IsActivating = 0;
    uint32_t m_SupportedMessages = 0;
    // Only for an object with many components: what they handle, counted, so
    // that adding or removing one lists no other. Null while the entries were
    // changed from outside since the last full listing.
    std::unique_ptr<MessageTally> m_MessageTally;
    ConstantString m_Name;
    IntrusiveListNode<GameObject> m_ActiveListNode;

    static constexpr uint8_t kActiveNotComputed = 255;
};

// Allocated under the label, given a runtime ID, reset and awakened; nothing
// attached and inactive.
GameObject* CreateGameObjectFromCode(int awakeMode, MemoryLabel label);

// Queries over game objects.
Component* GetComponentOfClass(GameObject& gameObject, int classID);
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID,
                             dynamic_array<Component*>& out);
void GetComponentsInChildrenDerived(GameObject& gameObject, int classID, dynamic_array<Component*>& out);
Component* FindComponentUpwardsExact(GameObject& gameObject, int classID);
Component* FindComponentUpwardsDerived(GameObject& gameObject, int classID);
GameObject* FindGameObjectWithTag(uint16_t tag);
void FindGameObjectsWithTag(uint16_t tag, dynamic_array<GameObject*>& out);
// The first enabled exact Camera (class 20) of the objects tagged "MainCamera".
Component* FindMainCamera();
// The tag number of a name; -1 (after the error "Tag: %s is not defined!") when undefined.
int StringToTagChecked(const char* name);
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data);
// "name (NexilEngine.Class)", or "null".
std::string ObjectToString(Object* object);

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if ((transfer.GetFlags() & kSerializeForInMemoryCopy) == 0)
    {
        std::vector<std::pair<int32_t, PPtr<Component>>> components(m_Component.size());
        for (size_t i = 0; i < m_Component.size(); ++i)
            components[i] = {m_Component[i].classID, PPtr<Component>(m_Component[i].component.GetInstanceID())};
        transfer.Transfer(components, "m_Component", kStrongReferenceMetaFlags);
        if constexpr (TransferFunction::IsReading())
        {
            m_Component.clear();
            for (const auto& component : components)
            {
                ComponentEntry entry;
                entry.classID = component.first;
                entry.component.SetInstanceID(component.second.GetInstanceID());
                m_Component.push_back(entry);
            }
            ForgetMessageTally();
            NoteStructureChange();
        }
        else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            ForgetMessageTally();
            for (size_t i = 0; i < m_Component.size() && i < components.size(); ++i)
                if (components[i].second.GetInstanceID() != m_Component[i].component.GetInstanceID())
                    m_Component[i].component.SetInstanceID(components[i].second.GetInstanceID());
            NoteStructureChange();
        }
    }
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Layer, "m_Layer");
        std::string name(m_Name.c_str());
        transfer.Transfer(name, "m_Name");
        if constexpr (TransferFunction::IsReading())
            m_Name.assign(name.c_str(), GetMemoryLabel());
        transfer.Transfer(m_Tag, "m_Tag");
        transfer.Transfer(m_IsActive, "m_IsActive");
        if constexpr (TransferFunction::IsReading())
            ClampLayerFromData();
    }
}
