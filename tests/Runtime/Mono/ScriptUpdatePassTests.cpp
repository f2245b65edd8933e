// The update passes as the player makes them: one managed loop per pass over
// the script behaviours. The first pass of a behaviour goes through the
// engine (its Start); the later ones are made from the loop, so each case runs
// a few frames before it changes something.
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/ScriptUpdatePass.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Mono/BehaviourTestFixture.h"

#include <gtest/gtest.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

class ScriptUpdatePassTests : public BehaviourTestFixture
{
protected:
    void TearDown() override
    {
        for (const char* actor : {"DisablesTargetInUpdate", "EnablesTargetInUpdate", "DeactivatesTargetInUpdate"})
            SetTarget(actor, nullptr);
        BehaviourTestFixture::TearDown();
    }

    MonoBehaviour* Add(GameObject& gameObject, const char* className, int executionOrder = 0, bool enabled = true)
    {
        return AddScript(gameObject, *NewScript(className, "", executionOrder), enabled);
    }
    // The behaviour the actor script acts on.
    void SetTarget(const char* actorClass, MonoBehaviour* target)
    {
        ScriptingClassPtr klass = FixtureClass(actorClass);
        ASSERT_NE(klass, nullptr);
        MonoClassField* field = mono_class_get_field_from_name(klass, "Target");
        ASSERT_NE(field, nullptr);
        MonoObject* value = target != nullptr ? target->GetInstance() : nullptr;
        mono_field_static_set_value(mono_class_vtable(mono_domain_get(), klass), field, value);
    }
    // Only the Update pass's entries of a journal.
    static Journal Updates(const Journal& journal)
    {
        Journal updates;
        for (const std::string& entry : journal)
            if (entry.size() > 7 && entry.compare(entry.size() - 7, 7, " Update") == 0)
                updates.push_back(entry);
        return updates;
    }
};

TEST_F(ScriptUpdatePassTests, EveryPass_IsOneEntryIntoTheManagedLoop)
{
    GameObject* gameObject = NewGameObject("Player");
    Add(*gameObject, "ReportsItsCaller");
    RunUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), (Journal{"caller loop", "caller loop"})) << "the first with its Start, then the others";

    // Without the loop, the manager enters each behaviour itself.
    UninstallScriptUpdatePasses();
    RunUpdatePasses();
    InstallScriptUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(TakeJournal(), (Journal{"caller engine", "caller loop"}));
}

TEST_F(ScriptUpdatePassTests, Order_ByExecutionOrderThenByJoining_FrameAfterFrame)
{
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    Add(*first, "DeactivatesTargetInUpdate", 50);
    Add(*first, "LifecycleProbe", 0);
    Add(*second, "EnablesTargetInUpdate", -50);
    Add(*second, "LifecycleProbe", 0);
    for (int frame = 0; frame < 4; ++frame)
    {
        RunUpdatePasses();
        EXPECT_EQ(Updates(TakeJournal()),
                  (Journal{"enabler Update", "probe Update", "probe Update", "deactivator Update"}))
            << "frame " << frame;
    }
}

