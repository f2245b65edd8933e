/*
 * Checks a linked list whose links live inside the elements, so linking, moving and unlinking act
 * on nodes that the tests own on the stack. Most results are read by walking the list and
 * collecting owner ids in order. The cases cover insertion positions, moves between lists, nodes
 * destroyed while linked, and removal during a walk.
 */
#include "Runtime/objects/IntrusiveList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct User
{
    int id;
    // The node carries a pointer back to the User that contains it, which is how a walk over nodes
    // reaches the ids.
    IntrusiveListNode<User> node{this};
};

std::vector<int> Ids(const IntrusiveList<User>& list)
{
    std::vector<int> ids;
    for (auto* node = list.first(); node != nullptr; node = list.next(node))
        ids.push_back(node->GetOwner()->id);
    return ids;
}
} // namespace

TEST(IntrusiveListTests, InsertBeforeTheRoot_AppendsInOrder)
{
    IntrusiveList<User> list;
    User a{1}, b{2}, c{3};
    EXPECT_TRUE(list.empty());
    // The root closes the ring, so the place before it is the end of the list.
    list.root().InsertBefore(a.node);
    list.push_back(b.node);
    list.push_back(c.node);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.size(), 3);
}

TEST(IntrusiveListTests, InsertBeforeANode_PlacesItThere)
{
    IntrusiveList<User> list;
    User a{1}, b{2}, c{3};
    list.push_back(a.node);
    list.push_back(c.node);
    c.node.InsertBefore(b.node);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    // c is still linked at the end; pushing it to the front moves it, turning 1, 2, 3 into 3, 1,
    // 2.
    list.push_front(c.node);
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 1, 2}));
}

TEST(IntrusiveListTests, InsertBefore_UnlinksTheNodeFromItsOldListFirst)
{
    IntrusiveList<User> first;
    IntrusiveList<User> second;
    User a{1}, b{2};
    first.push_back(a.node);
    first.push_back(b.node);
    second.push_back(a.node);
    EXPECT_EQ(Ids(first), (std::vector<int>{2}));
    EXPECT_EQ(Ids(second), (std::vector<int>{1}));
    // Again into the same list: it moves, it is not linked twice.
    second.push_back(b.node);
    second.push_back(a.node);
    EXPECT_EQ(Ids(second), (std::vector<int>{2, 1}));
    EXPECT_TRUE(first.empty());
}

TEST(IntrusiveListTests, DestroyedNodes_LeaveTheList)
{
    IntrusiveList<User> list;
    User a{1};
    {
        // b dies at the end of this block while still linked, and its destructor has to unlink it.
        User b{2};
        list.push_back(a.node);
        list.push_back(b.node);
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{1}));
    a.node.RemoveFromList();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(a.node.IsInList());
    // Removing a node that is in no list must do nothing.
    a.node.RemoveFromList();
}

TEST(IntrusiveListTests, RemovingDuringIteration_WithTheSuccessorReadFirst)
{
    IntrusiveList<User> list;
    User users[4] = {{1}, {2}, {3}, {4}};
    for (User& user : users)
        list.push_back(user.node);
    for (auto* node = list.first(); node != nullptr;)
    {
        // Removal clears the node's links, so the successor has to be read before it.
        auto* following = list.next(node);
        if (node->GetOwner()->id % 2 == 0)
            node->RemoveFromList();
        node = following;
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
    list.clear();
    EXPECT_FALSE(users[0].node.IsInList());
}
