// Cloth: the shared parameters and their kit flags, the random accelerations,
// the mesh data (seams, tearing room), pausing, the interactive cloth's
// creation, attachments, tearing and pressure, and the cloth renderer's
// vertex buffer, all over the real kit.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/foundation/startup/GlobalCallbacks.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/LogCapture.h"

#include <cstring>

namespace
{
// A vertex buffer whose stream 0 maps into memory it keeps, laid out as told.
class MappedVBO final : public VBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override
    {
        // Clearing the bytes means that whatever a test reads later was written through a mapping
        // made after this call.
        layout = data;
        bytes.assign(size_t(data.bufferSize), 0);
    }
    void UpdateIndexData(const IndexBufferData& data) override { indexCount = data.count; }
    // Keeps just the counts of the last draw and the number of draws; nothing is rendered.
    void DrawVBO(const ChannelAssigns&, uint32_t, uint32_t indices, int, uint32_t, uint32_t vertices) override
    {
        drawnIndices = indices;
        drawnVertices = vertices;
        ++draws;
    }
    void DrawCustomIndexed(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) override
    {
    }
    // Hands out a pointer into the kept bytes, which is good until the next UpdateVertexData
    // reassigns them. Another stream, or a buffer not yet laid out, is refused.
    bool MapVertexStream(VertexStreamMapping& out, unsigned stream) override
    {
        if (stream != 0 || bytes.empty())
            return false;
        out.data = bytes.data();
        out.channelMask = layout.streams[0].channelMask;
        out.stride = layout.streams[0].stride;
        out.vertexCount = layout.vertexCount;
        return true;
    }
    void UnmapVertexStream(unsigned) override {}
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override { return 0; }

    // The layout and bytes as last given, from which tests work out where each channel of a vertex
    // lies.
    VertexBufferData layout;
    std::vector<uint8_t> bytes;
    int indexCount = 0;
    uint32_t drawnIndices = 0;
    uint32_t drawnVertices = 0;
    int draws = 0;
};

// With this device set, a vertex buffer made through it is a MappedVBO, which is what lets the
// renderer tests cast theirs.
class MappedVBODevice final : public TestGfxDevice
{
public:
    VBO* CreateVBO() override { return new MappedVBO(); }
};

// A request for the given channels, with the other members zero.
ChannelAssigns Requesting(uint32_t channels)
{
    ChannelAssigns assigns{};
    assigns.sourceMap = channels;
    return assigns;
}
} // namespace

// Builds cloths from small generated sheets and steps them along with the physics. Creation goes
// mesh and settings first, then Create, then the kit cloth can be inspected; a test whose settings
// must be in place beforehand, such as attached colliders, does these steps itself. Kit cloths may
// be made again by a later setting, so a pointer to one is fetched anew after such a change.
class ClothTests : public PhysicsFixture
{
protected:
    void TearDown() override
    {
        PhysicsFixture::TearDown();
        // The physics objects are torn down while the device is still set. Clearing it afterwards
        // keeps the global pointer from outliving a device that is a member of the test.
        SetGfxDevice(nullptr);
    }

