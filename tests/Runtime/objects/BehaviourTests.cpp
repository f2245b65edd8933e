/*
 * Checks how behaviours join, leave and run in the manager's update pass, and how their enabled
 * flag is stored. A probe behaviour counts its joins and removals and writes its label to one
 * shared journal; a helper empties that journal, runs the manager once and returns what ran.
 * Probes are made through the class registry, so the fixture registers their class before a test
 * makes one. Some tests change the set of behaviours from inside an update, others between passes,
 * and compare the journal with the expected order.
 */
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/support/SceneStandInClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A behaviour of the Update pass that journals its calls into the managers and
// its updates, and runs the test's action from inside its update.
class UpdateProbe : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(UpdateProbe, Behaviour, 232, false)

public:
    UpdateProbe(MemoryLabel memoryLabel, ObjectCreationMode mode) : Behaviour(memoryLabel, mode) {}

    void AddToManager() override
    {
        ++addCount;
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    }
    void RemoveFromManager() override
    {
        ++removeCount;
        GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
    }
    void Update() override
    {
        Calls().push_back(label);
        if (onUpdate)
            onUpdate(*this);
    }

    // Reads the list node itself, not the joined flag; the two can differ once a manager has been
    // destroyed under its behaviours.
    bool IsLinked() const { return m_UpdateNode.IsInList(); }

    // One journal for all probes, because the order between different probes is what the tests
    // compare.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

    std::string label;
    int executionOrder = 0;
    int addCount = 0;
    int removeCount = 0;
    std::function<void(UpdateProbe&)> onUpdate;

private:
    BehaviourListNode m_UpdateNode{this};
};

class BehaviourTests : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Object::RegisterClassCallbacks(UpdateProbe::kClassID, &UpdateProbe::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        UpdateProbe::Calls().clear();
    }

    // A probe on its own active game object, joined through its awake.
    UpdateProbe* NewProbe(const char* label, int executionOrder, GameObject* gameObject = nullptr)
    {
        if (gameObject == nullptr)
            gameObject = NewGameObject(label);
        auto* probe = static_cast<UpdateProbe*>(
            Object::Produce(UpdateProbe::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        probe->label = label;
        // The order must be set before attaching, since AddToManager hands it to the manager as
        // soon as the component joins on an active game object.
        probe->executionOrder = executionOrder;
        gameObject->AttachComponent(*probe);
        return probe;
    }

    static std::vector<std::string> RunPass()
    {
        UpdateProbe::Calls().clear();
        GetBehaviourManager().Update();
        return UpdateProbe::Calls();
    }
};
} // namespace

TEST_F(BehaviourTests, Update_RunsLowerOrdersFirstAndEqualOrdersInJoiningOrder)
{
    // The probes join as 5, -1, 0a, 0b, so the first to join runs last, and the two at order 0
    // keep their joining order.
    NewProbe("5", 5);
    NewProbe("-1", -1);
    NewProbe("0a", 0);
    NewProbe("0b", 0);
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"-1", "0a", "0b", "5"}));
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"-1", "0a", "0b", "5"}));
}

TEST_F(BehaviourTests, SetEnabled_TwiceJoinsOnceAndRejoiningGoesToTheEnd)
{
    UpdateProbe* first = NewProbe("first", 0);
    NewProbe("second", 0);
    EXPECT_EQ(first->addCount, 1);
    first->SetEnabled(true);
    EXPECT_EQ(first->addCount, 1);

    first->SetEnabled(false);
    first->SetEnabled(false);
    EXPECT_EQ(first->removeCount, 1);
    EXPECT_FALSE(first->IsLinked());
    first->SetEnabled(true);
    EXPECT_EQ(first->addCount, 2);
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"second", "first"}));
}

TEST_F(BehaviourTests, InactiveGameObject_KeepsTheFlagAndJoinsOnActivation)
{
    GameObject* gameObject = NewGameObject("Holder");
    gameObject->Deactivate(kNormalDeactivate);
    gameObject->SetSelfActiveFlagWithoutActivation(false);
    UpdateProbe* probe = NewProbe("probe", 0, gameObject);
    EXPECT_FALSE(probe->IsAddedToManager());

    // The probe never joined, so disabling must not remove it, and enabling must change only the
    // flag until the object is activated.
    probe->SetEnabled(false);
    EXPECT_EQ(probe->removeCount, 0);
    probe->SetEnabled(true);
    EXPECT_TRUE(probe->GetEnabled());
    EXPECT_EQ(probe->addCount, 0);

    gameObject->Activate();
    EXPECT_EQ(probe->addCount, 1);
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"probe"}));

    gameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(probe->removeCount, 1);
    EXPECT_FALSE(probe->IsLinked());
}

