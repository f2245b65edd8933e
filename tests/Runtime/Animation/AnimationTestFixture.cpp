/*
 * Builds an object model in which animation clips report their changes, and collects those reports
 * as strings in one journal. UserMessage runs when a ClipUser receives kOnDidModifyMotion,
 * ClipChanged when the clip-changed hook fires; both append to the static vector behind
 * ClipUser::Journal, so a test reads them in order of arrival. SetUp adds the message callback
 * between creating and initialising the handler, and TearDown deletes the live objects while the
 * handler and the name tables still exist.
 */
#include "tests/Runtime/Animation/AnimationTestFixture.h"

#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"

namespace
{
void UserMessage(Object* receiver, int, MessageData&)
{
    ClipUser::Journal().push_back(std::string("Modified ") + receiver->GetName());
}

void ClipChanged(AnimationClip* clip, AnimationClip::States&)
{
    ClipUser::Journal().push_back(std::string("Changed ") + (clip != nullptr ? clip->GetName() : "null"));
}
} // namespace

std::vector<std::string>& ClipUser::Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

void AnimationFixture::SetUp()
{
    ObjectModelFixture::SetUp();
    CreateNameConversionTables();
    RegisterAnimationClasses();
    Object::RegisterClassCallbacks(ClipUser::kClassID, &ClipUser::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    MessageHandler::RegisterMessageCallback(ClipUser::kClassID, kOnDidModifyMotion, &UserMessage, 0);
    GetMessageHandler().Initialize();
    AnimationClip::SetClipChangedCallback(&ClipChanged);
    // Comes last because the journal is static and outlives one fixture: entries from an earlier
    // test or from the steps above would otherwise be counted.
    Journal().clear();
}

void AnimationFixture::TearDown()
{
    DeleteAllLiveObjects();
    AnimationClip::SetClipChangedCallback(nullptr);
    DestroyMessageHandler();
    DestroyNameConversionTables();
    ObjectModelFixture::TearDown();
}

AnimationClip* AnimationFixture::NewClip(const char* name)
{
    AnimationClip* clip = NewObject<AnimationClip>();
    clip->SetName(name);
    return clip;
}

ClipUser* AnimationFixture::NewUser(const char* name, AnimationClip& clip)
{
    ClipUser* user = NewObject<ClipUser>();
    user->SetName(name);
    clip.AddUser(user->users);
    return user;
}