    // One fixed step as the player makes it: the fixed behaviours, then the physics.
    void FixedStep(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            GetFixedBehaviourManager().Update();
            Step();
        }
    }

    // A flat sheet of n x n particles, one unit apart, in the xz plane at y 0,
    // with normals and uvs (no seams: each particle one vertex).
    Mesh* NewSheet(int n)
    {
        // Needs n of at least 2, since the uvs divide by n - 1. The particle at (x, z) has index z
        // * n + x, which the tests use to pick out one: in a 5 x 5 sheet, 12 is the middle and 22
        // the middle of the far row.
        std::vector<Vector3f> positions;
        std::vector<Vector3f> normals;
        std::vector<Vector2f> uvs;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
            {
                positions.emplace_back(float(x), 0.0f, float(z));
                normals.emplace_back(0.0f, 1.0f, 0.0f);
                uvs.emplace_back(float(x) / float(n - 1), float(z) / float(n - 1));
            }
        std::vector<uint32_t> triangles;
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const uint32_t a = uint32_t(z * n + x);
                // Two triangles for each cell, wound so that they face up like the normals. In a 3
                // x 3 sheet the first cell gives 0, 3, 1 and 1, 3, 4, and the four cells together
                // 24 indices.
                triangles.insert(triangles.end(),
                                 {a, a + uint32_t(n), a + 1, a + 1, a + uint32_t(n), a + uint32_t(n) + 1});
            }
        Mesh* mesh = NewMesh(positions, {triangles});
        mesh->SetNormals(normals.data(), int(normals.size()));
        mesh->SetUv(0, uvs.data(), int(uvs.size()));
        return mesh;
    }

    InteractiveCloth* AddCloth(GameObject& gameObject, Mesh* mesh, float tearFactor = 0.0f)
    {
        auto* cloth = Add<InteractiveCloth>(gameObject);
        cloth->SetMesh(PPtr<Mesh>(mesh));
        // Set before Create, because the tear factor decides how much room the cloth's arrays get.
        cloth->SetTearFactor(tearFactor);
        cloth->Create();
        return cloth;
    }

    static Vector3f KitExternalAcceleration(const Cloth& cloth)
    {
        return cloth.GetKitCloth()->GetExternalAcceleration();
    }
};

