#pragma once

class Object;

// A node that an owner embeds to be linked into a doubly linked list without
// any allocation (a mesh's users, for instance). A list is circular around a
// root node that has no owner. A node belongs to at most one list; it leaves
// it when linked elsewhere or destroyed.
template <class T = Object> class IntrusiveListNode
{
public:
    explicit IntrusiveListNode(T* owner = nullptr) : m_Owner(owner) {}
    ~IntrusiveListNode() { RemoveFromList(); }
    IntrusiveListNode(const IntrusiveListNode&) = delete;
    IntrusiveListNode& operator=(const IntrusiveListNode&) = delete;

    // Links node just before this one, unlinking it from wherever it was first.
    // Before a list's root means at the list's end.
    void InsertBefore(IntrusiveListNode& node)
    {
        if (&node == this)
            return;
        node.RemoveFromList();
        IntrusiveListNode* previous = m_Previous != nullptr ? m_Previous : this;
        if (m_Next == nullptr)
            m_Next = this;
        node.m_Previous = previous;
        node.m_Next = this;
        previous->m_Next = &node;
        m_Previous = &node;
    }
    // Links node just after this one.
    void InsertAfter(IntrusiveListNode& node)
    {
        if (&node == this)
            return;
        node.RemoveFromList();
        if (m_Next == nullptr)
        {
            m_Next = this;
            m_Previous = this;
        }
        m_Next->InsertBefore(node);
    }
    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        // The other node of a two-node ring is alone again.
        if (m_Next == m_Previous && m_Next->m_Next == m_Next)
        {
            m_Next->m_Next = nullptr;
            m_Next->m_Previous = nullptr;
        }
        m_Previous = nullptr;
        m_Next = nullptr;
    }
    bool IsInList() const { return m_Next != nullptr; }

    T* GetOwner() const { return m_Owner; }
    void SetOwner(T* owner) { m_Owner = owner; }
    IntrusiveListNode* GetNext() const { return m_Next; }
    IntrusiveListNode* GetPrevious() const { return m_Previous; }

private:
    IntrusiveListNode* m_Previous = nullptr;
    IntrusiveListNode* m_Next = nullptr;
    T* m_Owner;
};

// The root of a list of nodes, iterated in link order. Nodes outlive neither
// their owners nor the list; a list unlinks its remaining nodes when destroyed.
template <class T = Object> class IntrusiveList
{
public:
    using Node = IntrusiveListNode<T>;

    IntrusiveList() = default;
    ~IntrusiveList() { clear(); }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    void push_back(Node& node) { m_Root.InsertBefore(node); }
    void push_front(Node& node) { m_Root.InsertAfter(node); }
    bool empty() const { return !m_Root.IsInList(); }
    void clear()
    {
        while (!empty())
            m_Root.GetNext()->RemoveFromList();
    }
    int size() const
    {
        int count = 0;
        for (Node* node = first(); node != nullptr; node = next(node))
            ++count;
        return count;
    }

    // Null at the end; the successor must be read before the node is unlinked.
    Node* first() const { return empty() ? nullptr : m_Root.GetNext(); }
    Node* next(const Node* node) const
    {
        Node* following = node->GetNext();
        return following == &m_Root ? nullptr : following;
    }

    Node& root() { return m_Root; }

private:
    mutable Node m_Root;
};
