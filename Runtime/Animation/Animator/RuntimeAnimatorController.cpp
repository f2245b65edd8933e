/*
 * Ties a controller to the clips it uses and the objects that use it: registration rebuilds the
 * clip links from nothing, and destruction tells the users before both lists are emptied.
 */
#include "Runtime/Animation/Animator/RuntimeAnimatorController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/serialize/TransferFunctions.h"

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(RuntimeAnimatorController)

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Users(this, kMemDynamicArray), m_ClipDependencies(this, kMemDynamicArray)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // Has to precede the clears, since an emptied user list would deliver the message to nobody.
    NotifyUsers(kOnDidModifyAnimatorController);
    m_ClipDependencies.Clear();
    m_Users.Clear();
}

void RuntimeAnimatorController::RegisterAsClipUser()
{
    const ClipList clips = GetClipsForRegistration();
    // Old links go first, so registering again leaves none behind.
    m_ClipDependencies.Clear();
    m_ClipDependencies.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference)
            clip->AddUser(m_ClipDependencies);
}

void RuntimeAnimatorController::NotifyUsers(const MessageIdentifier& message)
{
    m_Users.SendMessage(message);
}