TEST_F(ClothTests, Parameters_ClampWithTheirMessages_AndSetTheKitFlags)
{
    GameObject* gameObject = NewGameObject("cloth");
    InteractiveCloth* cloth = AddCloth(*gameObject, NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    KitCloth& kit = *cloth->GetKitCloth();
    // One setter call: the value passed in, the value that must be stored and the one message
    // expected, where null means that nothing may be logged.
    struct Case
    {
        const char* name;
        void (Cloth::*set)(float);
        float (Cloth::*get)() const;
        float value;
        float stored;
        const char* message;
    };
    // A message does not always mean the value was changed: stretching 0 is reported and still
    // stored as 0, while 1.5 is reported and cut to 1. The thickness cases end with 2, which the
    // checks on the kit after the loop rely on.
    const Case cases[] = {
        {"thickness -1", &Cloth::SetThickness, &Cloth::GetThickness, -1.0f, 0.0f, "value must be greater than 0"},
        {"thickness 2", &Cloth::SetThickness, &Cloth::GetThickness, 2.0f, 2.0f, nullptr},
        {"stretching 1.5", &Cloth::SetStretchingStiffness, &Cloth::GetStretchingStiffness, 1.5f, 1.0f,
         "value must be smaller than or equal to 1"},
        {"stretching 0", &Cloth::SetStretchingStiffness, &Cloth::GetStretchingStiffness, 0.0f, 0.0f,
         "value must be greater than 0"},
        {"damping -0.5", &Cloth::SetDamping, &Cloth::GetDamping, -0.5f, 0.0f,
         "value must be greater than or equal to 0"},
        {"bending 0.25", &Cloth::SetBendingStiffness, &Cloth::GetBendingStiffness, 0.25f, 0.25f, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that a message from one case cannot satisfy the next.
        LogCapture log;
        (cloth->*c.set)(c.value);
        EXPECT_EQ((cloth->*c.get)(), c.stored);
        if (c.message != nullptr)
            EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(log.Entries().empty());
    }
    EXPECT_EQ(kit.GetThickness(), 2.0f) << "the kit keeps the last thickness it could take";
    // The one thickness setting also feeds the thickness used for self collision.
    EXPECT_EQ(kit.GetSelfCollisionThickness(), 2.0f);

    cloth->SetBendingStiffness(0.5f);
    EXPECT_NE(kit.GetFlags() & kKitClothBending, 0u);
    EXPECT_EQ(kit.GetBendingStiffness(), 0.5f);
    cloth->SetBendingStiffness(0.0f);
    EXPECT_EQ(kit.GetFlags() & kKitClothBending, 0u) << "bending 0 clears the flag";
    cloth->SetDamping(0.3f);
    EXPECT_NE(kit.GetFlags() & kKitClothDamping, 0u);
    cloth->SetUseGravity(false);
    cloth->SetSelfCollision(true);
    EXPECT_EQ(kit.GetFlags() & kKitClothGravity, 0u);
    EXPECT_NE(kit.GetFlags() & kKitClothSelfCollision, 0u);
}

TEST_F(ClothTests, RandomAcceleration_FollowsTheSharedGeneratorReseededByEveryLevelLoad)
{
    // Moves the generator on from wherever it stood, so the values below can only match if the
    // level load really puts it back to its seed.
    ClothRandom::NextBits();
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Invoke();
    EXPECT_FLOAT_EQ(ClothRandom::NextUnit(), 0.99968457f);
    EXPECT_FLOAT_EQ(ClothRandom::NextUnit(), 0.77426267f);
    EXPECT_FLOAT_EQ(ClothRandom::NextUnit(), 0.68098378f);

    GameObject* gameObject = NewGameObject("cloth");
    InteractiveCloth* cloth = AddCloth(*gameObject, NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // The comparison is exact, so no random part, however small, may be added while its amplitude
    // is zero.
    cloth->SetExternalAcceleration(Vector3f(0.5f, 2.0f, -3.0f));
    cloth->FixedUpdate();
    EXPECT_EQ(KitExternalAcceleration(*cloth), Vector3f(0.5f, 2.0f, -3.0f)) << "no random part: exactly the base";

    // Seeded again so that the next three draws are known, whatever was drawn since the last load.
    GlobalCallbacks::Get()[kGlobalCallbackDidLoadLevel].Invoke();
    cloth->SetExternalAcceleration(Vector3f(0.0f, 0.0f, 0.0f));
    cloth->SetRandomAcceleration(Vector3f(1.0f, 1.0f, 1.0f));
    cloth->FixedUpdate();
    // Each axis takes one draw u, in the order x, y, z, and adds its amplitude times 1 - 2u. The
    // first draw of 0.99968457 gives -0.99937, the second of 0.77426267 gives -0.54853.
    ExpectVectorNear(KitExternalAcceleration(*cloth), Vector3f(-0.99937f, -0.54853f, -0.36197f), 1e-5f);
}

TEST_F(ClothTests, MeshData_AUvSeamKeepsTheSeamMap_AndASeamlessSheetIsDrawnAsSimulated)
{
    // Two triangles of a quad, each with its own corners: the shared corners
    // differ only by their uvs.
    const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<Vector3f> normals(6, Vector3f(0, 1, 0));
    // Vertices 0 and 3 share a place but have u 0 and 0.5, and vertices 2 and 4 likewise 1 and
    // 0.5. These two pairs are the seam.
    const std::vector<Vector2f> uvs = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    Mesh* seamed = NewMesh(positions, {{0, 2, 1, 3, 5, 4}});
    seamed->SetNormals(normals.data(), 6);
    seamed->SetUv(0, uvs.data(), 6);

    InteractiveCloth* withSeam = AddCloth(*NewGameObject("seamed"), seamed);
    ASSERT_NE(withSeam->GetKitCloth(), nullptr);
    // The six vertices fall together into four particles, while six are still drawn so that each
    // keeps its own uv. The seam map gives the particle for each drawn vertex.
    EXPECT_EQ(withSeam->GetVertexCount(), 4u) << "welded";
    EXPECT_EQ(withSeam->GetSeamMap().size(), 6u);
    EXPECT_TRUE(withSeam->HasSeparateRenderedArrays());
    EXPECT_EQ(withSeam->GetRenderedVertexCount(), 6u);
    EXPECT_EQ(withSeam->GetRenderedPositions()[4], withSeam->GetPositions()[withSeam->GetSeamMap()[4]]);

    InteractiveCloth* plain = AddCloth(*NewGameObject("plain"), NewSheet(3));
    ASSERT_NE(plain->GetKitCloth(), nullptr);
    EXPECT_TRUE(plain->GetSeamMap().empty());
    EXPECT_FALSE(plain->HasSeparateRenderedArrays());
    // The pointers are compared, not the values: without seams the simulated array itself is drawn
    // and no second copy is kept.
    EXPECT_EQ(plain->GetRenderedPositions(), plain->GetPositions().data());
    EXPECT_EQ(plain->GetRenderedVertexCount(), 9u);
}

TEST_F(ClothTests, MeshData_WithoutNormals_WarnsAndSimulatesWithZeroNormals)
{
    // No normals are given to this mesh, and that must cost a warning and not the cloth.
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 2, 1}});
    LogCapture log;
    InteractiveCloth* cloth = AddCloth(*NewGameObject("bare"), mesh);
    EXPECT_EQ(log.CountOf("Cloth simulation requires normals!"), 1);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetNormals()[0], Vector3f(0, 0, 0));
}

