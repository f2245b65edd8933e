// Mesh colliders: shared and private cooked meshes, their life with the mesh
// and the body, and their shapes in the scene's steps and queries.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"

// Adds one helper to the physics fixture, which puts a collider on a game object and hands it a
// mesh. Tests then look at the result through the collider's shape, the kit's count of cooked
// meshes and the scene's queries.
class MeshColliderTests : public PhysicsFixture
{
protected:
    MeshCollider* AddMeshCollider(GameObject& gameObject, Mesh* mesh, bool convex = false)
    {
        auto* collider = Add<MeshCollider>(gameObject);
        // The kind of shape is chosen before the mesh arrives, so the collider already knows
        // whether it wants a hull or triangles when it is given something to cook.
        collider->SetConvex(convex);
        collider->SetSharedMesh(PPtr<Mesh>(mesh));
        return collider;
    }
};

namespace
{
// A floor of two triangles, 20 x 20 at y = 0, facing up.
std::vector<Vector3f> FloorPoints()
{
    return {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
}
// The order of the corners makes the normals point up. For 0, 2, 1 the edges from corner 0 are
// (20, 0, 20) and (20, 0, 0), whose cross product is (0, 400, 0). Swapping two indices would turn
// the face down and make rays from above miss it.
const std::vector<uint32_t> kFloorTriangles = {0, 2, 1, 0, 3, 2};
} // namespace

TEST_F(MeshColliderTests, UnscaledColliders_ShareTheMeshsCookedMesh_AndOneThatGoesLeavesTheOthers)
{
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    GameObject* a = NewGameObject("a", Vector3f(-5, 0, 0));
    GameObject* b = NewGameObject("b", Vector3f(5, 0, 0));
    MeshCollider* first = AddMeshCollider(*a, mesh);
    MeshCollider* second = AddMeshCollider(*b, mesh);
    ASSERT_NE(first->GetShapeIfExists(), nullptr);
    ASSERT_NE(second->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(first->UsesSharedCookedMesh());
    EXPECT_EQ(first->GetShapeKitMesh(), mesh->GetCookedTriangleMesh());
    EXPECT_EQ(second->GetShapeKitMesh(), first->GetShapeKitMesh());
    // Two shapes but one cooked mesh: a count of 2 would mean that the second collider had cooked
    // its own.
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 1);

    // Only the collider at x = -5 goes. The ray below is aimed at the one at x = 5, whose shape
    // still needs the shared cooked mesh.
    DestroyObjectWithChecks(first);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vector3f(5, 10, 0), Vector3f(0, -1, 0), 100.0f, -1, hit));
    EXPECT_EQ(hit.collider, second);
    // The ray starts at y = 10 and the unit box has its top at y = 1, which leaves 9.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 1) << "the mesh keeps its cooked mesh";
}

TEST_F(MeshColliderTests, AnyScale_CooksAPrivateCopy_AndAScaleChangeCooksAgain)
{
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    // One uniform and one uneven scale, since both have to lead to a private copy.
    for (const Vector3f scale : {Vector3f(2, 2, 2), Vector3f(1, 3, 1)})
    {
        SCOPED_TRACE(scale.y);
        GameObject* gameObject = NewGameObject("scaled");
        // The scale is set before the collider is added, so the first cooking already sees it.
        TransformOf(*gameObject).SetLocalScale(scale);
        MeshCollider* collider = AddMeshCollider(*gameObject, mesh);
        ASSERT_NE(collider->GetShapeIfExists(), nullptr);
        EXPECT_FALSE(collider->UsesSharedCookedMesh());
        Vector3f centre;
        Vector3f extents;
        collider->GetBounds(centre, extents);
        EXPECT_NEAR(extents.y, scale.y, 0.02f) << "the scale is baked into the points";

        // The collider exists by now, so this tests a change of scale reaching a shape that was
        // already made. The box of half height 1 must come out with a half height of 4.
        TransformOf(*gameObject).SetLocalScale(Vector3f(4, 4, 4));
        ASSERT_NE(collider->GetShapeKitMesh(), nullptr);
        collider->GetBounds(centre, extents);
        EXPECT_NEAR(extents.y, 4.0f, 0.02f);
        // One is the new private copy alone. A leftover of the earlier scale, or a shared cooked
        // mesh made along the way, would raise the count.
        EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 1) << "the old copy went";
        // The object goes at the end of each round, so that the next round's count of one is not
        // spoiled by this copy.
        DestroyObjectWithChecks(gameObject);
    }
    // The private copies went with their shapes.
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 0);
}

