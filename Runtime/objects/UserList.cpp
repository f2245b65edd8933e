/*
 * Keeps the two ends of each link in step, so that either end can be dropped in constant time.
 * Append writes one side only, so AddUser and SetTarget also fill in the matching side. RemoveAt
 * likewise drops one side, and the Clear methods deal with the other. Slots are stored as plain
 * indices, so whatever moves an entry must update its partner.
 */
#include "Runtime/objects/UserList.h"

#include "Runtime/objects/MessageHandler.h"

#include <algorithm>

void UserList::Append(UserListPartner& partner, int32_t partnerIndex)
{
    m_Entries.push_back(UserListEntry{&partner, partnerIndex});
}

void UserList::AddUser(UserList& other)
{
    const int32_t ownIndex = int32_t(m_Entries.size());
    if (&other == this)
    {
        // Both entries land in this list: each names the other's slot.
        Append(*this, ownIndex + 1);
        Append(*this, ownIndex);
        return;
    }
    const int32_t otherIndex = int32_t(other.m_Entries.size());
    Append(other, otherIndex);
    other.Append(*this, ownIndex);
}

// The index must name an existing entry. The removed entry's own partner is not told; that side is
// the caller's task. With 5 entries, RemoveAt(1) copies entry 4 into slot 1, gives its partner the
// new slot 1 and shrinks the list to 4.
void UserList::RemoveAt(size_t index)
{
    const size_t last = m_Entries.size() - 1;
    if (index != last)
    {
        const UserListEntry moved = m_Entries[last];
        m_Entries[index] = moved;
        if (moved.partnerIndex == UserListEntry::kNodePartner)
            static_cast<UserListNode*>(moved.partner)->m_Index = int32_t(index);
        else
            static_cast<UserList*>(moved.partner)->m_Entries[size_t(moved.partnerIndex)].partnerIndex = int32_t(index);
    }
    m_Entries.pop_back();
}

void UserList::Clear()
{
    // The size is read again on each pass, because a list linked to itself shrinks here: the other
    // half of such a link sits in a later slot.
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const UserListEntry entry = m_Entries[i];
        if (entry.partnerIndex == UserListEntry::kNodePartner)
        {
            UserListNode* node = static_cast<UserListNode*>(entry.partner);
            node->m_Target = nullptr;
            node->m_Index = UserListNode::kUnlinked;
        }
        else
            static_cast<UserList*>(entry.partner)->RemoveAt(size_t(entry.partnerIndex));
    }
    m_Entries.free_memory();
}

void UserList::Reserve(size_t count)
{
    m_Entries.reserve(count);
}

void UserList::SendMessage(const MessageIdentifier& message)
{
    size_t i = m_Entries.size();
    while (i > 0)
    {
        --i;
        MessageData data;
        Object* owner = m_Entries[i].partner->GetOwner();
        if (owner != nullptr)
            SendMessageToObject(owner, message, data);
        // A handler may have removed entries, this one included.
        i = std::min(i, m_Entries.size());
    }
}

void UserListNode::SetTarget(UserList* list)
{
    Clear();
    if (list == nullptr)
        return;
    m_Target = list;
    // Taken before Append, while the size still equals the slot the new entry will get.
    m_Index = int32_t(list->m_Entries.size());
    list->Append(*this, UserListEntry::kNodePartner);
}

void UserListNode::Clear()
{
    if (m_Target != nullptr)
        m_Target->RemoveAt(size_t(m_Index));
    m_Target = nullptr;
    m_Index = kUnlinked;
}
