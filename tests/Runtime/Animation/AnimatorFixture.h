#pragma once

#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/UserList.h"
#include "tests/support/ObjectModelFixture.h"

#include <cstdint>
#include <string>
#include <vector>

// A stand-in for the animators that use avatars and controllers: one node
// linked into an avatar's or a controller's user list, journalling every
// "OnDidModifyAvatar" and "OnDidModifyAnimatorController" it receives
// ("Avatar <name>, constant there" or "... gone", "Controller <name>").
class AnimatorStandIn : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(AnimatorStandIn, NamedObject, 95, false)
public:
    AnimatorStandIn(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), node(this) {}
    UserListNode node;
    Avatar* watchedAvatar = nullptr;
    static std::vector<std::string>& Journal();
};

// The object model with the animation clip classes, the avatar and
// controller classes, the stand-in animator and a message handler.
class AnimatorFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    Avatar* NewAvatar(const char* name);
    AnimatorController* NewController(const char* name);
    AnimationClip* NewClip(const char* name);
    AnimatorStandIn* NewUser(const char* name, UserList& list);
    static std::vector<std::string>& Journal() { return AnimatorStandIn::Journal(); }

    // The object's stored form, and the object read from one.
    static std::vector<uint8_t> Stored(Object& object);
    static void Restore(Object& object, const std::vector<uint8_t>& stored);
};
