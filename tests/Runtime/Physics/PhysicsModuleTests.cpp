// The physics module as the engine's lower layers reach it.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

using PhysicsModuleTests = PhysicsFixture;

// A capsule's height includes its two round ends, so a height of 1 with a radius of 0.5 starts out
// as a sphere. Only a height that reaches the shape itself can stretch the bounds checked at the
// end.
TEST_F(PhysicsModuleTests, CapsuleHeight_ReachesTheCollider_AndResizesItsShape)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr) << "registered while the physics classes are set up";
    GameObject* gameObject = NewGameObject("capsule");
    auto* capsule = Add<CapsuleCollider>(*gameObject);
    capsule->SetRadius(0.5f);
    capsule->SetHeight(1.0f);
    // The first height is set on the collider and the second through the module, so reading 3 back
    // shows that the module writes to the same component and not to a value of its own.
    module->SetCapsuleHeight(*capsule, 3.0f);
    EXPECT_FLOAT_EQ(capsule->GetHeight(), 3.0f);
    Vector3f minimum;
    Vector3f maximum;
    capsule->GetShapeIfExists()->GetWorldBounds(minimum, maximum);
    // Half of the full height 3 gives 1.5 above the origin, while x and z stay at the radius 0.5.
    // If the height left out the ends, the top would be at 2.0.
    ExpectVectorNear(maximum, Vector3f(0.5f, 1.5f, 0.5f), 1e-5f);
}

TEST_F(PhysicsModuleTests, MeshSide_CooksOnTheLoadingPathIntoAStream_ThenMakesTheKitMeshFromIt)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    for (const int kind : {IPhysics::kShapeKind0, IPhysics::kShapeKind1})
    {
        SCOPED_TRACE(kind);
        // The result is a cooked stream and not yet a kit mesh, which is why the two kit counts
        // below must still add up to 0.
        PhysicsShapeHandle stream = module->CookShapeForLoad(*mesh, kind);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount() + PhysicsManager::GetSDK()->GetConvexMeshCount(),
                  0)
            << "the loading path touches no kit object";
        // The stream is the input of this step and remains the caller's to release. It is released
        // before the mesh is read, so the mesh may not depend on it.
        PhysicsShapeHandle kitMesh = module->RecookShape(kind, stream);
        module->ReleaseReplacedShape(stream);
        ASSERT_NE(kitMesh, nullptr);
        // The handle carries no type, so the kind decides both the cast and the release call. A
        // box has 6 faces of 2 triangles, hence 12, and its convex form has the 8 corners.
        if (kind == IPhysics::kShapeKind0)
        {
            EXPECT_EQ(static_cast<KitTriangleMesh*>(kitMesh)->GetTriangleCount(), 12);
            module->ReleaseShapeKind0(kitMesh);
        }
        else
        {
            EXPECT_EQ(static_cast<KitConvexMesh*>(kitMesh)->GetVertexCount(), 8);
            module->ReleaseShapeKind1(kitMesh);
        }
    }
    // Both kinds are summed, so a mesh left behind by either release call shows here.
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount() + PhysicsManager::GetSDK()->GetConvexMeshCount(), 0);
    // Deleting no stream does nothing.
    module->ReleaseReplacedShape(nullptr);
}

