#pragma once

#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/UserList.h"

class MessageIdentifier;

// The base of animation clips: the list of the objects (controllers) that use
// the motion and must learn when it changes. No stored fields of its own.
class Motion : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Motion(MemoryLabel label, ObjectCreationMode mode);
    ~Motion() override;

    // Links the user's list and this motion's list both ways; either side's
    // destruction unlinks it.
    virtual void AddUser(UserList& user);
    // Sends the message to the owner of every linked list, the last linked first.
    void NotifyUsers(const MessageIdentifier& message);

    const UserList& GetUserList() const { return m_UserList; }

private:
    UserList m_UserList;
};

template <class TransferFunction> void Motion::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
