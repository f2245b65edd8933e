/*
 * Builds one fixed tree of six game objects and checks what managed component searches find in it.
 * SetUp creates the tree through the host fixture, attaches the scripts and activates everything
 * except B; the Search helpers then hand a start object, and optionally a flag, to a method of
 * SearchScenarios, which answers with one string. The expected strings rest on the sibling order
 * A, B, C and on B staying inactive, so a change to the tree touches nearly all of them.
 */
#include "tests/api/Support/EngineHostFixture.h"

#include <string>

namespace
{
// Root (active, Marker)
//   A (active)
//     A1 (active, OtherMarker)
//   B (inactive itself, Marker)
//     B1 (active itself, Marker; inactive in the hierarchy)
//   C (active, Marker)
class ComponentSearch : public EngineHostFixture
{
protected:
    void SetUp() override
    {
        EngineHostFixture::SetUp();
        // Objects start inactive, and a parent has to exist before its children. The creation
        // order also gives the order in which the expected lists name the siblings.
        m_Root = NewGameObject("Root", false);
        m_A = NewGameObject("A", false, m_Root);
        m_A1 = NewGameObject("A1", false, m_A);
        m_B = NewGameObject("B", false, m_Root);
        m_B1 = NewGameObject("B1", false, m_B);
        m_C = NewGameObject("C", false, m_Root);
        AddScript(*m_Root, "Marker");
        AddScript(*m_A1, "OtherMarker");
        AddScript(*m_B, "Marker");
        AddScript(*m_B1, "Marker");
        AddScript(*m_C, "Marker");
        // B is not in this list, which is what leaves it inactive itself and B1 inactive through
        // its parent alone.
        for (GameObject* active : {m_Root, m_A, m_A1, m_B1, m_C})
            active->Activate();
        TakeJournal();
    }

    std::string Search(const char* scenario, GameObject* from) { return Call("SearchScenarios", scenario, {Wrapper(from)}); }
    std::string Search(const char* scenario, GameObject* from, bool includeInactive)
    {
        // Mono takes a value-type argument by address and a reference as the object pointer
        // itself, so flag has to live until Call returns.
        MonoBoolean flag = includeInactive ? 1 : 0;
        return Call("SearchScenarios", scenario, {Wrapper(from), &flag});
    }

    GameObject* m_Root = nullptr;
    GameObject* m_A = nullptr;
    GameObject* m_A1 = nullptr;
    GameObject* m_B = nullptr;
    GameObject* m_B1 = nullptr;
    GameObject* m_C = nullptr;
};

TEST_F(ComponentSearch, InChildren_IsDepthFirstFromTheObjectItselfAndSkipsInactiveObjects)
{
    // Root's own Marker answers before a child is looked at.
    EXPECT_EQ(Search("InChildren", m_Root), "Root:Marker");
    // A has none; its child has a derived one.
    EXPECT_EQ(Search("InChildren", m_A), "A1:OtherMarker");
    // Inactive: its own Marker and its child's are not found.
    EXPECT_EQ(Search("InChildren", m_B), "none");
    // Being active itself does not help B1 even as the start: its state in the hierarchy decides.
    EXPECT_EQ(Search("InChildren", m_B1), "none");
}

TEST_F(ComponentSearch, InParent_PassesOverInactiveAncestorsAndGoesOnToTheirParents)
{
    EXPECT_EQ(Search("InParent", m_A1), "A1:OtherMarker");
    EXPECT_EQ(Search("InParent", m_A), "Root:Marker");
    // B1 and B are inactive in the hierarchy; Root above them is searched.
    EXPECT_EQ(Search("InParent", m_B1), "Root:Marker");
}

TEST_F(ComponentSearch, AllInChildren_LeaveInactiveObjectsOutUnlessAsked)
{
    // A holds no script and so appears in neither list. The flag adds B and B1 between A1 and C,
    // their depth-first place.
    EXPECT_EQ(Search("AllInChildren", m_Root, false), "Root,A1,C");
    EXPECT_EQ(Search("AllInChildren", m_Root, true), "Root,A1,B,B1,C");
    EXPECT_EQ(Search("AllInChildren", m_B, false), "");
    EXPECT_EQ(Search("AllInChildren", m_B, true), "B,B1");
}

TEST_F(ComponentSearch, AllInParent_WalkUpToTheRootAndLeaveInactiveObjectsOutUnlessAsked)
{
    // Upward lists run from the nearest object to the farthest: A1, past the empty A, then Root.
    EXPECT_EQ(Search("AllInParent", m_A1, false), "A1,Root");
    EXPECT_EQ(Search("AllInParent", m_B1, false), "Root");
    EXPECT_EQ(Search("AllInParent", m_B1, true), "B1,B,Root");
}

TEST_F(ComponentSearch, OverloadsWithoutTheFlag_LeaveInactiveObjectsOut)
{
    // The first, second and fifth answers search downwards, the third and fourth upwards, which is
    // why only those two are filled when B1 is the start.
    EXPECT_EQ(Search("DefaultsLeaveInactiveOut", m_Root), "Root,A1,C | Root,A1,C | Root | Root | Root,A1,C");
    // Upwards, the active root is still found.
    EXPECT_EQ(Search("DefaultsLeaveInactiveOut", m_B1), " |  | Root | Root | ");
}

TEST_F(ComponentSearch, IntoAKeptArray_FindsWhatTheNewArrayHoldsAndReusesOrReplacesTheArray)
{
    // Groups are split by " / ", and each starts with its match count: 5 below Root with inactive
    // objects, 2 below B, then 3 below Root without them.
    EXPECT_EQ(Call("SearchScenarios", "IntoKeptArray", {Wrapper(m_Root), Wrapper(m_B)}),
              "5 | 5 | Root,A1,B,B1,C / 2 | True | B,B1 | True / 3 | True | Root,A1,C / 3 | False | Root,A1,C");
}

TEST_F(ComponentSearch, OwnComponents_IncludeThoseOfAnInactiveObject)
{
    EXPECT_EQ(Search("Own", m_B), "Marker | Marker | Marker");
    EXPECT_EQ(Search("Own", m_A), " |  | ");
}

TEST_F(ComponentSearch, GenericForms_AnswerArraysOfTheAskedTypeAndTypeTestSingleResults)
{
    EXPECT_EQ(Call("SearchScenarios", "Generic", {Wrapper(m_Root), Wrapper(m_A1)}),
              "True | 1 | True | A1:OtherMarker | True | A1:OtherMarker | A1:OtherMarker | True");
}

TEST_F(ComponentSearch, ComponentMembers_SearchFromTheirGameObject)
{
    // The third answer names B and B1, so that form includes inactive objects; otherwise it would
    // read Root,A1,C.
    EXPECT_EQ(Search("FromComponent", m_Root), "A1:OtherMarker | A1:OtherMarker | Root,A1,B,B1,C | Root:Marker");
}

TEST_F(ComponentSearch, ComponentByName_FindsEngineAndScriptClasses)
{
    EXPECT_EQ(Search("ByName", m_Root), "Root:Transform | Root:Marker | none");
}
} // namespace
