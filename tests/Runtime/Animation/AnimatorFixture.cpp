/*
 * Gives the animator tests a running object model and a journal of the messages their assets send.
 * SetUp registers the classes, then the message callbacks, and initializes the handler last;
 * TearDown deletes the objects before it takes down what they rely on. Both callbacks append to
 * one journal shared by the whole process. Stored and Restore turn an object into bytes and back.
 */
#include "tests/Runtime/Animation/AnimatorFixture.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cstring>

namespace
{
// The cast is unchecked and holds because the callback is registered for the watcher's class ID
// only.
void AvatarMessage(Object* receiver, int, MessageData&)
{
    auto* user = static_cast<AssetUserWatcher*>(receiver);
    // Looks at the avatar at the moment the message arrives. A watcher that was given no avatar
    // reports "constant gone".
    const bool there = user->watchedAvatar != nullptr && user->watchedAvatar->GetAvatarConstant() != nullptr;
    AssetUserWatcher::Journal().push_back(std::string("Avatar ") + receiver->GetName() +
                                         (there ? ", constant there" : ", constant gone"));
}

void ControllerMessage(Object* receiver, int, MessageData&)
{
    AssetUserWatcher::Journal().push_back(std::string("Controller ") + receiver->GetName());
}
} // namespace

std::vector<std::string>& AssetUserWatcher::Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

void AnimatorFixture::SetUp()
{
    ObjectModelFixture::SetUp();
    CreateNameConversionTables();
    RegisterAnimationClipClasses();
    RegisterAnimatorClasses();
    Object::RegisterClassCallbacks(AssetUserWatcher::kClassID, &AssetUserWatcher::RegisterClass, nullptr, nullptr,
                                   nullptr);
    // Comes after the watcher's own registration, so that its class is set up along with the
    // engine's.
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    MessageHandler::RegisterMessageCallback(AssetUserWatcher::kClassID, kOnDidModifyAvatar, &AvatarMessage, 0);
    MessageHandler::RegisterMessageCallback(AssetUserWatcher::kClassID, kOnDidModifyAnimatorController,
                                            &ControllerMessage, 0);
    GetMessageHandler().Initialize();
    // The journal is static and would otherwise still hold the entries of the previous test.
    Journal().clear();
}

void AnimatorFixture::TearDown()
{
    // Has to come first: a dying controller still sends messages to its users, which need the
    // handler.
    DeleteAllLiveObjects();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    ObjectModelFixture::TearDown();
}

Avatar* AnimatorFixture::NewAvatar(const char* name)
{
    Avatar* avatar = NewObject<Avatar>();
    avatar->SetName(name);
    return avatar;
}

AnimatorController* AnimatorFixture::NewController(const char* name)
{
    AnimatorController* controller = NewObject<AnimatorController>();
    controller->SetName(name);
    return controller;
}

AnimationClip* AnimatorFixture::NewClip(const char* name)
{
    AnimationClip* clip = NewObject<AnimationClip>();
    clip->SetName(name);
    return clip;
}

AssetUserWatcher* AnimatorFixture::NewUser(const char* name, UserList& list)
{
    AssetUserWatcher* user = NewObject<AssetUserWatcher>();
    user->SetName(name);
    user->node.SetTarget(&list);
    return user;
}

std::vector<uint8_t> AnimatorFixture::Stored(Object& object)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(object, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void AnimatorFixture::Restore(Object& object, const std::vector<uint8_t>& stored)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(stored.size());
    // memcpy must not be given a null pointer even for zero bytes, and an empty vector may have
    // one.
    if (!stored.empty())
        std::memcpy(bytes.data(), stored.data(), stored.size());
    ReadObjectFromArray(object, bytes, 0);
}