// A pass whose behaviours changed takes the calls of those it had over and
// binds only the newcomers: behaviours joining one a frame in every execution
// order, some leaving and one coming back (at the end of its order's
// behaviours), are each called once a frame, in order, as themselves.
TEST_F(ScriptUpdatePassTests, BehavioursJoiningAndLeavingFrameByFrame_AreEachCalledAsThemselves)
{
    struct Member
    {
        std::string name;
        int order;
        MonoBehaviour* behaviour;
        // When it joined its pass last: one enabled again joins anew.
        int joined;
    };
    std::vector<Member> members;
    const auto expected = [&members] {
        std::vector<const Member*> live;
        for (const Member& member : members)
            if (member.behaviour != nullptr && member.behaviour->GetEnabled())
                live.push_back(&member);
        // By execution order, then in the order they joined.
        std::sort(live.begin(), live.end(), [](const Member* a, const Member* b) {
            return a->order != b->order ? a->order < b->order : a->joined < b->joined;
        });
        Journal names;
        for (const Member* member : live)
            names.push_back(member->name);
        return names;
    };
    const int orders[] = {0, -5, 5, 0, 10, -5, 0, 5};
    for (int frame = 0; frame < 12; ++frame)
    {
        if (frame < 8)
        {
            const std::string name = "m" + std::to_string(frame);
            GameObject* gameObject = NewGameObject(name.c_str());
            MonoBehaviour* behaviour = Add(*gameObject, "WritesItsLabel", orders[frame]);
            ASSERT_NE(behaviour->GetInstance(), nullptr);
            MonoClassField* label = mono_class_get_field_from_name(FixtureClass("WritesItsLabel"), "Label");
            ASSERT_NE(label, nullptr);
            mono_field_set_value(behaviour->GetInstance(), label, mono_string_new(mono_domain_get(), name.c_str()));
            members.push_back(Member{name, orders[frame], behaviour, frame});
        }
        if (frame == 5)
            members[1].behaviour->SetEnabled(false);
        if (frame == 6)
        {
            DestroyObjectWithChecks(members[3].behaviour);
            members[3].behaviour = nullptr;
        }
        if (frame == 9)
        {
            members[1].behaviour->SetEnabled(true);
            members[1].joined = frame;
        }
        // A joining behaviour's first update goes through the engine with its
        // Start, after the others' (a pass takes its newcomers in then); a
        // frame later it is one of them.
        RunUpdatePasses();
        const Journal journal = TakeJournal();
        RunUpdatePasses();
        EXPECT_EQ(TakeJournal(), expected()) << "frame " << frame << ", first pass " << ::testing::PrintToString(journal);
    }
}

TEST_F(ScriptUpdatePassTests, DisablingALaterBehaviourInUpdate_SkipsItThatFrame)
{
    GameObject* gameObject = NewGameObject("Player");
    Add(*gameObject, "DisablesTargetInUpdate", -10);
    MonoBehaviour* probe = Add(*gameObject, "LifecycleProbe", 0);
    SetTarget("DisablesTargetInUpdate", probe);
    RunUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"disabler Update", "probe Update", "disabler Update", "probe Update"}));
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"disabler Update"}));
    EXPECT_FALSE(probe->GetEnabled());
    // Enabled again from outside, it is switched off before its turn.
    probe->SetEnabled(true);
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"disabler Update"}));
    EXPECT_FALSE(probe->GetEnabled());
}

TEST_F(ScriptUpdatePassTests, DisablingAnEarlierBehaviourInUpdate_LeavesTheRestOfThePass)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* probe = Add(*gameObject, "LifecycleProbe", -10);
    Add(*gameObject, "DisablesTargetInUpdate", 0);
    Add(*gameObject, "EnablesTargetInUpdate", 10);
    SetTarget("DisablesTargetInUpdate", probe);
    RunUpdatePasses();
    RunUpdatePasses();
    TakeJournal();
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"probe Update", "disabler Update", "enabler Update"}));
    EXPECT_FALSE(probe->GetEnabled());
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"disabler Update", "enabler Update"}));
}

TEST_F(ScriptUpdatePassTests, EnablingInUpdate_JoinsFromTheNextFrame)
{
    GameObject* gameObject = NewGameObject("Player");
    Add(*gameObject, "EnablesTargetInUpdate", 0);
    MonoBehaviour* probe = Add(*gameObject, "LifecycleProbe", 10, false);
    SetTarget("EnablesTargetInUpdate", probe);
    RunUpdatePasses();
    RunUpdatePasses();
    TakeJournal();
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"enabler Update"}))
        << "enabled during the pass, the probe waits for the next";
    EXPECT_TRUE(probe->GetEnabled());
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"enabler Update", "probe Update"}));
}