TEST_F(MeshColliderTests, MovedUnderANewBody_KeepsItsCookedMesh)
{
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    GameObject* gameObject = NewGameObject("part", Vector3f(0, 5, 0));
    MeshCollider* collider = AddMeshCollider(*gameObject, mesh, true);
    // Kept as a bare address, for comparing identity after the move; it is not read through.
    const void* cooked = collider->GetShapeKitMesh();
    ASSERT_NE(cooked, nullptr);
    // With no Rigidbody on the object or above it, the shape sits on a static actor.
    EXPECT_FALSE(collider->GetShapeIfExists()->GetActor().IsDynamic());

    GameObject* parent = NewGameObject("body", Vector3f(0, 4, 0));
    Rigidbody* body = AddRigidbody(*parent);
    // The part keeps its world position of y = 5 under a body at y = 4. Its hull is therefore
    // centred at (0, 1, 0) in the body's space, which is the centre of mass expected below.
    TransformOf(*gameObject).SetParent(&TransformOf(*parent));
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetRigidbody(), body);
    EXPECT_EQ(collider->GetShapeKitMesh(), cooked);
    EXPECT_EQ(PhysicsManager::GetSDK()->GetConvexMeshCount(), 1) << "nothing was cooked again";
    // A convex hull weighs: the body's centre of mass is the hull's.
    ExpectVectorNear(body->GetActor()->GetCMassLocalPosition(), Vector3f(0, 1, 0), 1e-4f);
    EXPECT_GT(body->GetActor()->GetMassSpaceInertiaTensor().x, 0.0f);

    // A private copy too stays with the shape that moves to another actor.
    GameObject* scaled = NewGameObject("scaled", Vector3f(0, -5, 0));
    TransformOf(*scaled).SetLocalScale(Vector3f(2, 1, 1));
    MeshCollider* own = AddMeshCollider(*scaled, mesh);
    const void* privateCopy = own->GetShapeKitMesh();
    // Making the collider again must hand the private copy over to the new shape. Releasing it
    // first and cooking anew would show up as another address or another count.
    own->ReCreate();
    EXPECT_EQ(own->GetShapeKitMesh(), privateCopy);
    // Convex and triangle meshes are counted apart, so the hull cooked above does not enter here.
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 1);
}

TEST_F(MeshColliderTests, ConvexChangedInLoadedData_MakesTheOtherKindOfShapeOnLoad)
{
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    GameObject* gameObject = NewGameObject("shape");
    MeshCollider* collider = AddMeshCollider(*gameObject, mesh);
    ASSERT_EQ(collider->GetShapeIfExists()->GetType(), kKitShapeMesh);
    // The setter followed by AwakeAfterLoad plays the part of loaded data that differs from the
    // shape already made: the awake has to notice the other kind and replace the shape.
    collider->SetConvex(true);
    collider->AwakeAfterLoad(0);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetShapeIfExists()->GetType(), kKitShapeConvex);
    // The object is unscaled, so the hull too is the one shared through the mesh.
    EXPECT_EQ(collider->GetShapeKitMesh(), mesh->GetCookedConvexMesh());
    collider->SetSmoothSphereCollisions(true);
    collider->AwakeAfterLoad(0);
    // The whole flag value is compared, so an extra flag would fail this as well as a missing one.
    EXPECT_EQ(collider->GetShapeIfExists()->GetMeshFlags(), kKitMeshShapeSmoothSphereCollisions);
}

