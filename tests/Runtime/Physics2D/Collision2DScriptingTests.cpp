// 2D collision and trigger messages delivered to C# behaviours in the
// engine's own host, with the managed Collision2D built for each side.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Collision2DScripting.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/EngineHostTest.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

// Physics steps are run with a listening script on both sides of a pair, and the text lines the
// managed side writes to its journal are compared with expected ones. The fixture puts fresh
// physics settings into the manager slot and empties the journal before each test, then clears the
// slot before the host is torn down. A test builds its objects with NewListening and Add, and
// every StepAndJournal call runs one physics step and takes the lines written since the last take.
Component* AddComponentByClassID(GameObject& gameObject, int classID);

namespace
{
const char* const kScenarioAssembly = "Physics2DScenarios.dll";

class Collision2DScriptingTests : public EngineHostTest
{
protected:
    Collision2DScriptingTests() : EngineHostTest(EngineHostOptions({kScenarioAssembly}))
    {
        // Set in the constructor so that the callback is in place before SetUp starts the host.
        Options().registerExtraClasses = [] { RegisterPhysics2DModuleClasses(); };
    }

    // Script behaviours receive the collision records through their table, as in the player.
    const MonoBehaviourLink m_CollisionLink{[]
                                            {
                                                // The lambda runs at once, because the member is
                                                // const and needs a filled hook table when it is
                                                // constructed. As a member, the link spans both
                                                // SetUp and TearDown.
                                                MonoBehaviourHooks hooks;
                                                AddCollision2DScripting(hooks);
                                                return hooks;
                                            }()};

    void SetUp() override
    {
        EngineHostTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would use a host that did not start.
        if (HasFatalFailure())
            return;
        settings = static_cast<Physics2DSettings*>(EngineHost::NewLooseObject(Physics2DSettings::kClassID));
        settings->Reset();
        SetManagerInSlot(ManagerContext::kPhysics2DSettings, settings);
        settings->AwakeAfterLoad(0);
        ResetJournal(Host().ScriptImage());
    }

    void TearDown() override
    {
        // The slot is emptied while the host still exists, so it does not keep pointing at the
        // settings during teardown.
        SetManagerInSlot(ManagerContext::kPhysics2DSettings, nullptr);
        EngineHostTest::TearDown();
    }

    GameObject* NewListening(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = EngineHost::NewGameObject(name);
        gameObject->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
        gameObject->GetTransform()->SetPosition(position);
        MonoScript* script = EngineHost::NewScript("Collision2DListener", "Physics2DScenarios", kScenarioAssembly);
        EngineHost::AttachScript(*gameObject, *script);
        return gameObject;
    }

    // The cast is unchecked: it relies on the class ID of T creating exactly a T.
    template <class T> T* Add(GameObject& gameObject)
    {
        return static_cast<T*>(AddComponentByClassID(gameObject, T::kClassID));
    }

    std::vector<std::string> StepAndJournal()
    {
        GetPhysics2DManager()->FixedUpdate();
        std::vector<std::string> lines = TakeJournal(Host().ScriptImage());
        // Sorting makes the expected lists independent of which side is told first, so these tests
        // say nothing about delivery order.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    Physics2DSettings* settings = nullptr;
};
} // namespace

TEST_F(Collision2DScriptingTests, BoxLandingOnTheGround_EachSideSeesTheOtherWithItsNormalAndItsOwnVelocity)
{
    GameObject* ground = NewListening("ground", Vector3f(0, 0, 0));
    const Vector2f line[] = {{-10, 0}, {10, 0}};
    Add<EdgeCollider2D>(*ground)->SetPoints(line, 2);
    GameObject* box = NewListening("box", Vector3f(0, 0.5f, 0));
    auto* body = Add<Rigidbody2D>(*box);
    Add<BoxCollider2D>(*box);
    // Sliding along +x: the box's velocity relative to the ground is +3, the ground's relative to the box -3.
    body->GetBody()->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    // The two contacts are the box's lower corners on the line. The ground has no Rigidbody2D, so
    // the box hears body=none while the ground hears body=box.
    EXPECT_EQ(StepAndJournal(), (std::vector<std::string>{
                                    "enter box other=ground body=none contacts=2 normalsTowardMe=True otherThenMe=True "
                                    "relativeVelocityX=3.0",
                                    "enter ground other=box body=box contacts=2 normalsTowardMe=True otherThenMe=True "
                                    "relativeVelocityX=-3.0"}));
    // Moved through Box2D directly, far above the line, so the next step finds the pair apart and
    // each side gets one exit.
    body->GetBody()->SetTransform(b2Vec2(0.0f, 20.0f), 0.0f);
    EXPECT_EQ(StepAndJournal(), (std::vector<std::string>{"exit box other=ground", "exit ground other=box"}));
}

TEST_F(Collision2DScriptingTests, BodyEnteringATrigger_TellsTheTriggersScriptAndTheBodysOfTheOtherCollider)
{
    GameObject* zone = NewListening("zone", Vector3f(0, 0, 0));
    auto* trigger = Add<BoxCollider2D>(*zone);
    trigger->SetSize(Vector2f(4, 4));
    trigger->SetIsTrigger(true);
    GameObject* visitor = NewListening("visitor", Vector3f(0, 0.5f, 0));
    // Without gravity the visitor stays where it was placed, inside the 4 by 4 zone.
    Add<Rigidbody2D>(*visitor)->SetGravityScale(0.0f);
    Add<CircleCollider2D>(*visitor);
    EXPECT_EQ(StepAndJournal(), (std::vector<std::string>{"trigger visitor other=zone body=none",
                                                          "trigger zone other=visitor body=visitor"}));
}

int main(int argc, char** argv)
{
    // The host needs the arguments, the data folder and the bindings installer before any test
    // runs, so the program supplies its own main.
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindings);
}
