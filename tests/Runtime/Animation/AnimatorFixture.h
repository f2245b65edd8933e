#pragma once

#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/UserList.h"
#include "tests/support/ObjectModelFixture.h"

#include <cstdint>
#include <string>
#include <vector>

// A user of avatars, controllers and clips as the animators are, for
// watching what those assets tell their users: one node linked into a user
// list, journalling every "OnDidModifyAvatar" and
// "OnDidModifyAnimatorController" it receives ("Avatar <name>, constant
// there" or "... gone", "Controller <name>"). Its class ID is one no engine
// class uses.
class AssetUserWatcher : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(AssetUserWatcher, NamedObject, 97, false)
public:
    AssetUserWatcher(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), node(this) {}
    UserListNode node;
    Avatar* watchedAvatar = nullptr;
    static std::vector<std::string>& Journal();
};

// The object model with the animation clip classes, the avatar and
// controller classes, the Animator, the user watcher and a message handler.
class AnimatorFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    Avatar* NewAvatar(const char* name);
    AnimatorController* NewController(const char* name);
    AnimationClip* NewClip(const char* name);
    AssetUserWatcher* NewUser(const char* name, UserList& list);
    static std::vector<std::string>& Journal() { return AssetUserWatcher::Journal(); }

    // The object's stored form, and the object read from one.
    static std::vector<uint8_t> Stored(Object& object);
    static void Restore(Object& object, const std::vector<uint8_t>& stored);
};