TEST_F(ScriptUpdatePassTests, DeactivatingAGameObjectInUpdate_SkipsItsBehavioursThatFrame)
{
    GameObject* parent = NewGameObject("Parent");
    GameObject* child = NewGameObject("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    Add(*parent, "DeactivatesTargetInUpdate", -10);
    MonoBehaviour* probe = Add(*child, "LifecycleProbe", 0);
    Add(*child, "EnablesTargetInUpdate", 10);
    SetTarget("DeactivatesTargetInUpdate", probe);
    RunUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"deactivator Update", "probe Update", "enabler Update",
                                               "deactivator Update", "probe Update", "enabler Update"}));
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"deactivator Update"}));
    EXPECT_FALSE(child->IsSelfActive());
}

TEST_F(ScriptUpdatePassTests, AnUpdateThatThrows_IsLoggedWithItsBehaviour_AndThePassGoesOn)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* thrower = Add(*gameObject, "ThrowingUpdate", -10);
    Add(*gameObject, "LifecycleProbe", 0);
    RunUpdatePasses();
    RunUpdatePasses();
    TakeJournal();
    m_Log.Clear();
    RunUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()),
              (Journal{"throwing Update", "probe Update", "throwing Update", "probe Update"}));
    const std::vector<RecordedLog> logged = m_Log.Containing("update failed");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].instanceID, thrower->GetInstanceID());
    EXPECT_EQ(logged[1].instanceID, thrower->GetInstanceID());
    EXPECT_EQ(logged[1].message.find("ScriptUpdatePass"), std::string::npos)
        << "the trace names the script's frames, not the loop's: " << logged[1].message;
    EXPECT_TRUE(thrower->GetEnabled());
}

// A pass that mixes direct calls, two that throw and a newcomer the engine
// calls for its Start: each throw is logged against its own behaviour, and the
// pass goes on from the next slot in order, frame after frame.
TEST_F(ScriptUpdatePassTests, ThrowsAndACallThroughTheEngine_InOnePass_KeepOrderAndNameTheThrower)
{
    GameObject* gameObject = NewGameObject("Player");
    Add(*gameObject, "LifecycleProbe", -30);
    MonoBehaviour* firstThrower = Add(*gameObject, "ThrowingUpdate", -20);
    MonoBehaviour* secondThrower = Add(*gameObject, "ThrowingUpdate", 0);
    Add(*gameObject, "LifecycleProbe", 10);
    RunUpdatePasses();
    RunUpdatePasses();
    Add(*gameObject, "LifecycleProbe", -10);
    TakeJournal();
    m_Log.Clear();
    const Journal pass{"probe Update", "throwing Update", "probe Update", "throwing Update", "probe Update"};
    for (int frame = 0; frame < 2; ++frame)
    {
        RunUpdatePasses();
        const Journal journal = TakeJournal();
        EXPECT_EQ(Updates(journal), pass) << "frame " << frame;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe Start"), frame == 0 ? 1 : 0) << "frame " << frame;
        const std::vector<RecordedLog> logged = m_Log.Containing("update failed");
        ASSERT_EQ(logged.size(), 2u) << "frame " << frame;
        EXPECT_EQ(logged[0].instanceID, firstThrower->GetInstanceID()) << "frame " << frame;
        EXPECT_EQ(logged[1].instanceID, secondThrower->GetInstanceID()) << "frame " << frame;
        m_Log.Clear();
    }
}

TEST_F(ScriptUpdatePassTests, ADestroyedBehaviour_LeavesThePass)
{
    GameObject* gameObject = NewGameObject("Player");
    MonoBehaviour* first = Add(*gameObject, "LifecycleProbe", -10);
    Add(*gameObject, "EnablesTargetInUpdate", 0);
    RunUpdatePasses();
    RunUpdatePasses();
    TakeJournal();
    DestroyObjectWithChecks(first);
    RunUpdatePasses();
    RunUpdatePasses();
    EXPECT_EQ(Updates(TakeJournal()), (Journal{"enabler Update", "enabler Update"}));
}
} // namespace
