// Collision and trigger messages delivered to C# behaviours in the engine's
// own host, with the managed Collision the physics module builds for each side.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CollisionScripting.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHostTest.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <algorithm>
#include <string>
#include <vector>

// Runs the physics under C# listeners from PhysicsScenarios.dll and checks the lines those
// listeners write to a journal. The fixture links the collision hooks, brings up the host, then
// makes a PhysicsManager and puts it in its manager slot, which teardown empties again. The
// message tests place objects, add components through AddComponentByClassID, step the world or
// move a controller, and compare the journal. The raycast test attaches no script and inspects the
// managed array itself.
Component* AddComponentByClassID(GameObject& gameObject, int classID);

namespace
{
const char* const kScenarioAssembly = "PhysicsScenarios.dll";

class CollisionScriptingTests : public EngineHostTest
{
protected:
    CollisionScriptingTests() : EngineHostTest(EngineHostOptions({kScenarioAssembly}))
    {
        // Set in the constructor, since the options have to be complete before SetUp starts the
        // host.
        Options().registerExtraClasses = [] { RegisterPhysicsClasses(); };
    }

    // Script behaviours receive the collision records through their table, as in the player.
    const MonoBehaviourLink m_CollisionLink{[]
                                            {
                                                MonoBehaviourHooks hooks;
                                                AddCollisionScripting(hooks);
                                                return hooks;
                                            }()};

    void SetUp() override
    {
        EngineHostTest::SetUp();
        // A fatal failure in the base only leaves the base's SetUp. Without this return the code
        // would go on to make a manager and read the script image of a host that did not come up.
        if (HasFatalFailure())
            return;
        physics = static_cast<PhysicsManager*>(
            Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
        physics->AwakeAfterLoad(0);
        // The tests compare whole journals, so a line left from before the test would fail them.
        ResetJournal(Host().ScriptImage());
    }

    void TearDown() override
    {
        // The slot is emptied while the host is still up, so the manager can't be reached through
        // it during the host's teardown.
        SetManagerInSlot(ManagerContext::kPhysicsManager, nullptr);
        EngineHostTest::TearDown();
    }

    // The host's Transforms start without a reset: give them a unit scale.
    static GameObject* NewPlaced(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = EngineHost::NewGameObject(name);
        gameObject->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }

    GameObject* NewListening(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = NewPlaced(name, position);
        MonoScript* script = EngineHost::NewScript("CollisionListener", "PhysicsScenarios", kScenarioAssembly);
        EngineHost::AttachScript(*gameObject, *script);
        return gameObject;
    }

    // The cast is unchecked and relies on T::kClassID belonging to T. A component that can't be
    // added fails an expectation inside AddComponentByClassID, but the test runs on with a null
    // pointer.
    template <class T> T* Add(GameObject& gameObject)
    {
        return static_cast<T*>(AddComponentByClassID(gameObject, T::kClassID));
    }

    // Sorting makes the result independent of which side's script was told first, so expected
    // lists must be in alphabetical order. Taking also empties: the landing test's second call
    // sees the exit lines alone.
    std::vector<std::string> Journal()
    {
        std::vector<std::string> lines = TakeJournal(Host().ScriptImage());
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    PhysicsManager* physics = nullptr;
};
} // namespace

TEST_F(CollisionScriptingTests, BoxLandingOnTheGround_BothSidesGetTheirOwnViewOfTheCollision)
{
    GameObject* ground = NewListening("ground", Vector3f(0, -0.5f, 0));
    Add<BoxCollider>(*ground)->SetSize(Vector3f(20, 1, 20));
    // Sliding along x: the relative velocity is the other side's minus the receiver's.
    GameObject* box = NewListening("box", Vector3f(0, 0.51f, 0));
    Add<Rigidbody>(*box)->SetVelocity(Vector3f(3, 0, 0));
    Add<BoxCollider>(*box);
    for (int i = 0; i < 10; ++i)
        physics->SimulateStep();

    // For the box the relative velocity along x is 0 - 3 = -3, hence False; for the ground it is 3
    // - 0 = 3, hence True. The box's line says body=none because the ground has no Rigidbody.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{
                  "enter box other=ground body=none this=box otherCollider=ground normalsTowardMe=True "
                  "otherAheadAlongX=False",
                  "enter ground other=box body=box this=ground otherCollider=box normalsTowardMe=True "
                  "otherAheadAlongX=True"}));

    // Moving the transform parts the pair without a bounce, and one more step is needed before the
    // exits are reported.
    box->GetTransform()->SetPosition(Vector3f(0, 10, 0));
    physics->SimulateStep();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"exit box other=ground contacts=0",
                                                   "exit ground other=box contacts=0"}));
}

