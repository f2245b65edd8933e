#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class Object;
class UserList;
class UserListNode;
class MessageIdentifier;

// What both kinds of partner begin with, so the owner of any partner is found
// the same way.
class UserListPartner
{
public:
    explicit UserListPartner(Object* owner) : m_Owner(owner) {}
    Object* GetOwner() const { return m_Owner; }

protected:
    ~UserListPartner() = default;

private:
    Object* m_Owner;
};

// One side of a link. A partner index of -1 marks a node partner; otherwise
// the partner is a list and the index is the slot of the matching entry there.
struct UserListEntry
{
    static constexpr int32_t kNodePartner = -1;

    UserListPartner* partner = nullptr;
    int32_t partnerIndex = kNodePartner;
};

// The two-way user links through which assets notify the objects that use
// them. Every link is two-way: each entry's partner points back at it, and
// each operation keeps it so. Removal moves the last entry into the gap, so
// entry order is not kept. Main thread only.
class UserList : public UserListPartner
{
public:
    explicit UserList(Object* owner, MemoryLabel label = kMemBaseObject) : UserListPartner(owner), m_Entries(label) {}
    ~UserList() { Clear(); }
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Links this list and the other one both ways.
    void AddUser(UserList& other);
    // Unlinks every partner, then frees the entries.
    void Clear();
    void Reserve(size_t count);
    // To the owner of every partner, the last entry first, through the message
    // handler (only owners whose class handles it receive it); entries removed
    // by a handler are skipped.
    void SendMessage(const MessageIdentifier& message);
    // Constant time; the partner of the moved entry is told its new slot.
    void RemoveAt(size_t index);

    size_t size() const { return m_Entries.size(); }
    const UserListEntry& operator[](size_t index) const { return m_Entries[index]; }

private:
    friend class UserListNode;
    void Append(UserListPartner& partner, int32_t partnerIndex);

    dynamic_array<UserListEntry> m_Entries;
};

// A one-link user: it points at one list, whose entry points back at it.
class UserListNode : public UserListPartner
{
public:
    static constexpr int32_t kUnlinked = -1;

    explicit UserListNode(Object* owner) : UserListPartner(owner) {}
    ~UserListNode() { Clear(); }
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Unlinks, then links to the list (null leaves it unlinked).
    void SetTarget(UserList* list);
    void Clear();

    UserList* GetTarget() const { return m_Target; }
    int32_t GetIndex() const { return m_Index; }

private:
    friend class UserList;

    UserList* m_Target = nullptr;
    int32_t m_Index = kUnlinked;
};