TEST_F(MeshColliderTests, MeshWithoutPrimitives_GivesNoShape_AndBoundsAreAZeroBoxAtTheTransform)
{
    // Three points but two submeshes with empty index lists, so there are vertices and no triangle
    // to cook.
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{}, {}});
    GameObject* gameObject = NewGameObject("empty", Vector3f(1, 2, 3));
    MeshCollider* collider = AddMeshCollider(*gameObject, mesh);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    // The collider still remembers which mesh it dealt with, even though no shape came of it.
    EXPECT_EQ(collider->GetCookedMeshID(), mesh->GetInstanceID());
    Vector3f centre;
    Vector3f extents;
    collider->GetBounds(centre, extents);
    // A tolerance of zero asks for exact equality: the centre is the transform's position itself.
    ExpectVectorNear(centre, Vector3f(1, 2, 3), 0.0f);
    ExpectVectorNear(extents, Vector3f(0, 0, 0), 0.0f);
}

TEST_F(MeshColliderTests, MeshThatGoes_TakesTheShapeWithIt_UntilTheColliderIsMadeAgain)
{
    Mesh* mesh = NewBoxMesh(Vector3f(1, 1, 1));
    GameObject* gameObject = NewGameObject("shape");
    MeshCollider* collider = AddMeshCollider(*gameObject, mesh);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    // The mesh is destroyed while the collider still uses it. The shape has to go at that moment,
    // along with the cooked mesh and the scene's static shape, while the collider component lives
    // on.
    DestroyObjectWithChecks(mesh);
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 0);
    EXPECT_EQ(PhysicsManager::GetScene()->GetStaticShapeCount(), 0);

    Mesh* other = NewBoxMesh(Vector3f(2, 2, 2));
    // Giving the same collider another mesh is enough to get a shape back.
    collider->SetSharedMesh(PPtr<Mesh>(other));
    EXPECT_NE(collider->GetShapeIfExists(), nullptr);
}

TEST_F(MeshColliderTests, RayCasts_HitTheFrontFacesWithTheirFaceIndexAndWeights)
{
    Mesh* floor = NewMesh(FloorPoints(), {kFloorTriangles});
    GameObject* gameObject = NewGameObject("floor");
    MeshCollider* collider = AddMeshCollider(*gameObject, floor);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vector3f(5, 3, -2), Vector3f(0, -1, 0), 10.0f, -1, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
    ExpectVectorNear(hit.normal, Vector3f(0, 1, 0), 1e-5f);
    // (5, -2) lies in the first triangle, (0, 2, 1): the weights of its corners 2 and 1.
    EXPECT_EQ(hit.faceIndex, 0u);
    // Here u weighs corner 2 and v corner 1. At (5, -2), z gives -10 + 20u = -2, so u = 0.4, and x
    // gives -10 + 8 + 20v = 5, so v = 0.35. Corner 0 keeps 0.25.
    const Vector3f rebuilt = (1.0f - hit.u - hit.v) * FloorPoints()[0] + hit.u * FloorPoints()[2] +
                             hit.v * FloorPoints()[1];
    ExpectVectorNear(rebuilt, Vector3f(5, 0, -2), 1e-4f);
    EXPECT_FALSE(physics->Raycast(Vector3f(5, -3, -2), Vector3f(0, 1, 0), 10.0f, -1, hit)) << "no back faces";
    // A radius of 0.5 reaches 0.1 below the floor from a height of 0.4, and stops 0.1 above it
    // from 0.6.
    EXPECT_TRUE(physics->CheckSphere(Vector3f(0, 0.4f, 0), 0.5f, -1));
    EXPECT_FALSE(physics->CheckSphere(Vector3f(0, 0.6f, 0), 0.5f, -1));
}

TEST_F(MeshColliderTests, BallDroppedOnAMeshFloor_ComesToRestOnIt)
{
    Mesh* floor = NewMesh(FloorPoints(), {kFloorTriangles});
    // The floor gets no Rigidbody, so it stays put as static geometry.
    AddMeshCollider(*NewGameObject("floor"), floor);
    GameObject* ball = NewGameObject("ball", Vector3f(0, 2, 0));
    AddRigidbody(*ball);
    // At rest the ball's centre stands one radius above the floor, hence the expected height of
    // 0.5 after a fall of 1.5.
    Add<SphereCollider>(*ball)->SetRadius(0.5f);
    Step(150);
    EXPECT_NEAR(TransformOf(*ball).GetPosition().y, 0.5f, 0.05f);
}
