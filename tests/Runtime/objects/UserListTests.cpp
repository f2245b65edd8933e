#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/UserList.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Every link must point back at its entry.
void ExpectConsistent(const UserList& list)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        SCOPED_TRACE(i);
        const UserListEntry& entry = list[i];
        if (entry.partnerIndex == UserListEntry::kNodePartner)
        {
            const auto* node = static_cast<const UserListNode*>(entry.partner);
            EXPECT_EQ(node->GetTarget(), &list);
            EXPECT_EQ(node->GetIndex(), int32_t(i));
        }
        else
        {
            const auto* partner = static_cast<const UserList*>(entry.partner);
            ASSERT_LT(size_t(entry.partnerIndex), partner->size());
            const UserListEntry& back = (*partner)[size_t(entry.partnerIndex)];
            EXPECT_EQ(back.partner, &list);
            EXPECT_EQ(back.partnerIndex, int32_t(i));
        }
    }
}

TEST(UserList, AddUser_LinksBothListsAtTheirCurrentCounts)
{
    UserList a(nullptr), b(nullptr), c(nullptr);
    a.AddUser(b);
    a.AddUser(c);
    c.AddUser(b);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].partner, &b);
    EXPECT_EQ(a[0].partnerIndex, 0);
    EXPECT_EQ(a[1].partner, &c);
    EXPECT_EQ(a[1].partnerIndex, 0);
    EXPECT_EQ(c[1].partner, &b);
    EXPECT_EQ(c[1].partnerIndex, 1);
    for (const UserList* list : {&a, &b, &c})
        ExpectConsistent(*list);
}

TEST(UserList, AddUserOfItself_GivesTwoEntriesNamingEachOther)
{
    UserList a(nullptr);
    a.AddUser(a);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].partnerIndex, 1);
    EXPECT_EQ(a[1].partnerIndex, 0);
    ExpectConsistent(a);
}

// A node's Clear removes its entry from the target list.
TEST(UserList, RemoveAt_MovesTheLastEntryAndFixesItsBackLink)
{
    UserList list(nullptr), other(nullptr);
    UserListNode first(nullptr), last(nullptr);
    first.SetTarget(&list);
    list.AddUser(other);
    last.SetTarget(&list);
    ASSERT_EQ(list.size(), 3u);

    // A node partner moved into the gap learns its new slot.
    first.Clear();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].partner, &last);
    EXPECT_EQ(last.GetIndex(), 0);
    ExpectConsistent(list);
    ExpectConsistent(other);

    // A list partner moved into the gap: the other list's entry follows it.
    last.Clear();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].partner, &other);
    EXPECT_EQ(other[0].partnerIndex, 0);
    ExpectConsistent(list);
    ExpectConsistent(other);
}

TEST(UserListNode, SetTarget_RelinksAndClearUnlinks)
{
    UserList a(nullptr), b(nullptr);
    UserListNode node(nullptr), other(nullptr);
    other.SetTarget(&a);
    node.SetTarget(&a);
    EXPECT_EQ(node.GetIndex(), 1);
    node.SetTarget(&b);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(node.GetTarget(), &b);
    EXPECT_EQ(node.GetIndex(), 0);
    ExpectConsistent(a);
    ExpectConsistent(b);

    // Clearing the first of two moves the second into slot 0.
    node.SetTarget(&a);
    other.Clear();
    EXPECT_EQ(other.GetTarget(), nullptr);
    EXPECT_EQ(other.GetIndex(), -1);
    EXPECT_EQ(node.GetIndex(), 0);
    ExpectConsistent(a);
    node.SetTarget(nullptr);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(node.GetTarget(), nullptr);
}

TEST(UserList, Clear_UnlinksNodesAndRemovesItselfFromPartnerLists)
{
    UserList list(nullptr), partner(nullptr), third(nullptr);
    UserListNode node(nullptr);
    partner.AddUser(third);
    list.AddUser(partner);
    node.SetTarget(&list);
    list.AddUser(partner);
    list.AddUser(third);

    list.Clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(node.GetTarget(), nullptr);
    EXPECT_EQ(node.GetIndex(), -1);
    ASSERT_EQ(partner.size(), 1u);
    EXPECT_EQ(partner[0].partner, &third);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].partner, &partner);
    ExpectConsistent(partner);
    ExpectConsistent(third);
}

TEST(UserList, Destruction_LeavesNoDanglingLinks)
{
    UserList survivor(nullptr);
    UserListNode node(nullptr);
    {
        UserList doomed(nullptr);
        doomed.AddUser(survivor);
        node.SetTarget(&doomed);
    }
    EXPECT_EQ(survivor.size(), 0u);
    EXPECT_EQ(node.GetTarget(), nullptr);
}

TEST(UserList, Reserve_KeepsEntriesAndLinks)
{
    UserList a(nullptr), b(nullptr);
    a.AddUser(b);
    a.Reserve(64);
    for (int i = 0; i < 10; ++i)
        b.AddUser(a);
    EXPECT_EQ(a.size(), 11u);
    ExpectConsistent(a);
    ExpectConsistent(b);
}

// Owners that record each message they get and can act from inside it.
class UserListMessageTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        s_Received.clear();
        s_OnMessage = nullptr;
    }
    void TearDown() override
    {
        s_OnMessage = nullptr;
        SceneFixture::TearDown();
    }

    static std::vector<std::string> s_Received;
    static std::function<void(ProbeComponent&)> s_OnMessage;
};

std::vector<std::string> UserListMessageTest::s_Received;
std::function<void(ProbeComponent&)> UserListMessageTest::s_OnMessage;

TEST_F(UserListMessageTest, SendMessage_ServesTheLastEntryFirstAndSkipsRemovedOnes)
{
    GameObject* gameObject = NewGameObject("Owner");
    ProbeComponent* assetOwner = AddProbe(*gameObject, "asset");
    ProbeComponent* owners[] = {AddProbe(*gameObject, "u0"), AddProbe(*gameObject, "u1"), AddProbe(*gameObject, "u2"),
                                AddProbe(*gameObject, "u3")};
    UserList list(assetOwner);
    // An owner whose class handles no message is passed over.
    UserListNode silent(gameObject);
    silent.SetTarget(&list);
    std::vector<std::unique_ptr<UserListNode>> nodes;
    for (ProbeComponent* owner : owners)
    {
        nodes.push_back(std::make_unique<UserListNode>(owner));
        nodes.back()->SetTarget(&list);
    }

    // u3's handler drops itself and u2: the walk goes on below the shrunken
    // count, so u2 is not served.
    ProbeComponent::OnMessage() = [&](ProbeComponent& probe, const char*)
    {
        if (probe.label == "u3")
        {
            nodes[3]->Clear();
            nodes[2]->Clear();
        }
    };
    ProbeComponent::Journal().clear();
    list.SendMessage(kOnLayersChanged);
    EXPECT_EQ(ProbeComponent::Journal(),
              (std::vector<std::string>{"Message u3 OnLayersChanged", "Message u1 OnLayersChanged",
                                        "Message u0 OnLayersChanged"}));
    ExpectConsistent(list);
}
} // namespace