TEST_F(ClothTests, Pausing_TwoRequestsNeedTwoResumes_AndAPausedCarriesTheStaticFlags)
{
    InteractiveCloth* cloth = AddCloth(*NewGameObject("cloth"), NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    KitCloth& kit = *cloth->GetKitCloth();
    // Both bits belong to a pause. The checks compare the masked flags with the whole mask, since
    // a test for non-zero would pass with just one of them set.
    constexpr uint32_t kPaused = kKitClothStatic | kKitClothDisableCollision;
    cloth->ChangePauseCount(true);
    cloth->ChangePauseCount(true);
    EXPECT_TRUE(kit.IsSleeping());
    EXPECT_EQ(kit.GetFlags() & kPaused, kPaused);
    cloth->ChangePauseCount(false);
    EXPECT_TRUE(kit.IsSleeping()) << "one request still holds it";
    cloth->ChangePauseCount(false);
    EXPECT_FALSE(kit.IsSleeping());
    EXPECT_EQ(kit.GetFlags() & kPaused, 0u);

    // Disabling is one request; a paused cloth does not fall.
    cloth->SetEnabled(false);
    const Vector3f before = cloth->GetPositions()[0];
    // The position must be exactly the same after the steps, as a paused cloth is not moved at
    // all.
    FixedStep(5);
    EXPECT_EQ(cloth->GetPositions()[0], before);
    cloth->SetEnabled(true);
    FixedStep(5);
    EXPECT_LT(cloth->GetPositions()[0].y, before.y) << "enabled again, it falls";
}

// Cleaning the cloth up forgets that it was paused: the cloth made again after
// the pause was lifted is not paused, and a change wakes it when it sleeps.
TEST_F(ClothTests, CleanUp_ForgetsThePause_SoTheClothMadeAgainWakesOnAChange)
{
    GameObject* gameObject = NewGameObject("cloth");
    InteractiveCloth* cloth = AddCloth(*gameObject, NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->ChangePauseCount(true);
    ASSERT_TRUE(cloth->IsPaused());

    // Deactivating takes the kit cloth away while one pause request is still open.
    gameObject->Deactivate(0);
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_FALSE(cloth->IsPaused()) << "no cloth, no pause";
    // The request is lifted while there is no kit cloth. The pause must not come back when
    // activation makes the cloth again.
    cloth->ChangePauseCount(false);
    gameObject->Activate();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_FALSE(cloth->IsPaused());

    // Asleep on its own (at rest), it wakes at the next step after a change.
    cloth->GetKitCloth()->PutToSleep();
    // Stands for a change of the settings: it marks the cloth dirty, and the next step acts on
    // that mark.
    cloth->AwakeAfterLoad(0);
    ASSERT_TRUE(cloth->IsDirty());
    FixedStep(1);
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());
}

TEST_F(ClothTests, TearFactor_ZeroLeavesNoRoom_AndTurningItOnMakesTheClothAgainWithTwiceTheRoom)
{
    InteractiveCloth* cloth = AddCloth(*NewGameObject("cloth"), NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->GetFlags() & kKitClothTearable, 0u);
    EXPECT_EQ(cloth->GetPositions().size(), 9u);
    EXPECT_EQ(cloth->GetIndices().size(), 24u);

    // The cloth is let fall first, so that a cloth made again can be told from one that was kept:
    // it is back at the mesh's height of 0.
    FixedStep(3);
    ASSERT_LT(cloth->GetPositions()[0].y, 0.0f);
    cloth->SetTearFactor(0.5f);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(cloth->GetKitCloth()->GetFlags() & kKitClothTearable, 0u);
    EXPECT_TRUE(cloth->GetKitCloth()->GetClothMesh()->IsTearable());
    // The kit takes the length relative to rest, one more than the factor here: 0.5 becomes 1.5,
    // and 2 becomes 3 below.
    EXPECT_EQ(cloth->GetKitCloth()->GetTearFactor(), 1.5f);
    // Tearing adds vertices, so the arrays are made for twice the mesh: 9 particles become 18 and
    // 24 indices become 48.
    EXPECT_EQ(cloth->GetPositions().size(), 18u);
    EXPECT_EQ(cloth->GetIndices().size(), 48u);
    EXPECT_EQ(cloth->GetPositions()[0].y, 0.0f) << "made again from the mesh";
    EXPECT_EQ(PhysicsManager::GetSDK()->GetClothMeshCount(), 1) << "the first cloth's mesh went with it";

    cloth->SetTearFactor(2.0f);
    EXPECT_EQ(cloth->GetKitCloth()->GetTearFactor(), 3.0f) << "still tearable: only the factor changes";
}

TEST_F(ClothTests, Density_TheKitsOwnValueKeepsTheCloth_AnotherMakesItAgain)
{
    InteractiveCloth* cloth = AddCloth(*NewGameObject("cloth"), NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    FixedStep(3);
    const float fallen = cloth->GetPositions()[0].y;
    ASSERT_LT(fallen, 0.0f);
    // A new density needs a new kit cloth, which starts again from the mesh. Setting the value the
    // kit already has must not cost the fallen shape.
    cloth->SetDensity(1.0f);
    EXPECT_EQ(cloth->GetPositions()[0].y, fallen) << "the same density keeps the cloth where it fell";
    cloth->SetDensity(2.0f);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->GetDensity(), 2.0f);
    EXPECT_EQ(cloth->GetPositions()[0].y, 0.0f);
}

TEST_F(ClothTests, Attachments_PinToActiveCollidersOnly_AndHoldTheClothUp)
{
    // A 5 x 5 sheet whose row z = 0 lies inside a box; the box on an inactive
    // game object pins nothing.
    GameObject* holder = NewGameObject("holder", Vector3f(2, 0, 0));
    // Scaled to reach from -1 to 5 in x and from -0.25 to 0.25 in z, so it holds the five
    // particles at z = 0 and none of the row at z = 1.
    TransformOf(*holder).SetLocalScale(Vector3f(6, 1, 0.5f));
    auto* box = Add<BoxCollider>(*holder);
    GameObject* hidden = NewGameObject("hidden", Vector3f(2, 0, 4));
    auto* hiddenBox = Add<BoxCollider>(*hidden);
    // Inactive before the cloth is created. This box lies around particle 22, which would hang on
    // it if it were counted.
    hidden->Deactivate(0);

    GameObject* gameObject = NewGameObject("cloth");
    auto* cloth = Add<InteractiveCloth>(*gameObject);
    cloth->SetMesh(PPtr<Mesh>(NewSheet(5)));
    // The list is filled before Create, which is when particles are matched with the colliders.
    cloth->GetAttachedColliders().push_back({PPtr<Collider>(hiddenBox), false, false});
    cloth->GetAttachedColliders().push_back({PPtr<Collider>(box), false, false});
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->GetAttachedParticleCount(), 5) << "the row inside the box";
    EXPECT_TRUE(cloth->IsDirty());

    // Attachments are not looked up again when a collider becomes active later, so particle 22
    // stays free to fall.
    hidden->Activate();
    FixedStep(30);
    EXPECT_NEAR(cloth->GetPositions()[2].y, 0.0f, 0.01f) << "the pinned row stays, give or take the anchors' give";
    EXPECT_LT(cloth->GetPositions()[22].y, -1.0f) << "the far row hangs; the box made active later holds nothing";
}

