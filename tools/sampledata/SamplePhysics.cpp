#include "tools/sampledata/SamplePhysics.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

namespace SamplePhysics
{
namespace
{
GameObject& AddPlaced(std::vector<Object*>& objects, const char* name, Transform* parent, const Vector3f& position)
{
    GameObject& gameObject = *AddGameObject(objects, name);
    Transform& transform = *gameObject.GetTransform();
    if (parent != nullptr)
        transform.SetParent(parent, kSetParentDefault);
    transform.SetPosition(position);
    return gameObject;
}

// Two triangles facing up, kFloorHalfSize either way of the origin.
Mesh& AddFloorMesh(std::vector<Object*>& objects)
{
    auto& mesh = *static_cast<Mesh*>(ProduceByClassName("Mesh"));
    objects.push_back(&mesh);
    mesh.SetName("Sample Floor");
    const float h = kFloorHalfSize;
    const Vector3f corners[] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    mesh.SetVertices(corners, 4);
    const uint32_t triangles[] = {0, 2, 1, 0, 3, 2};
    mesh.SetIndices(triangles, 6, 0, 0);
    mesh.RecalculateBounds();
    return mesh;
}
} // namespace

void AddCubeCollider(GameObject& cube, Mesh& cubeMesh)
{
    AttachNewComponent<MeshCollider>(cube, "MeshCollider").SetSharedMesh(PPtr<Mesh>(&cubeMesh));
}

void Add(std::vector<Object*>& objects, Transform* parent)
{
    Mesh& floorMesh = AddFloorMesh(objects);
    GameObject& floor = AddPlaced(objects, "Sample Floor", parent, Vector3f(0.0f, kFloorY, kFloorZ));
    AttachNewComponent<MeshCollider>(floor, "MeshCollider").SetSharedMesh(PPtr<Mesh>(&floorMesh));
    AppendComponents(floor, objects);

    // Standing on the floor with its skin width between them.
    GameObject& walker = AddPlaced(objects, "Sample Walker", parent,
                                   Vector3f(kWalkerX, kFloorY + 0.5f * kWalkerHeight + 0.08f, kWalkerZ));
    auto& controller = AttachNewComponent<CharacterController>(walker, "CharacterController");
    controller.SetRadius(kWalkerRadius);
    controller.SetHeight(kWalkerHeight);
    AppendComponents(walker, objects);

    GameObject& crate = AddPlaced(objects, "Sample Crate", parent, Vector3f(kCrateX, kCrateY, kCrateZ));
    auto& body = AttachNewComponent<Rigidbody>(crate, "Rigidbody");
    body.SetMass(kCrateMass);
    AttachNewComponent<BoxCollider>(crate, "BoxCollider");
    AttachNewComponent<ConstantForce>(crate, "ConstantForce").SetForce(Vector3f(0.0f, kCrateMass * kGravity, 0.0f));
    AppendComponents(crate, objects);

    // The bob's hinge is its anchor, kPendulumLength along +x; tied to the
    // world there (no connected body), its connected anchor found on load.
    GameObject& bob = AddPlaced(objects, "Sample Pendulum", parent,
                                Vector3f(kHingeX - kPendulumLength, kHingeY, kHingeZ));
    AttachNewComponent<Rigidbody>(bob, "Rigidbody");
    AttachNewComponent<SphereCollider>(bob, "SphereCollider").SetRadius(0.25f);
    auto& hinge = AttachNewComponent<HingeJoint>(bob, "HingeJoint");
    hinge.SetAnchor(Vector3f(kPendulumLength, 0.0f, 0.0f));
    hinge.SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
    AppendComponents(bob, objects);

    // No body: the edge's fixture goes on the 2D world's ground.
    GameObject& ground = AddPlaced(objects, "Sample Ground 2D", parent, Vector3f(kGround2DX, kGround2DY, kGround2DZ));
    const Vector2f edge[] = {{-kGround2DHalfWidth, 0.0f}, {kGround2DHalfWidth, 0.0f}};
    AttachNewComponent<EdgeCollider2D>(ground, "EdgeCollider2D").SetPoints(edge, 2);
    AppendComponents(ground, objects);

    GameObject& box = AddPlaced(objects, "Sample Box 2D", parent,
                                Vector3f(kGround2DX, kGround2DY + kBox2DDrop + 0.5f * kBox2DSize, kGround2DZ));
    AttachNewComponent<Rigidbody2D>(box, "Rigidbody2D").SetMass(kBox2DMass);
    AttachNewComponent<BoxCollider2D>(box, "BoxCollider2D").SetSize(Vector2f(kBox2DSize, kBox2DSize));
    AppendComponents(box, objects);
}
} // namespace SamplePhysics
