/*
 * Hands a motion's user links and change messages to its user list, which is built with the motion
 * as its owner.
 */
#include "Runtime/Animation/Motion.h"

#include "Runtime/serialize/TransferFunctions.h"

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Motion)

Motion::Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_UserList(this, label) {}

Motion::~Motion() = default;

void Motion::AddUser(UserList& user)
{
    m_UserList.AddUser(user);
}

void Motion::NotifyUsers(const MessageIdentifier& message)
{
    m_UserList.SendMessage(message);
}