TEST_F(ClothTests, Tearing_AddsVerticesWithTheirParents_AndATornClothHoldsNoPressure)
{
    GameObject* holder = NewGameObject("holder", Vector3f(2, 0, 0));
    TransformOf(*holder).SetLocalScale(Vector3f(6, 1, 0.5f));
    auto* box = Add<BoxCollider>(*holder);
    GameObject* gameObject = NewGameObject("cloth");
    auto* cloth = Add<InteractiveCloth>(*gameObject);
    cloth->SetMesh(PPtr<Mesh>(NewSheet(5)));
    cloth->GetAttachedColliders().push_back({PPtr<Collider>(box), false, false});
    // The sheet may stretch by 1% and is pulled down hard below, with one row pinned, so that it
    // soon tears.
    cloth->SetTearFactor(0.01f);
    cloth->SetPressure(1.0f);
    cloth->SetExternalAcceleration(Vector3f(0, -1000, 0));
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(cloth->GetKitCloth()->GetFlags() & kKitClothPressure, 0u);
    // Stops at the first tear, and after 60 steps at the latest, so a cloth that never tears fails
    // the check instead of looping on.
    for (int i = 0; i < 60 && !cloth->IsTorn(); ++i)
        FixedStep();
    ASSERT_TRUE(cloth->IsTorn()) << "a sheet that may stretch 1% tears when pulled hard";
    EXPECT_GT(cloth->GetKitCloth()->GetNumberOfParticles(), 25);
    EXPECT_EQ(cloth->GetKitCloth()->GetFlags() & kKitClothPressure, 0u);
    cloth->SetPressure(2.0f);
    EXPECT_EQ(cloth->GetKitCloth()->GetFlags() & kKitClothPressure, 0u) << "torn: pressure stays off";

    // Until the results are taken over, the component still counts the vertices from before the
    // tear, while the kit has already written more.
    const uint32_t before = cloth->GetRenderedVertexCount();
    const uint32_t written = cloth->GetWrittenVertexCount();
    ASSERT_GT(written, before);
    // Takes over the written count and fills in what the kit does not give for the new vertices,
    // such as their uvs.
    cloth->ProcessSimulationResults();
    EXPECT_EQ(cloth->GetVertexCount(), written);
    EXPECT_EQ(cloth->GetRenderedVertexCount(), written);
    ASSERT_EQ(cloth->GetUV0().size(), written) << "a torn vertex takes its parent's uv";
    const KitMeshData& data = cloth->GetKitCloth()->GetMeshData();
    ASSERT_NE(data.parentIndexCount, nullptr);
    ASSERT_GE(*data.parentIndexCount, written - 25);
    const auto* parents = static_cast<const uint16_t*>(data.parentIndices);
    // The parent list starts with the first added vertex, so vertex 25 finds its parent at entry
    // 0. A parent is always one of the 25 original vertices, whose uv is known from the mesh.
    for (uint32_t v = 25; v < written; ++v)
    {
        ASSERT_LT(parents[v - 25], 25u);
        EXPECT_EQ(cloth->GetUV0()[v], cloth->GetUV0()[parents[v - 25]]);
    }
}

