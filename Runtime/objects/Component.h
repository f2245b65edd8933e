#pragma once

#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/StructureChangeCount.h"
#include "Runtime/objects/TaggedReference.h"
#include "Runtime/serialize/TransferFlags.h"

#include <cstdint>

class GameObject;
class MessageIdentifier;
struct MessageData;

// Why a component is told to deactivate.
enum DeactivateOperation : int
{
    kNormalDeactivate = 0,
    kWillDestroySingleComponentDeactivate = 2,
    kWillDestroyGameObjectDeactivate = 3,
};

// The meta flags of the scene graph's own references: a strong reference
// (collectors follow it) and one that is not.
constexpr int kStrongReferenceMetaFlags = 0x10041;
constexpr int kWeakReferenceMetaFlags = 0x10001;

// A part of exactly one game object (of none only while it is built or destroyed).
class Component : public EditorExtension
{
    NEXIL_DECLARE_OBJECT_CLASS(Component, EditorExtension, 2, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Component(MemoryLabel label, ObjectCreationMode mode);
    ~Component() override;

    // Resolves the game object link.
    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    // The game object's name; the class name without a game object.
    const char* GetName() const override;
    void SetName(const char* name) override;

    // The OR of the supported-message bits this component reacts to.
    virtual uint32_t ListHandledMessages() { return 0; }
    // The game object's supported-messages mask changed.
    virtual void HandledMessagesChanged(uint32_t) {}
    virtual void BeforeComponentDestroyed() {}
    virtual void Deactivate(int) {}

    GameObject* GetGameObject() const { return m_GameObject.Get(); }
    int32_t GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }
    // Whether GetGameObject returns without a lookup (and so without loading anything).
    bool IsGameObjectLinkResolved() const { return m_GameObject.IsResolved(); }
    // Sets the link only; GameObject keeps the list. Activation sets the same
    // link again on every component, which is no change.
    void SetGameObjectInternal(GameObject* gameObject)
    {
        if (m_GameObject.GetWord() == reinterpret_cast<uintptr_t>(gameObject))
            return;
        m_GameObject.Set(gameObject);
        NoteStructureChange();
    }
    // The raw link, for cloning: a caller that changes it notes the change
    // (NoteStructureChange).
    TaggedReference<GameObject>& GetGameObjectLinkInternal() { return m_GameObject; }
    // Nothing without a game object.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);

protected:
    TaggedReference<GameObject> m_GameObject;
};

template <class TransferFunction> void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if ((transfer.GetFlags() & kSerializeForInMemoryCopy) != 0)
        return;
    PPtr<GameObject> gameObject(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kStrongReferenceMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
        NoteStructureChange();
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (gameObject.GetInstanceID() != m_GameObject.GetInstanceID())
        {
            m_GameObject.SetInstanceID(gameObject.GetInstanceID());
            NoteStructureChange();
        }
    }
}
