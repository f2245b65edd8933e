#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
class ParticleSystemBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override
    {
        ParticleSystem::ClassRegistrationStub();
        Renderer::ClassRegistrationStub();
        ParticleSystemRenderer::ClassRegistrationStub();
        TrailRenderer::ClassRegistrationStub();
    }

    ParticleSystem* AddParticleSystem(GameObject& gameObject)
    {
        auto* system = static_cast<ParticleSystem*>(NewLooseObject(ParticleSystem::kClassID));
        gameObject.AttachComponent(*system);
        return system;
    }
};

TEST_F(ParticleSystemBindings, ParticlesCrossAsEightyFourByteRecords_CountsClampedToTheArray)
{
    // 84 bytes; 3 of 5 into an array of 3; all 5 into one of 8; the size and
    // lifetime read where the engine keeps them; a lifetime written above the
    // start lifetime comes back clamped; sizes -1 and 7 take the whole array
    // of 2, size 0 leaves none.
    EXPECT_EQ(Call("ParticleSystemScenarios", "ParticleRecords"),
              "84 | 3 | 5 | 0.25 4 | (1.0, 2.0, 3.0) 4 | 2 | 2 | 0");
}

TEST_F(ParticleSystemBindings, TheRendererASystemAddsForItself_IsAParticleSystemRendererToScripts)
{
    // Found by its own class and as a renderer, on the system's object;
    // switching it off is seen through both.
    EXPECT_EQ(Call("ParticleSystemScenarios", "TheSystemsRenderer"), "True | True | True | True");
}

TEST_F(ParticleSystemBindings, ATrailAddedByAScript_IsATrailRendererAndARenderer)
{
    EXPECT_EQ(Call("ParticleSystemScenarios", "ATrail"), "True | True | True");
}

TEST_F(ParticleSystemBindings, StartValuesReadBack_ADestroyedSystemRaises)
{
    const std::string result = Call("ParticleSystemScenarios", "StartValuesAndADestroyedSystem");
    EXPECT_EQ(result.substr(0, result.find(" | ")), "3 2.5 12 1 0");
    // The native's exception, and the walk over the children of a destroyed
    // system, which finds no list to walk.
    EXPECT_EQ(std::count(result.begin(), result.end(), '|'), 2) << result;
    EXPECT_NE(result.find(" | System.NullReferenceException"), std::string::npos) << result;
    EXPECT_EQ(result.find("ok"), std::string::npos) << result;
}

TEST_F(ParticleSystemBindings, ChildSystems_WalkedDepthFirst_StopClearAndAliveFollowTheWalk)
{
    EXPECT_EQ(Call("ParticleSystemScenarios", "ChildSystems"),
              "Root,A,A1,B | False | False | False | True | True | False | True | True | True");
}

TEST_F(ParticleSystemBindings, CollisionMessages_OnePerObjectPairAndDirection_GoneObjectsSkipped)
{
    GameObject* sparks = NewGameObject("Sparks");
    ParticleSystem* system = AddParticleSystem(*sparks);
    MonoScript* journal = NewScript("ParticleCollisionJournal");
    AddScript(*sparks, *journal);
    GameObject* wall = NewGameObject("Wall");
    AddScript(*wall, *journal);
    GameObject* floor = NewGameObject("Floor");
    AddScript(*floor, *journal);
    GameObject* gone = NewGameObject("Gone");
    AddScript(*gone, *journal);
    const int goneID = gone->GetTransform()->GetInstanceID();
    DestroyObjectWithChecks(gone);
    system->GetCollisionModule().enabled = true;
    system->GetCollisionModule().collisionMessages = true;
    system->Emit(1);
    ClearLog();

    // Hit objects are named by a component of theirs; the update sorted them.
    const int wallID = wall->GetTransform()->GetInstanceID();
    const int floorID = floor->GetTransform()->GetInstanceID();
    CollisionEventBuffers& events = system->GetParticles().collisionEvents;
    for (const int body : {wallID, floorID, wallID, goneID, wallID, 123456789})
    {
        CollisionEventRecord record{};
        record.colliderInstanceID = record.bodyInstanceID = body;
        events.Add(record);
    }
    events.SortCurrent();
    ParticleSystem::EndUpdateAll();
    std::vector<std::pair<int, std::string>> hit = {{wallID, "Wall"}, {floorID, "Floor"}};
    std::sort(hit.begin(), hit.end());
    std::vector<std::string> expected;
    for (const auto& [id, name] : hit)
    {
        expected.push_back("Sparks hit by " + name);
        expected.push_back(name + " hit by Sparks");
    }
    EXPECT_EQ(TakeJournal(), expected);
    EXPECT_TRUE(LoggedContaining("").empty());

    // The next frame's buffer is the empty one: no messages again.
    ParticleSystem::EndUpdateAll();
    EXPECT_TRUE(TakeJournal().empty());

    // Messages switched off: none, however many hits.
    system->GetCollisionModule().collisionMessages = false;
    CollisionEventRecord record{};
    record.bodyInstanceID = wallID;
    events.Add(record);
    ParticleSystem::EndUpdateAll();
    EXPECT_TRUE(TakeJournal().empty());
}
} // namespace
