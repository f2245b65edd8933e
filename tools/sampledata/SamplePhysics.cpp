#include "tools/sampledata/SamplePhysics.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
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
// A square sheet of kClothRows x kClothRows particles, kClothSpacing apart,
// in the xz plane from the origin along +x and +z, facing up. The skinned
// one has every vertex on one bone at the origin and no uvs (a skinned
// stream holds positions, normals and tangents only).
Mesh& AddClothMesh(std::vector<Object*>& objects, const char* name, bool skinned)
{
    auto& mesh = *static_cast<Mesh*>(ProduceByClassName("Mesh"));
    objects.push_back(&mesh);
    mesh.SetName(name);
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    const int n = kClothRows;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            positions.emplace_back(float(x) * kClothSpacing, 0.0f, float(z) * kClothSpacing);
            uvs.emplace_back(float(x) / float(n - 1), float(z) / float(n - 1));
        }
    std::vector<uint32_t> triangles;
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
        {
            const uint32_t a = uint32_t(z * n + x);
            const uint32_t below = a + uint32_t(n);
            triangles.insert(triangles.end(), {a, below, a + 1, a + 1, below, below + 1});
        }
    const std::vector<Vector3f> normals(positions.size(), Vector3f(0.0f, 1.0f, 0.0f));
    mesh.SetVertices(positions.data(), int(positions.size()));
    mesh.SetNormals(normals.data(), int(normals.size()));
    if (skinned)
    {
        BoneInfluence influence{};
        influence.weight[0] = 1.0f;
        const std::vector<BoneInfluence> influences(positions.size(), influence);
        mesh.SetBoneWeights(influences.data(), int(influences.size()));
        Matrix4x4f bindPose;
        bindPose.SetIdentity();
        mesh.SetBindposes(&bindPose, 1);
    }
    else
        mesh.SetUv(0, uvs.data(), int(uvs.size()));
    mesh.SetIndices(triangles.data(), int(triangles.size()), 0, 0);
    mesh.RecalculateBounds();
    return mesh;
}

// A flat bar across the sheet's row at z, as wide as the sheet and a little more.
BoxCollider& AddClothBar(GameObject& gameObject)
{
    const float width = float(kClothRows - 1) * kClothSpacing + 0.5f;
    gameObject.GetTransform()->SetLocalScale(Vector3f(width, 0.25f, 0.25f));
    return AttachNewComponent<BoxCollider>(gameObject, "BoxCollider");
}
} // namespace

void AddCubeCollider(GameObject& cube, Mesh& cubeMesh)
{
    AttachNewComponent<MeshCollider>(cube, "MeshCollider").SetSharedMesh(PPtr<Mesh>(&cubeMesh));
}

void Add(std::vector<Object*>& objects, Transform* parent, Material& clothMaterial)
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

    // Without a connected body the joint's connected anchor is its world point.
    GameObject& ball = AddPlaced(objects, "Sample Pendulum 2D", parent,
                                 Vector3f(kHinge2DX - kPendulum2DLength, kHinge2DY, kGround2DZ));
    AttachNewComponent<Rigidbody2D>(ball, "Rigidbody2D");
    AttachNewComponent<CircleCollider2D>(ball, "CircleCollider2D").SetRadius(kBall2DRadius);
    auto& hinge2D = AttachNewComponent<HingeJoint2D>(ball, "HingeJoint2D");
    hinge2D.SetAnchor(Vector2f(kPendulum2DLength, 0.0f));
    hinge2D.SetConnectedAnchor(Vector2f(kHinge2DX, kHinge2DY));
    AppendComponents(ball, objects);

    // The cloth lies level with its first row on a fixed rail and its last
    // on a weight, which it holds as it swings down below the rail.
    const float halfWidth = 0.5f * float(kClothRows - 1) * kClothSpacing;
    const float length = float(kClothRows - 1) * kClothSpacing;
    GameObject& rail = AddPlaced(objects, "Sample Cloth Rail", parent, Vector3f(kClothX + halfWidth, kClothY, kClothZ));
    BoxCollider& railBar = AddClothBar(rail);
    AppendComponents(rail, objects);
    GameObject& weight =
        AddPlaced(objects, "Sample Cloth Weight", parent, Vector3f(kClothX + halfWidth, kClothY, kClothZ + length));
    BoxCollider& weightBar = AddClothBar(weight);
    AttachNewComponent<Rigidbody>(weight, "Rigidbody").SetMass(kClothWeightMass);
    AppendComponents(weight, objects);

    Mesh& clothMesh = AddClothMesh(objects, "Sample Cloth", false);
    GameObject& sheet = AddPlaced(objects, "Sample Cloth", parent, Vector3f(kClothX, kClothY, kClothZ));
    auto& cloth = AttachNewComponent<InteractiveCloth>(sheet, "InteractiveCloth");
    cloth.SetMesh(PPtr<Mesh>(&clothMesh));
    cloth.SetAttachmentResponse(1.0f);
    cloth.GetAttachedColliders().push_back({PPtr<Collider>(&railBar), false, false});
    cloth.GetAttachedColliders().push_back({PPtr<Collider>(&weightBar), true, false});
    // Seen or not, it keeps hanging: the sample checks where it holds the weight.
    auto& clothRenderer = AttachNewComponent<ClothRenderer>(sheet, "ClothRenderer");
    clothRenderer.SetPauseWhenNotVisible(false);
    clothRenderer.SetMaterialCount(1);
    clothRenderer.SetMaterial(PPtr<Material>(&clothMaterial), 0);
    AppendComponents(sheet, objects);

    // The same sheet skinned and partly cloth: its first row held where the
    // skin puts it, the others free to sag kSkinnedClothSag below theirs.
    GameObject& flag =
        AddPlaced(objects, "Sample Skinned Cloth", parent, Vector3f(kClothX, kClothY, kClothZ + kSkinnedClothOffsetZ));
    auto& skin = AttachNewComponent<SkinnedMeshRenderer>(flag, "SkinnedMeshRenderer");
    skin.SetMesh(PPtr<Mesh>(&AddClothMesh(objects, "Sample Skinned Cloth", true)));
    skin.SetBones({PPtr<Transform>(flag.GetTransform())});
    // Skinned, and so simulated, whether a camera sees it or not.
    skin.SetUpdateWhenOffscreen(true);
    skin.SetMaterialCount(1);
    skin.SetMaterial(PPtr<Material>(&clothMaterial), 0);
    auto& skinnedCloth = AttachNewComponent<SkinnedCloth>(flag, "SkinnedCloth");
    std::vector<ClothConstrainCoefficients>& coefficients = skinnedCloth.GetCoefficients();
    coefficients.assign(size_t(kClothRows * kClothRows), ClothConstrainCoefficients());
    for (int i = 0; i < kClothRows * kClothRows; ++i)
        coefficients[size_t(i)].maxDistance = i < kClothRows ? 0.0f : kSkinnedClothSag;
    AppendComponents(flag, objects);
}
} // namespace SamplePhysics