TEST_F(PhysicsModuleTests, RigidbodyState_MovesAKinematicBodyKinematically_AndTeleportsADynamicOne)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    RigidbodyState state;
    state.position = Vector3f(3, 4, 5);
    // About 45 degrees around y: 0.3826834 and 0.9238795 are the sine and cosine of 22.5 degrees.
    // Normalize removes what rounding leaves, so the dot product below can come out at 1.
    state.rotation = Normalize(Quaternionf(0, 0.3826834f, 0, 0.9238795f));
    state.velocity = Vector3f(1, 0, 0);
    state.angularVelocity = Vector3f(0, 2, 0);

    GameObject* moving = NewGameObject("dynamic");
    Rigidbody* body = AddRigidbody(*moving);
    body->SetUseGravity(false);
    // Interpolation is on before the state is applied because the skip count checked below lives
    // in the interpolation record.
    body->SetInterpolation(1);
    module->SetRigidbodyState(*body, state);
    RigidbodyState read;
    module->GetRigidbodyState(*body, read);
    ExpectVectorNear(read.position, state.position, 1e-5f);
    ExpectVectorNear(read.velocity, state.velocity, 1e-5f);
    ExpectVectorNear(read.angularVelocity, state.angularVelocity, 1e-5f);
    // A quaternion and its negation describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(Dot(read.rotation, state.rotation)), 1.0f, 1e-5f);
    EXPECT_EQ(body->GetInterpolationRecord()->skip, 1u) << "a teleported body skips one interpolation";
    ExpectVectorNear(module->GetRigidbodyVelocity(*body), Vector3f(1, 0, 0), 1e-5f);

    GameObject* carried = NewGameObject("kinematic");
    Rigidbody* kinematic = AddRigidbody(*carried);
    kinematic->SetIsKinematic(true);
    // The call is the same as for the dynamic body; the kinematic flag on the body is what selects
    // the other path.
    module->SetRigidbodyState(*kinematic, state);
    // A kinematic move: the body is at the target and gets there within the next step.
    ExpectVectorNear(kinematic->GetPosition(), state.position, 1e-5f);
    // The position is compared both before and after the step, so a move that reports the target
    // early but then ends elsewhere is caught.
    Step();
    ExpectVectorNear(kinematic->GetPosition(), state.position, 1e-5f);
}

TEST_F(PhysicsModuleTests, ColliderQueries_AnswerTheMaterialAndTheMesh)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    GameObject* gameObject = NewGameObject("shape");
    auto* collider = Add<MeshCollider>(*gameObject);
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    collider->SetSharedMesh(PPtr<Mesh>(mesh));
    PhysicMaterial* material = NewMaterial("ice");
    collider->SetMaterial(PPtr<PhysicMaterial>(material));
    // Both queries answer with an instance ID and not a pointer, so the comparison is between IDs.
    EXPECT_EQ(module->GetColliderMaterial(*collider), material->GetInstanceID());
    EXPECT_EQ(module->GetMeshColliderMesh(*collider), mesh->GetInstanceID());
}

TEST_F(PhysicsModuleTests, HeightFields_CopyTheirSamples_AndRefuseAGridTooSmall)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    // Three rows of two columns, stored row by row: the sample at (row, column) has index row * 2
    // + column.
    KitHeightFieldSample samples[3 * 2];
    for (int i = 0; i < 6; ++i)
    {
        samples[i].height = int16_t(100 * i);
        samples[i].materialIndex0 = uint8_t(i);
    }
    PhysicsHeightFieldDesc desc;
    desc.rows = 3;
    desc.columns = 2;
    desc.samples = samples;
    desc.thickness = -1.0f;
    auto* field = static_cast<KitHeightField*>(module->CreateKitHeightField(desc));
    ASSERT_NE(field, nullptr);
    // Sample (2, 1) is index 5, so its height is 500. Sample (1, 0) is index 2; this one also
    // tells the storage order apart, since storing by columns would put it at index 1.
    EXPECT_EQ(field->GetSample(2, 1).height, 500);
    EXPECT_EQ(field->GetSample(1, 0).materialIndex0, 2);
    EXPECT_EQ(PhysicsManager::GetSDK()->GetHeightFieldCount(), 1);
    module->ReleaseKitHeightField(field);
    EXPECT_EQ(PhysicsManager::GetSDK()->GetHeightFieldCount(), 0);

    // The other fields keep their valid values, so the single row alone causes the refusal. The
    // capture starts after the valid field was made and released, and so counts messages from the
    // refused call only.
    desc.rows = 1;
    LogCapture log;
    EXPECT_EQ(module->CreateKitHeightField(desc), nullptr);
    EXPECT_EQ(log.CountContaining("Invalid height field descriptor"), 1);
}

TEST_F(PhysicsModuleTests, Gravity_IsTheManagersAsItChanges)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    ExpectVectorNear(module->GetGravity(), physics->GetGravity(), 0.0f);
    // Reading once before and once after the change catches a module that keeps its own copy of
    // the gravity. The tolerance of 0 asks for the very same numbers.
    physics->SetGravity(Vector3f(1, -3, 2));
    ExpectVectorNear(module->GetGravity(), Vector3f(1, -3, 2), 0.0f);
}