TEST_F(CollisionScriptingTests, BodyEnteringATrigger_TellsTheTriggersAndTheBodysScripts)
{
    GameObject* zone = NewListening("zone", Vector3f(0, 0, 0));
    Add<BoxCollider>(*zone)->SetIsTrigger(true);
    GameObject* visitor = NewListening("visitor", Vector3f(0, 0.2f, 0));
    Add<Rigidbody>(*visitor)->SetUseGravity(false);
    Add<BoxCollider>(*visitor);
    // The boxes overlap from the start, so a single step reports the entry. The zone is told as
    // well, though it has a collider and no body.
    physics->SimulateStep();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"trigger visitor other=zone", "trigger zone other=visitor"}));
}

TEST_F(CollisionScriptingTests, ControllerHittingAWall_TellsItsScriptWhatItHitAndHowItMoved)
{
    GameObject* wall = NewPlaced("wall", Vector3f(3, 0, 0));
    Add<BoxCollider>(*wall)->SetSize(Vector3f(1, 4, 4));
    GameObject* walker = NewPlaced("walker", Vector3f(0, 0, 0));
    auto* controller = Add<CharacterController>(*walker);
    MonoScript* script = EngineHost::NewScript("ControllerListener", "PhysicsScenarios", kScenarioAssembly);
    EngineHost::AttachScript(*walker, *script);
    // The wall stops the move of 4 on its way. The mask keeps the side flag alone, so other flags
    // in the result don't matter. No step follows: Move itself has to deliver the hit.
    EXPECT_EQ(controller->Move(Vector3f(4, 0, 0)) & CharacterController::kCollidedSides,
              CharacterController::kCollidedSides);
    const std::vector<std::string> journal = Journal();
    // Guards front() against an empty vector. The length=4.00 expected below is the move asked
    // for, not the shorter way to the wall.
    ASSERT_FALSE(journal.empty());
    // The capsule of radius 0.5 with its skin of 0.08 touched the wall's face at x = 2.5.
    EXPECT_EQ(journal.front(),
              "hit walker other=wall body=none normal=(-1.00, 0.00, 0.00) direction=(1.00, 0.00, 0.00) length=4.00 "
              "x=2.50");
}

TEST_F(CollisionScriptingTests, AllHitsForScripts_AreTheNativeRecordsWithManagedColliders)
{
    GameObject* near = NewPlaced("near", Vector3f(0, 0, 2));
    BoxCollider* nearBox = Add<BoxCollider>(*near);
    GameObject* far = NewPlaced("far", Vector3f(0, 0, 6));
    Add<BoxCollider>(*far);
    const std::vector<RaycastHit>& hits = physics->RaycastAll(Vector3f(0, 0, -5), Vector3f(0, 0, 1), 100.0f, -1);
    ASSERT_EQ(hits.size(), 2u);
    MonoArray* array = PhysicsManager::RaycastAllToScripting(hits);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(mono_array_length(array), 2u);
    // The loop walks the array in strides of 48 bytes and reads each element as a native
    // RaycastHit, so the managed struct must have this very size.
    EXPECT_EQ(mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array))), 48);
    for (size_t i = 0; i < hits.size(); ++i)
    {
        const auto* element = reinterpret_cast<const RaycastHit*>(mono_array_addr_with_size(array, 48, i));
        EXPECT_FLOAT_EQ(element->distance, hits[i].distance);
        EXPECT_FLOAT_EQ(element->point.z, hits[i].point.z);
        // With pointers of 8 bytes, index 5 is offset 40: the last 8 of the 48 bytes, where the
        // managed element holds the collider's wrapper.
        MonoObject* managedCollider = reinterpret_cast<MonoObject* const*>(element)[5];
        EXPECT_EQ(managedCollider, EngineHost::Wrapper(hits[i].collider));
    }
    EXPECT_NE(EngineHost::Wrapper(nearBox), nullptr);
    // No hits give an array of length 0, not null, so a script can loop over it without a check.
    MonoArray* none = PhysicsManager::RaycastAllToScripting({});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(mono_array_length(none), 0u);
}

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindings);
}