TEST_F(BehaviourTests, ChangesDuringAPass_TakeEffectSafely)
{
    UpdateProbe* first = NewProbe("first", 0);
    UpdateProbe* second = NewProbe("second", 0);
    UpdateProbe* third = NewProbe("third", 1);
    UpdateProbe* late = nullptr;
    first->onUpdate = [&](UpdateProbe&)
    {
        second->SetEnabled(false);
        if (late == nullptr)
            late = NewProbe("late", -5);
    };
    // A behaviour that destroys itself and one that disables itself leave the lists cleanly.
    third->onUpdate = [&](UpdateProbe& self) { DestroyObjectWithChecks(self.GetGameObject()); };
    // In this pass second is disabled before its turn, and late, though its order of -5 sorts
    // ahead of first, joins too late to run.
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"first", "third"}));
    first->onUpdate = [](UpdateProbe& self) { self.SetEnabled(false); };
    // late now runs ahead of first by its order, third is gone, and first, with its new action, is
    // still journalled because it disables itself from inside its own update.
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"late", "first"}));
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"late"}));
    EXPECT_FALSE(first->IsLinked());
}

TEST_F(BehaviourTests, DestroyingALaterBehaviourDuringAPass_SkipsItSafely)
{
    UpdateProbe* killer = NewProbe("killer", 0);
    UpdateProbe* victim = NewProbe("victim", 0);
    NewProbe("survivor", 2);
    // The ID is kept because the pointer dangles once the victim is destroyed; the lookup by ID
    // tells whether it may still be followed.
    const int32_t victimID = victim->GetInstanceID();
    killer->onUpdate = [&](UpdateProbe&)
    {
        if (Object::FindLoadedObject(victimID) != nullptr)
            DestroyObjectWithChecks(victim->GetGameObject());
    };
    EXPECT_EQ(RunPass(), (std::vector<std::string>{"killer", "survivor"}));
    EXPECT_EQ(Object::FindLoadedObject(victimID), nullptr);
    // Of the two probes at order 0 only the killer is left; the survivor sits at order 2 and is
    // not counted.
    EXPECT_EQ(GetBehaviourManager().CountBehaviours(0), 1);
}

TEST_F(BehaviourTests, DestroyingAManager_UnlinksEveryNode)
{
    UpdateProbe* active = NewProbe("active", 0);
    // One probe joins before the lists are integrated and one after, so the manager is destroyed
    // with a node in each state.
    GetBehaviourManager().IntegrateLists();
    UpdateProbe* pending = NewProbe("pending", 3);
    ASSERT_TRUE(active->IsLinked());
    ASSERT_TRUE(pending->IsLinked());

    Behaviour::DestroyBehaviourManagers();
    EXPECT_FALSE(BehaviourManagersExist());
    EXPECT_FALSE(active->IsLinked());
    EXPECT_FALSE(pending->IsLinked());
    // New managers must exist before the next call, as RemoveFromManager asks for the manager.
    Behaviour::CreateBehaviourManagers();
    // The joined flag still says joined, so removal goes to the new manager and is harmless.
    active->SetEnabled(false);
    EXPECT_EQ(RunPass(), std::vector<std::string>{});
}

TEST_F(BehaviourTests, Serialization_StoresTheEnabledByteAlignedToFour)
{
    UpdateProbe* probe = NewProbe("probe", 0);
    TypeTree tree;
    GenerateTypeTree(*probe, tree, 0);
    ASSERT_FALSE(tree.children.empty());
    const TypeTree& last = tree.children.back();
    EXPECT_EQ(last.name, "m_Enabled");
    EXPECT_EQ(last.type, "UInt8");
    EXPECT_EQ(last.byteSize, 1);
    EXPECT_EQ(last.metaFlags & kBehaviourEnabledMetaFlags, kBehaviourEnabledMetaFlags);

    // Without the game object link only the flag and its padding remain.
    probe->SetEnabled(false);
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*probe, bytes, kSerializeForInMemoryCopy);
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0);
    // The stored 0 is turned into 1, so a true flag after reading can have come only from these
    // bytes, as the copy is disabled beforehand.
    bytes[0] = 1;
    UpdateProbe* copy = NewProbe("copy", 0);
    copy->SetEnabled(false);
    ReadObjectFromArray(*copy, bytes, kSerializeForInMemoryCopy);
    EXPECT_TRUE(copy->GetEnabled());
    EXPECT_FALSE(copy->IsAddedToManager()) << "reading never joins; the awake does";
}