TEST_F(ClothTests, Cloth_FallsOntoABoxAndRestsOnIt)
{
    GameObject* table = NewGameObject("table", Vector3f(2, -2, 2));
    TransformOf(*table).SetLocalScale(Vector3f(10, 1, 10));
    Add<BoxCollider>(*table);
    InteractiveCloth* cloth = AddCloth(*NewGameObject("cloth"), NewSheet(5));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    FixedStep(120);
    // The middle particle, well inside the edges of the box. The lower bound shows that the cloth
    // did not pass through, the upper one that it fell at all.
    const float restingY = cloth->GetPositions()[12].y;
    EXPECT_GT(restingY, -1.6f) << "held by the box's top at -1.5";
    EXPECT_LT(restingY, -1.0f);
}

// The renderer's vertex buffer: the channels it can give, white for missing colours.
class ClothRendererTests : public ClothTests
{
protected:
    void SetUp() override
    {
        ClothTests::SetUp();
        // The device has to be in place before the renderer is added, because the buffer the test
        // reads must come from it. The cloth is added first, so the renderer finds one on its game
        // object.
        SetGfxDevice(&device);
        gameObject = NewGameObject("cloth");
        cloth = AddCloth(*gameObject, NewSheet(3));
        renderer = Add<ClothRenderer>(*gameObject);
        buffer = static_cast<MappedVBO*>(renderer->GetVertexBuffer());
    }

