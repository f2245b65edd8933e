#pragma once

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/UserList.h"
#include "tests/support/ObjectModelFixture.h"

#include <string>
#include <vector>

// A stand-in for the controllers that use clips: it links its user list with
// a motion's and writes every "OnDidModifyMotion" it receives into a journal
// shared by all users ("Modified <name>").
class ClipUser : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(ClipUser, NamedObject, 93, false)
public:
    ClipUser(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), users(this) {}
    UserList users;
    static std::vector<std::string>& Journal();
};

// The object model with the stand-in classes, the animation classes, the
// clip user, the name conversion tables and a message handler; a clip-changed
// hook that journals "Changed <clip name>" (or "Changed null").
class AnimationFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    AnimationClip* NewClip(const char* name = "Clip");
    ClipUser* NewUser(const char* name, AnimationClip& clip);
    // Both journals, users' and hook's, in one list.
    static std::vector<std::string>& Journal() { return ClipUser::Journal(); }
};
