#pragma once

#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/UserList.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimationClip;
class MessageIdentifier;
namespace motive
{
struct ControllerConstant;
}
// The binding tables a controller builds for its constant and clips (made by
// the animation-set builder).
struct AnimationSetBindings;

// What an animator plays: a compiled controller constant, the animation set
// built for it, the clips whose positions are the set's clip indices, and the
// texts of its identifiers. Two lists tie it to the objects around it: its
// users (animators, override controllers), told "OnDidModifyAnimatorController",
// and the clips it uses, whose "OnDidModifyMotion" reaches it.
class RuntimeAnimatorController : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    using ClipList = std::vector<PPtr<AnimationClip>>;

    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode);
    ~RuntimeAnimatorController() override;

    virtual const motive::ControllerConstant* GetControllerConstant() const = 0;
    virtual const AnimationSetBindings* GetAnimationSetBindings() = 0;
    // By value: the clip of clip index i at position i.
    virtual ClipList GetAnimationClips() const = 0;
    // The size of GetAnimationClips and its entry i (i below the size),
    // without copying the list: every frame's event firing asks.
    virtual size_t GetAnimationClipCount() const = 0;
    virtual PPtr<AnimationClip> GetAnimationClip(size_t index) const = 0;
    // The identifier's text, or an empty one.
    virtual std::string GetNameForID(uint32_t id) const = 0;
    // Links the controller to every clip of GetClipsForRegistration that
    // resolves (loading it when needed), after unlinking all it had.
    virtual void RegisterAsClipUser();
    virtual ClipList GetClipsForRegistration() const = 0;

    // To every user, the last linked first.
    void NotifyUsers(const MessageIdentifier& message);
    UserList& GetUserList() { return m_Users; }
    const UserList& GetClipDependencies() const { return m_ClipDependencies; }

private:
    UserList m_Users;
    UserList m_ClipDependencies;
};

template <class TransferFunction> void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
