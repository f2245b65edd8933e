/*
 * Keeps a compiled controller and the animation set built from it in one allocator, and ties their
 * lifetimes together. Reading fills the constant and then checks it; awakening registers with the
 * clips and builds the set; a clip's change message builds it again and passes the news on to the
 * controller's users. Since both pointers lead into the same blocks, they are cleared together
 * whenever the allocator is reset.
 */
#include "Runtime/Animation/Animator/AnimatorController.h"

#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/TransferFunctions.h"

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AnimatorController)

namespace
{
void OnClipModified(Object* receiver, int, MessageData&)
{
    // The set is rebuilt before users are notified, so a user that rebinds on the message already
    // gets the new one.
    auto* controller = static_cast<AnimatorController*>(receiver);
    controller->RebuildAnimationSet();
    controller->NotifyUsers(kOnDidModifyAnimatorController);
}
} // namespace

AnimatorController::AnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(kBlobBlockSize)
{
}

AnimatorController::~AnimatorController()
{
    // Users hear of the change while the constant and the set are still in memory.
    NotifyUsers(kOnDidModifyAnimatorController);
    m_TOS.clear();
    // The constant and the animation set go with the allocator's blocks.
    m_AnimationSet = nullptr;
    m_Controller = nullptr;
    m_Allocator.Reset();
    m_AnimationClips.clear();
}

void AnimatorController::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnDidModifyMotion, &OnClipModified, 0);
    motive::RegisterControllerConstantRenames();
    motive::RegisterAvatarConstantRenames();
    motive::RegisterStateConstantRenames();
}

void AnimatorController::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // A repeated awakening stops here, before registering with the clips again, and so does a
    // controller whose constant was dropped after reading.
    if (m_Controller == nullptr || m_AnimationSet != nullptr)
        return;
    RegisterAsClipUser();
    m_AnimationSet = CreateAnimationSetBindings(m_Controller, GetAnimationClips(), m_Allocator);
}

void AnimatorController::RebuildAnimationSet()
{
    // Only a set that was built is rebuilt: before its awakening the controller has none.
    if (m_Controller == nullptr || m_AnimationSet == nullptr)
        return;
    m_AnimationSet = CreateAnimationSetBindings(m_Controller, GetAnimationClips(), m_Allocator);
}

std::string AnimatorController::GetNameForID(uint32_t id) const
{
    const auto found = m_TOS.find(id);
    return found != m_TOS.end() ? found->second : std::string();
}

motive::ControllerConstant* AnimatorController::CreateControllerConstant(UInt64 reserve)
{
    // An existing constant is returned as it stands, and the reserve is then ignored.
    if (m_Controller != nullptr)
        return m_Controller;
    m_Controller = motive::memory::NewBlobRoot<motive::ControllerConstant>(m_Allocator, size_t(reserve));
    return m_Controller;
}

void AnimatorController::ValidateControllerConstantAfterRead()
{
    if (m_Controller == nullptr)
        return;
    const std::string problem = motive::ValidateControllerConstant(*m_Controller);
    if (problem.empty())
        return;
    const std::string message = std::string("The animator controller '") + GetName() + "' is dropped: " + problem + ".";
    ErrorStringObject(message.c_str(), GetInstanceID());
    // With both pointers null, awakening builds no set; the clips and identifier texts stay.
    m_Controller = nullptr;
    m_AnimationSet = nullptr;
    m_Allocator.Reset();
}