    // A member, so that it still exists when TearDown takes it out of use.
    MappedVBODevice device;
    GameObject* gameObject = nullptr;
    InteractiveCloth* cloth = nullptr;
    ClothRenderer* renderer = nullptr;
    MappedVBO* buffer = nullptr;
};

TEST_F(ClothRendererTests, MissingColoursAreWhite_AMissingUv1IsDroppedAndReported)
{
    ASSERT_NE(buffer, nullptr);
    const uint32_t wanted = ClothRenderer::kChannelPosition | ClothRenderer::kChannelColor |
                            ClothRenderer::kChannelUV0 | ClothRenderer::kChannelUV1;
    renderer->Render(0, Requesting(wanted));
    EXPECT_EQ(renderer->GetUnavailableChannels(), ClothRenderer::kChannelUV1);
    // The dropped channel is not counted as cached either.
    EXPECT_EQ(renderer->GetCachedChannels(), wanted & ~ClothRenderer::kChannelUV1);
    ASSERT_EQ(buffer->layout.vertexCount, 9);
    const int stride = buffer->layout.streams[0].stride;
    // Position takes 12 bytes, colour 4 and the first uv 8, so 24 in all: the dropped second uv
    // leaves no gap.
    EXPECT_EQ(stride, 12 + 4 + 8);
    for (int v = 0; v < 9; ++v)
    {
        uint32_t colour = 0;
        // The colour follows the position, so that of vertex 2 is at 2 * 24 + 12 = 60. White in
        // all four bytes reads the same in either byte order.
        std::memcpy(&colour, buffer->bytes.data() + v * stride + 12, 4);
        EXPECT_EQ(colour, 0xFFFFFFFFu);
        Vector3f position;
        std::memcpy(&position, buffer->bytes.data() + v * stride, sizeof(position));
        EXPECT_EQ(position, cloth->GetPositions()[size_t(v)]);
    }
    EXPECT_EQ(buffer->drawnIndices, 24u);
    EXPECT_EQ(buffer->drawnVertices, 9u);
}

TEST_F(ClothRendererTests, AMissingChannelRefillsEveryDraw_AFullSetOnlyAfterNewResults)
{
    ASSERT_NE(buffer, nullptr);
    const uint32_t available = ClothRenderer::kChannelPosition | ClothRenderer::kChannelNormal;
    renderer->Render(0, Requesting(available));
    // Nothing was simulated since the first draw and no channel is missing, so the buffer is used
    // again as it is.
    renderer->Render(0, Requesting(available));
    EXPECT_EQ(renderer->GetFillCount(), 1);
    FixedStep();
    renderer->Render(0, Requesting(available));
    EXPECT_EQ(renderer->GetFillCount(), 2) << "new results";
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 0u) << "taken over";
    // The cloth has no tangents here. A request with a missing channel is never taken as already
    // filled, so these two draws add two fills to the two before.
    renderer->Render(0, Requesting(available | ClothRenderer::kChannelTangent));
    renderer->Render(0, Requesting(available | ClothRenderer::kChannelTangent));
    EXPECT_EQ(renderer->GetFillCount(), 4);
}

TEST_F(ClothRendererTests, Invisibility_PausesTheCloth_UnlessTurnedOff_AndNoClothDrawsNothing)
{
    renderer->RendererBecameInvisible();
    // Becoming invisible counts as one pause request, and becoming visible lifts it.
    EXPECT_EQ(cloth->GetPauseCount(), 1);
    EXPECT_TRUE(cloth->GetKitCloth()->IsSleeping());
    renderer->RendererBecameVisible();
    EXPECT_EQ(cloth->GetPauseCount(), 0);
    EXPECT_FALSE(cloth->GetKitCloth()->IsSleeping());

    renderer->SetPauseWhenNotVisible(false);
    renderer->RendererBecameInvisible();
    EXPECT_EQ(cloth->GetPauseCount(), 0);
    const Vector3f before = cloth->GetPositions()[0];
    FixedStep(3);
    EXPECT_LT(cloth->GetPositions()[0].y, before.y) << "it keeps simulating";

    renderer->UpdateTransformInfo();
    EXPECT_LT(renderer->GetClothBounds().m_Center.y, 0.0f) << "the bounds follow the cloth";

    // A renderer with no cloth beside it still gets a buffer, but it must neither fill nor draw
    // it.
    GameObject* bare = NewGameObject("bare");
    auto* lone = Add<ClothRenderer>(*bare);
    auto* loneBuffer = static_cast<MappedVBO*>(lone->GetVertexBuffer());
    ASSERT_NE(loneBuffer, nullptr);
    lone->Render(0, Requesting(ClothRenderer::kChannelPosition));
    EXPECT_EQ(loneBuffer->draws, 0);
    EXPECT_EQ(lone->GetFillCount(), 0);
}

TEST_F(ClothTests, TwoWayAttachment_HoldsABodyHangingFromTheCloth)
{
    GameObject* rail = NewGameObject("rail", Vector3f(2, 0, 0));
    TransformOf(*rail).SetLocalScale(Vector3f(6, 0.5f, 0.5f));
    auto* railBox = Add<BoxCollider>(*rail);
    GameObject* weight = NewGameObject("weight", Vector3f(2, 0, 4));
    TransformOf(*weight).SetLocalScale(Vector3f(6, 0.5f, 0.5f));
    auto* weightBox = Add<BoxCollider>(*weight);
    // The weight has to be a body, so that the cloth can pull on it and gravity can swing it down.
    Rigidbody* body = AddRigidbody(*weight);
    body->SetMass(0.5f);

    auto* cloth = Add<InteractiveCloth>(*NewGameObject("cloth"));
    cloth->SetMesh(PPtr<Mesh>(NewSheet(5)));
    cloth->GetAttachedColliders().push_back({PPtr<Collider>(railBox), false, false});
    // The second value makes this attachment work both ways: the cloth holds the body as well as
    // following it. The rail's is one-way, since the rail stays where it is.
    cloth->GetAttachedColliders().push_back({PPtr<Collider>(weightBox), true, false});
    cloth->SetAttachmentResponse(1.0f);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // Five particles of the row z = 0 lie in the rail and five of the row z = 4 in the weight.
    EXPECT_EQ(cloth->GetKitCloth()->GetAttachedParticleCount(), 10);
    FixedStep(150);
    // The rows are 1 apart and four gaps lie between rail and weight, so a straight sheet would
    // put it near -4. The bounds leave room for stretch and for a swing not yet at rest.
    const Vector3f hanging = TransformOf(*weight).GetPosition();
    EXPECT_LT(hanging.y, -3.0f) << "it swung down";
    EXPECT_GT(hanging.y, -4.5f) << "held by the cloth, four rows long";
}

// A scene unload that leaves no bodies rebuilds the main scene only when no
// cloth lives in it, which would lose its kit cloth under its component.
TEST_F(ClothTests, SceneReset_WaitsWhileACloth_LivesInTheMainScene)
{
    InteractiveCloth* cloth = AddCloth(*NewGameObject("cloth"), NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    KitScene* scene = PhysicsManager::GetScene();
    // There are no bodies, but the cloth still counts, so this call must leave the scene as it is.
    // The same pointer and a cloth count of 1 show that.
    PhysicsManager::ResetSceneIfEmpty();
    EXPECT_EQ(PhysicsManager::GetScene(), scene);
    EXPECT_EQ(scene->GetClothCount(), 1);
    FixedStep();
    EXPECT_LT(cloth->GetPositions()[0].y, 0.0f) << "still simulated";

    cloth->SetEnabled(false);
    DestroyObjectWithChecks(cloth);
    // With the cloth gone nothing holds the scene back. A new scene may land at the old address,
    // so the checks ask for a scene without cloths and not for a different pointer.
    PhysicsManager::ResetSceneIfEmpty();
    EXPECT_NE(PhysicsManager::GetScene(), nullptr);
    EXPECT_EQ(PhysicsManager::GetScene()->GetClothCount(), 0);
}
