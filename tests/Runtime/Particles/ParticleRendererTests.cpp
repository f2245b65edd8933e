// The particle renderer component with the real particle system: its stored
// form, clamps, mesh cache, bounds and visibility, and its draw path into a
// device whose dynamic buffer records every chunk.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/ParticleDrawing.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"
#include "tests/Runtime/Particles/RecordingDevice.h"
#include "tests/support/meshes/CubeMesh.h"

#include <cstring>
#include <vector>

namespace
{
bool IsIdentity(const Matrix4x4f& m)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return CompareApproximately(m, identity, 1e-6f);
}

// Reads the recorded bytes as the billboard vertex, four to a particle, so it is only right for
// chunks drawn in a billboard mode; mesh chunks have their own layout. The pointer is into the
// chunk and goes stale when the chunk list is cleared or grows.
const ParticleVertex* Billboards(const RecordedChunk& chunk)
{
    return reinterpret_cast<const ParticleVertex*>(chunk.vertexBytes.data());
}

// The centre of billboard i of a chunk (the mean of its corners).
Vector3f BillboardCentre(const RecordedChunk& chunk, std::size_t i)
{
    const ParticleVertex* v = Billboards(chunk) + 4 * i;
    return (v[0].position + v[1].position + v[2].position + v[3].position) * 0.25f;
}
} // namespace

// A test sets up systems, calls Render or RenderMultiple and then reads device.vbo.chunks, where
// the device keeps one record for each piece drawn: its vertices, indices, channel mask and the
// matrices in force. The window is square, 100 by 100, and the camera freshly reset, which the
// size limit test counts on.
class ParticleRendererTest : public ParticleSystemFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Camera::ClassRegistrationStub();
    }
    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        Frame(0.02);
        Frame(0.02);
        SetGfxDevice(&device);
        CreateRendererScene();
        CreateRenderManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
        const char* components[] = {"Transform", "Camera", nullptr};
        GameObject* cameraObject = CreateGameObject("Camera", components);
        camera = static_cast<Camera*>(cameraObject->QueryComponentDerived(Camera::kClassID));
        camera->Reset();
        GetRenderManager().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        // The camera is a scene object, so the render manager lets go of it before
        // DeleteSceneObjects deletes it.
        GetRenderManager().SetCurrentCamera(nullptr);
        // Walks a copy of the list, since stopping and clearing a system can take it out of the
        // list being read.
        for (ParticleSystem* system : std::vector<ParticleSystem*>(ParticleSystem::GetPlayingSystems()))
        {
            system->Stop();
            system->Clear(false);
        }
        DeleteSceneObjects();
        DestroyRenderManager();
        DestroyRendererScene();
        // The device is a member of the fixture and dies with it, so the global pointer is cleared
        // here, after the scene and the render manager that might still use it have gone.
        SetGfxDevice(nullptr);
        ParticleSystemFixture::TearDown();
    }

    // A quiet system holding n particles on a line along x at z = -5.
    ParticleSystem* SystemWith(int n, const char* name = "Particles")
    {
        // Stopped and emptied, with the rate at 0 and the shape module off, so the store holds
        // exactly the n records given. Steps are 0.001 along x, so a particle's x tells its index:
        // 0.25 is particle 250. Each has 1 of its 2 seconds left and its index as its seed. The
        // limit and the record list are kept at one or more, so n = 0 still passes valid data.
        ParticleSystem* system = NewSystem(name);
        system->Stop();
        system->Clear(false);
        system->GetShapeModule().enabled = false;
        system->GetEmissionModule().rate.SetScalar(0.0f);
        system->GetInitialModule().maxNumParticles = std::max(n, 1);
        std::vector<ScriptParticle> records(std::size_t(std::max(n, 1)));
        for (int i = 0; i < n; ++i)
        {
            ScriptParticle& r = records[std::size_t(i)];
            r.position = Vector3f(float(i) * 0.001f, 0, -5);
            r.size = 0.1f;
            r.color = ColorRGBA32(255, 255, 255, 255);
            r.randomSeed = std::uint32_t(i);
            r.lifetime = 1.0f;
            r.startLifetime = 2.0f;
        }
        system->SetParticles(records.data(), n);
        return system;
    }

    // A system on a child object of parent's, without a renderer of its own.
    ParticleSystem* BareChildSystem(ParticleSystem& parent, int n)
    {
        ParticleSystem* child = SystemWith(n, "Child");
        // With its own renderer gone, the child's particles are drawn by the parent's renderer,
        // which is what makes the two one draw tree.
        DestroyObjectWithChecks(child->GetRenderer());
        child->GetGameObject()->GetTransform()->SetParent(parent.GetGameObject()->GetTransform(),
                                                          kSetParentDefault);
        return child;
    }

    Mesh* NewMesh(int vertexCount, const std::vector<std::uint32_t>& indices, int topology = 0, int subMeshes = 1)
    {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        std::vector<Vector3f> positions(static_cast<std::size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i)
            positions[std::size_t(i)] = Vector3f(float(i), float(i % 3), 0);
        mesh->SetVertices(positions.data(), vertexCount);
        mesh->SetSubMeshCount(subMeshes);
        for (int s = 0; s < subMeshes; ++s)
            mesh->SetIndices(indices.data(), int(indices.size()), s, topology);
        return mesh;
    }

    // The default mask reads neither normals (bit 1) nor tangents (bit 5); a test that wants
    // tangents adds the bit.
    static ChannelAssigns Channels(std::uint32_t sourceMap = 0x0D)
    {
        ChannelAssigns channels;
        channels.sourceMap = sourceMap;
        return channels;
    }

    std::vector<std::uint32_t> ChunkParticles() const
    {
        // A billboard has four vertices, so this holds for billboard chunks only; the mesh tests
        // read vertex and index counts directly.
        std::vector<std::uint32_t> counts;
        for (const RecordedChunk& chunk : device.vbo.chunks)
            counts.push_back(chunk.vertices / 4);
        return counts;
    }

    RecordingDevice device;
    Camera* camera = nullptr;
};

// ---- The component ----

TEST_F(ParticleRendererTest, StoredForm_FieldsInOrder_DefaultsAfterTheRendererFields)
{
    ParticleSystemRenderer* renderer = SystemWith(0)->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetRendererType(), 8);
    TypeTree tree;
    GenerateTypeTree(*renderer, tree, 0);
    ASSERT_EQ(tree.type, "ParticleSystemRenderer");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.children)
        fields.push_back(child.name + ":" + child.type);
    ASSERT_GE(fields.size(), 12u);
    // The base renderer's fields come first and are not checked here, so the component's own
    // twelve are taken from the end. Their order is part of the stored form.
    const std::vector<std::string> tail(fields.end() - 12, fields.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"m_RenderMode:int", "m_MaxParticleSize:float",
                                              "m_CameraVelocityScale:float", "m_VelocityScale:float",
                                              "m_LengthScale:float", "m_SortingFudge:float",
                                              "m_NormalDirection:float", "m_SortMode:int", "m_Mesh:PPtr<Mesh>",
                                              "m_Mesh1:PPtr<Mesh>", "m_Mesh2:PPtr<Mesh>", "m_Mesh3:PPtr<Mesh>"}));

    // The default stream's last 64 bytes: 0; 0.5, 0, 0, 2, 0, 1; 0; four null references.
    renderer->Reset();
    dynamic_array<UInt8> bytes;
    WriteObjectToArray(*renderer, bytes, 0);
    ASSERT_GE(bytes.size(), 64u);
    // 64 bytes are sixteen 4-byte words: the render mode, six floats, the sort mode, and four mesh
    // references of two words each. The bytes are copied out rather than cast, so their alignment
    // does not matter.
    std::int32_t ints[16];
    std::memcpy(ints, bytes.data() + bytes.size() - 64, 64);
    float floats[6];
    std::memcpy(floats, ints + 1, sizeof(floats));
    EXPECT_EQ(ints[0], 0);
    const float expected[6] = {0.5f, 0, 0, 2, 0, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(floats[i], expected[i]) << i;
    EXPECT_EQ(ints[7], 0);
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(ints[i], 0) << i;
}

TEST_F(ParticleRendererTest, Loading_ClampsTheLargestSizeAndTheNormalDirection_OnlyThem)
{
    // The size may not go below 0, and the normal direction is held to 0 to 1. NaN becomes 0, and
    // in that row the normal of 0.3 shows that a value within range passes unchanged.
    struct Case
    {
        float maxSize, normal;
        float loadedSize, loadedNormal;
    } cases[] = {
        {-1.0f, -0.5f, 0.0f, 0.0f},
        {0.25f, 1.5f, 0.25f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.3f, 0.0f, 0.3f},
    };
    ParticleSystemRenderer* source = SystemWith(0, "Source")->GetRenderer();
    ParticleSystemRenderer* loaded = SystemWith(0, "Loaded")->GetRenderer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxSize);
        source->SetMaxParticleSize(c.maxSize);
        source->SetNormalDirection(c.normal);
        // Loading leaves an unknown mode alone; it is the draw that has to cope, and with mode 7
        // Render draws nothing, as a later test shows.
        source->SetRenderMode(7);
        source->SetSortMode(9);
        dynamic_array<UInt8> bytes;
        WriteObjectToArray(*source, bytes, 0);
        ReadObjectFromArray(*loaded, bytes, 0);
        // As the loader does after reading.
        loaded->CheckConsistency();
        EXPECT_EQ(loaded->GetMaxParticleSize(), c.loadedSize);
        EXPECT_EQ(loaded->GetNormalDirection(), c.loadedNormal);
        // Modes out of range stay as stored.
        EXPECT_EQ(loaded->GetRenderMode(), 7);
        EXPECT_EQ(loaded->GetSortMode(), 9);
    }
}

TEST_F(ParticleRendererTest, MeshCache_PacksUsableMeshes_LinksEachMeshOnce_ForgetsDeletedOnes)
{
    ParticleSystemRenderer* renderer = SystemWith(0)->GetRenderer();
    Mesh* quad = NewMesh(4, {0, 1, 2, 0, 2, 3});
    // A mesh with two sub-meshes cannot be used for particles, so the cache passes it over and it
    // gets no link.
    Mesh* twoParts = NewMesh(3, {0, 1, 2}, 0, 2);
    // A strip of 6 indices with one degenerate triangle: 3 triangles.
    Mesh* strip = NewMesh(5, {0, 1, 0, 2, 3, 4}, kPrimitiveTriangleStrip);
    // A triangle naming a vertex the mesh does not have (as a damaged file
    // may) is left out.
    Mesh* broken = NewMesh(3, {0, 1, 2, 0, 1, 2});
    const std::uint16_t outside = 7;
    // Byte 10 is the sixth 16-bit index. Writing it directly gets a 7 into a mesh of three
    // vertices; the second triangle is then dropped while the first stays, three indices in all.
    std::memcpy(broken->GetIndexBufferForChange().data() + 10, &outside, 2);

    renderer->SetMesh(0, PPtr<Mesh>());
    renderer->SetMesh(1, PPtr<Mesh>(quad));
    renderer->RefreshMeshCache();
    // The cache is packed: slot 0 is empty, so the quad from slot 1 becomes cached mesh 0. A cache
    // index is therefore not a slot number. Each round calls RefreshMeshCache after its SetMesh
    // calls, before the cache is read.
    EXPECT_EQ(renderer->GetCachedMesh(0), quad);
    EXPECT_EQ(renderer->GetCachedMesh(1), nullptr);
    EXPECT_TRUE(renderer->IsMeshLinked(0));
    EXPECT_EQ(renderer->GetMeshIndices(0).size(), 6u);

    renderer->SetMesh(0, PPtr<Mesh>(quad));
    renderer->SetMesh(1, PPtr<Mesh>(twoParts));
    renderer->SetMesh(2, PPtr<Mesh>(quad));
    renderer->SetMesh(3, PPtr<Mesh>(strip));
    renderer->RefreshMeshCache();
    EXPECT_EQ(renderer->GetCachedMesh(0), quad);
    EXPECT_EQ(renderer->GetCachedMesh(1), quad);
    EXPECT_EQ(renderer->GetCachedMesh(2), strip);
    // The quad is cached twice but has the renderer as a user only once, so a single unlink is
    // enough to take it off again, as the next round checks.
    EXPECT_EQ(quad->GetObjectUsers().size(), 1u);
    EXPECT_EQ(twoParts->GetObjectUsers().size(), 0u);
    EXPECT_EQ(renderer->GetMeshIndices(2).size(), 9u);

    renderer->SetMesh(0, PPtr<Mesh>(twoParts));
    renderer->SetMesh(1, PPtr<Mesh>(broken));
    renderer->SetMesh(2, PPtr<Mesh>());
    renderer->SetMesh(3, PPtr<Mesh>());
    renderer->RefreshMeshCache();
    EXPECT_EQ(renderer->GetCachedMesh(0), broken);
    EXPECT_EQ(renderer->GetMeshIndices(0).size(), 3u);
    EXPECT_EQ(quad->GetObjectUsers().size(), 0u);

    // Deleting a cached mesh clears its slots only.
    renderer->SetMesh(0, PPtr<Mesh>(quad));
    renderer->SetMesh(1, PPtr<Mesh>(strip));
    renderer->SetMesh(2, PPtr<Mesh>(quad));
    renderer->RefreshMeshCache();
    DestroyObjectWithChecks(quad);
    EXPECT_EQ(renderer->GetCachedMesh(0), nullptr);
    // A deletion leaves gaps where a refresh would pack: the strip stays at index 1, with empty
    // places on both sides of it.
    EXPECT_EQ(renderer->GetCachedMesh(1), strip);
    EXPECT_EQ(renderer->GetCachedMesh(2), nullptr);
    EXPECT_TRUE(renderer->IsMeshLinked(1));
}

TEST_F(ParticleRendererTest, Bounds_OfTheDrawTree_InTheRootsFrame_AndUnscaledInTheWorld)
{
    // A world-space root whose particles span (1, 0, 0)-(3, 2, 2), its
    // transform at (1, 1, 1): local centre (1, 0, 0), extents (1, 1, 1).
    ParticleSystem* root = SystemWith(0, "Root");
    root->GetSettings().moveWithTransform = false;
    root->GetGameObject()->GetTransform()->SetPosition(Vector3f(1, 1, 1));
    root->GetState().boundsMin = Vector3f(1, 0, 0);
    root->GetState().boundsMax = Vector3f(3, 2, 2);
    MinMaxAABB box;
    ParticleSystemRenderer::ComputeBounds(*root, box, true);
    // These are the world corners less the root's position of (1, 1, 1): (1, 0, 0) becomes (0, -1,
    // -1) and (3, 2, 2) becomes (2, 1, 1).
    EXPECT_EQ(box.m_Min, Vector3f(0, -1, -1));
    EXPECT_EQ(box.m_Max, Vector3f(2, 1, 1));

    // A renderer-less child widens the box; a child drawing itself does not.
    ParticleSystem* bare = BareChildSystem(*root, 0);
    bare->GetState().boundsMin = Vector3f(5, 0, 0);
    bare->GetState().boundsMax = Vector3f(6, 0, 0);
    ParticleSystem* drawn = SystemWith(0, "Drawn");
    drawn->GetGameObject()->GetTransform()->SetParent(root->GetGameObject()->GetTransform(), kSetParentDefault);
    drawn->GetState().boundsMin = Vector3f(-50, -50, -50);
    drawn->GetState().boundsMax = Vector3f(50, 50, 50);
    // The bare child's box runs from x = 5 to 6 at y = z = 0, so it moves the far x from 2 to 6
    // and nothing else. The box of 50 units each way, on the child with a renderer, would show at
    // once if it were counted.
    ParticleSystemRenderer::ComputeBounds(*root, box, true);
    EXPECT_EQ(box.m_Min, Vector3f(0, -1, -1));
    EXPECT_EQ(box.m_Max, Vector3f(6, 1, 1));

    // The world box follows the position and rotation, never the scale.
    ParticleSystemRenderer* renderer = root->GetRenderer();
    Transform* transform = root->GetGameObject()->GetTransform();
    transform->SetLocalScale(Vector3f(3, 3, 3));
    renderer->SetLocalAABB(AABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1)));
    // Called by hand so that the world box is worked out from the new transform: (1, 0, 0) plus
    // the position (1, 1, 1) is (2, 1, 1). With the scale of 3 applied, the centre would be at x =
    // 4 and the extents would be 3.
    renderer->TransformChanged();
    AABB world;
    renderer->GetWorldAABB(world);
    EXPECT_EQ(world.m_Center, Vector3f(2, 1, 1));
    EXPECT_EQ(world.m_Extent, Vector3f(1, 1, 1));
}

TEST_F(ParticleRendererTest, TheSystemsUpdateHandsItsBoundsToTheRenderer_WhichEntersTheScene)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetEmissionModule().rate.SetScalar(50.0f);
    system->GetInitialModule().startSpeed.SetScalar(2.0f);
    system->Play();
    ParticleSystemRenderer* renderer = system->GetRenderer();
    EXPECT_FALSE(renderer->IsInScene());
    for (int i = 0; i < 5; ++i)
        ParticleFrame(0.05);
    ASSERT_GT(system->GetParticleCount(), 0);
    const ParticleSystemUpdateState& state = system->GetState();
    const AABB local = renderer->GetLocalAABB();
    // The renderer keeps a centre and half sizes, the system a smallest and a largest corner; both
    // must describe the same box after the last frame.
    EXPECT_EQ(local.m_Center, (state.boundsMin + state.boundsMax) * 0.5f);
    EXPECT_EQ(local.m_Extent, (state.boundsMax - state.boundsMin) * 0.5f);
    UpdateAllRenderers();
    EXPECT_TRUE(renderer->IsInScene());
    EXPECT_TRUE(renderer->GetVisible());

    // Without a particle system the renderer leaves the queue to the base.
    DestroyObjectWithChecks(system);
    renderer->QueueSceneUpdate(true);
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->IsQueuedForSceneUpdate());
}

TEST_F(ParticleRendererTest, BecomingInvisibleInTheScene_CullsTheSystem_LeavingTheSceneDoesNot)
{
    ParticleSystem* system = NewQuietSystem();
    system->GetEmissionModule().rate.SetScalar(20.0f);
    system->Play();
    ParticleFrame(0.05);
    ParticleSystemRenderer* renderer = system->GetRenderer();
    renderer->SetSortingFudge(2.5f);
    EXPECT_EQ(renderer->GetSortBias(), 2.5f);
    // The store can be emptied while unseen because a system in closed form can be worked out anew
    // for a later time.
    ASSERT_TRUE(system->UseClosedForm());

    // Seen, then switched off: out of the scene, not culled.
    UpdateAllRenderers();
    ASSERT_TRUE(renderer->IsInScene());
    renderer->RendererBecameVisible();
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_FALSE(system->GetState().culled);
    EXPECT_GT(system->GetParticleCount(), 0);
    // Back in the scene, then no camera sees it.
    renderer->SetEnabled(true);
    UpdateAllRenderers();
    ASSERT_TRUE(renderer->IsInScene());
    renderer->RendererBecameInvisible();
    EXPECT_TRUE(system->GetState().culled);
    EXPECT_EQ(system->GetParticleCount(), 0);
    // Seen again: fast-forwarded and playing.
    Frame(0.5);
    // Half a second has passed with an empty store, so the particles counted below come from
    // catching up: at 20 a second, that time alone brings about 10 births.
    renderer->RendererBecameVisible();
    EXPECT_FALSE(system->GetState().culled);
    EXPECT_GT(system->GetParticleCount(), 0);
    EXPECT_GE(system->GetPlayingIndex(), 0);
}

// ---- The draw path ----

TEST_F(ParticleRendererTest, Render_DrawsInChunksOf5333_WithIdentityViewAndWorld)
{
    ParticleSystem* system = SystemWith(12000);
    system->GetRenderer()->Render(0, Channels());
    EXPECT_EQ(ChunkParticles(), (std::vector<std::uint32_t>{5333, 5333, 1334}));
    for (const RecordedChunk& chunk : device.vbo.chunks)
    {
        EXPECT_EQ(chunk.mask, 0x2Fu);
        EXPECT_EQ(chunk.mode, int(kDrawQuads));
        EXPECT_EQ(chunk.indices, 0u);
        EXPECT_EQ(chunk.releasedVertices, chunk.vertices);
        EXPECT_EQ(chunk.draws, 1);
        // The billboards' corners are written in view space, so the view and world matrices must
        // be the identity during the draw, or they would be applied a second time.
        EXPECT_TRUE(IsIdentity(chunk.drawView));
        EXPECT_TRUE(IsIdentity(chunk.drawWorld));
    }
    // The view is put back after every chunk.
    EXPECT_TRUE(IsIdentity(device.view));
    EXPECT_EQ(device.vbo.chunks[1].vertexBytes.size(), 5333u * 208u);
}

TEST_F(ParticleRendererTest, Render_NothingWithoutParticlesACameraOrAKnownMode_AndARefusedChunkEndsTheDraw)
{
    ParticleSystem* empty = SystemWith(0);
    empty->GetRenderer()->Render(0, Channels());
    ParticleSystem* system = SystemWith(10);
    system->GetRenderer()->SetRenderMode(7);
    system->GetRenderer()->Render(0, Channels());
    // Each round restores what the last one broke, so the missing camera is the only thing that
    // can stop the next draw.
    system->GetRenderer()->SetRenderMode(kParticleRenderBillboard);
    GetRenderManager().SetCurrentCamera(nullptr);
    system->GetRenderer()->Render(0, Channels());
    EXPECT_TRUE(device.vbo.chunks.empty());
    GetRenderManager().SetCurrentCamera(camera);
    device.vbo.refuse = true;
    system->GetRenderer()->Render(0, Channels());
    EXPECT_TRUE(device.vbo.chunks.empty());
}

TEST_F(ParticleRendererTest, ADrawTree_MergesRendererlessChildrenInWorldSpace_WithEachSystemsOwnModules)
{
    ParticleSystem* root = SystemWith(10, "Root");
    root->GetGameObject()->GetTransform()->SetPosition(Vector3f(100, 0, 0));
    ParticleSystem* child = BareChildSystem(*root, 20);
    child->GetGameObject()->GetTransform()->SetLocalPosition(Vector3f(0, 7, 0));
    child->GetColorModule().enabled = true;
    child->GetColorModule().gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    // A child with its own renderer draws itself.
    ParticleSystem* own = SystemWith(5, "Own");
    // Of the tree's 35 particles only 30 reach the root's draw: its own 10 and the bare child's
    // 20.
    own->GetGameObject()->GetTransform()->SetParent(root->GetGameObject()->GetTransform(), kSetParentDefault);

    root->GetRenderer()->Render(0, Channels());
    ASSERT_EQ(ChunkParticles(), (std::vector<std::uint32_t>{30}));
    const RecordedChunk& chunk = device.vbo.chunks[0];
    int red = 0;
    for (std::size_t i = 0; i < 30; ++i)
    {
        const Vector3f centre = BillboardCentre(chunk, i);
        // The colour tells the systems apart, so the check does not depend on the order in which
        // they are gathered. It also shows that the child's colour module stays off the root's
        // particles: exactly 20 are red.
        const bool fromChild = Billboards(chunk)[4 * i].color == ColorRGBA32(255, 0, 0, 255);
        red += fromChild ? 1 : 0;
        // The device's view is the identity: view space is world space.
        EXPECT_NEAR(centre.x, 100.0f, 0.1f);
        EXPECT_NEAR(centre.y, fromChild ? 7.0f : 0.0f, 1e-4f);
    }
    EXPECT_EQ(red, 20);
}

TEST_F(ParticleRendererTest, Gathering_KeepsAxesInMeshMode_AndGivesFramesOnlyWhereTheSheetIsOn)
{
    ParticleSystem* root = SystemWith(2, "Root");
    ParticleSystem* child = BareChildSystem(*root, 3);
    // A quarter turn about z.
    child->GetGameObject()->GetTransform()->SetRotation(Quaternionf(0, 0, std::sin(0.7853982f), std::cos(0.7853982f)));
    EnsureRotationAxisInTree(*root, true);
    for (std::size_t i = 0; i < 3; ++i)
        child->GetParticles().rotationAxis[i] = Vector3f(1, 0, 0);
    for (std::size_t i = 0; i < 2; ++i)
        root->GetParticles().rotationAxis[i] = Vector3f(0, 0, 1);
    child->GetUVModule().enabled = true;
    child->GetUVModule().tilesX = 2;

    ParticleArrays combined;
    // Set before BytesPerParticle is asked, since the axes add to the size of a particle and the
    // block would be too small without them. The arrays then point into block, which has to live
    // as long as they are used.
    combined.hasRotationAxis = true;
    std::vector<std::uint8_t> block(5 * combined.BytesPerParticle());
    combined.AssignExternalBuffer(block.data(), 5);
    ParticleRenderData data(5);
    std::size_t offset = 0;
    // The offset says where to start writing and comes back as the next free place: from 0 it ends
    // at 5, with the root's two particles at 0 and 1 and the child's three at 2 to 4. The root's
    // sheet is off, but as the child's is on, the root's places must hold a frame of 0.
    GatherParticles(offset, combined, data, *root, true, true);
    EXPECT_EQ(offset, 5u);
    ASSERT_TRUE(data.HasSheetFrames());
    EXPECT_EQ(data.sheetFrames[0], 0.0f);
    EXPECT_EQ(data.sheetFrames[1], 0.0f);
    for (std::size_t i = 2; i < 5; ++i)
    {
        // The child's axes turned into world space with its particles.
        EXPECT_NEAR(combined.rotationAxis[i].x, 0.0f, 1e-5f);
        EXPECT_NEAR(combined.rotationAxis[i].y, 1.0f, 1e-5f);
    }
    EXPECT_EQ(combined.rotationAxis[0], Vector3f(0, 0, 1));
}

TEST_F(ParticleRendererTest, SortedDraw_DrawsTheFarthestFirst_AndReordersTheSystemsOwnStore)
{
    ParticleSystem* system = SystemWith(3);
    std::vector<ScriptParticle> records(3);
    const float depths[3] = {-4, -9, -6};
    for (int i = 0; i < 3; ++i)
    {
        records[std::size_t(i)].position = Vector3f(0, 0, depths[i]);
        records[std::size_t(i)].size = 0.1f;
        records[std::size_t(i)].lifetime = 1.0f;
        records[std::size_t(i)].startLifetime = 1.0f;
        // The seed doubles as a name tag, since the sort moves whole particles: farthest first is
        // -9, -6, -4, hence seeds 1, 2, 0.
        records[std::size_t(i)].randomSeed = std::uint32_t(i);
    }
    system->SetParticles(records.data(), 3);
    // The camera looks down world +z: the particle at z = -9 is behind it;
    // turned round, it looks down -z and -9 is the farthest.
    camera->GetGameObject()->GetTransform()->SetRotation(Quaternionf(0, 1, 0, 0));
    device.view = camera->GetWorldToCameraMatrix();
    system->GetRenderer()->SetSortMode(kParticleSortByDistance);
    system->GetRenderer()->Render(0, Channels());
    EXPECT_EQ(system->GetParticles().randomSeed[0], 1u);
    EXPECT_EQ(system->GetParticles().randomSeed[1], 2u);
    EXPECT_EQ(system->GetParticles().randomSeed[2], 0u);
}

TEST_F(ParticleRendererTest, SizeLimit_TheViewsWidthAtTheNearPlaneTimesTheLargestSize)
{
    camera->SetFieldOfView(90.0f);
    camera->SetNear(1.0f);
    ParticleDrawParams params;
    // A field of view of 90 degrees at distance 1 makes the view 2 high and, with the square
    // window, 2 wide; times 0.5 that is 1 per unit of distance. The slope is negative because z in
    // front of the camera is negative in view space.
    SetParticleSizeLimit(params, *camera, 0.5f);
    EXPECT_NEAR(params.sizeSlope, -1.0f, 1e-4f);
    EXPECT_EQ(params.sizeConstant, 0.0f);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    // An orthographic size of 10 is half the height, so the view is 20 wide and a tenth of it is 2
    // at every distance.
    SetParticleSizeLimit(params, *camera, 0.1f);
    EXPECT_EQ(params.sizeSlope, 0.0f);
    EXPECT_NEAR(params.sizeConstant, 2.0f, 1e-4f);
}

TEST_F(ParticleRendererTest, Batches_ShareChunksOfUpTo5333_CountingTheirStatistics)
{
    auto batch = [&](const std::vector<ParticleSystem*>& systems) {
        std::vector<BatchInstance> items;
        for (ParticleSystem* system : systems)
        {
            BatchInstance item;
            item.worldMatrix.SetIdentity();
            item.renderer = system->GetRenderer();
            items.push_back(item);
        }
        device.vbo.chunks.clear();
        device.ResetFrameStats();
        ParticleSystemRenderer::RenderMultiple(items.data(), items.size(), Channels());
    };
    ParticleSystem* a = SystemWith(3000, "A");
    ParticleSystem* b = SystemWith(3000, "B");
    ParticleSystem* c = SystemWith(100, "C");
    batch({a, b, c});
    // A and B together would need 6000, above 5333, so B opens a second chunk and C still fits
    // into it: 3000 + 100.
    EXPECT_EQ(ChunkParticles(), (std::vector<std::uint32_t>{3000, 3100}));
    const GfxDeviceStats& stats = device.GetFrameStats();
    // Only the chunk shared by two systems counts as batched, so A's is left out. B and C give
    // 3100 particles with two triangles and four vertices each, from 2 meshes.
    EXPECT_EQ(stats.batchedDrawCalls, 1);
    EXPECT_EQ(stats.batchedTriangles, 6200);
    EXPECT_EQ(stats.batchedVertices, 12400);
    EXPECT_EQ(stats.batchedMeshes, 2);
    // The second group's particles follow one another in the shared chunk.
    EXPECT_NEAR(BillboardCentre(device.vbo.chunks[1], 3000).x, 0.0f, 1e-4f);

    // An item above one chunk draws alone in chunks of its own; a mode the
    // renderer cannot draw and an object that lost its system take no space.
    ParticleSystem* big = SystemWith(6000, "Big");
    c->GetRenderer()->SetRenderMode(7);
    ParticleSystem* lost = SystemWith(50, "Lost");
    ParticleSystemRenderer* lostRenderer = lost->GetRenderer();
    DestroyObjectWithChecks(lost);
    std::vector<BatchInstance> items(4);
    ParticleSystemRenderer* renderers[4] = {big->GetRenderer(), c->GetRenderer(), lostRenderer, a->GetRenderer()};
    for (int i = 0; i < 4; ++i)
        items[std::size_t(i)].renderer = renderers[i];
    device.vbo.chunks.clear();
    ParticleSystemRenderer::RenderMultiple(items.data(), items.size(), Channels());
    // 6000 is 5333 + 667. The 3000 of A would fit beside the 667, but an item above one chunk does
    // not share, so they open a chunk of their own. The 150 particles of C and Lost appear
    // nowhere.
    EXPECT_EQ(ChunkParticles(), (std::vector<std::uint32_t>{5333, 667, 3000}));
}

// ---- Mesh particles ----

TEST_F(ParticleRendererTest, MeshParticles_ChooseTheirMeshByTheirSeed_AndChunkBelowTheIndexLimit)
{
    // A value on the border between two meshes belongs to the lower one, so 0.5 with two meshes
    // gives the first. The ends stay in range: 0 gives the first mesh and 1 the last, not one past
    // it.
    EXPECT_EQ(ChooseMeshByValue(0.5f, 2), 0);
    EXPECT_EQ(ChooseMeshByValue(0.75f, 2), 1);
    EXPECT_EQ(ChooseMeshByValue(1.0f, 2), 1);
    EXPECT_EQ(ChooseMeshByValue(0.0f, 4), 0);
    for (std::uint32_t seed = 0; seed < 50; ++seed)
        EXPECT_EQ(ChooseParticleMesh(seed, 3), ChooseParticleMesh(seed, 3));

    // A 24-vertex, 36-index cube and 1,000 particles: 889 then 111.
    ParticleSystem* system = SystemWith(1000);
    ParticleSystemRenderer* renderer = system->GetRenderer();
    auto* cube =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    FillCubeMesh(*cube);
    renderer->SetRenderMode(kParticleRenderMesh);
    renderer->SetMesh(0, PPtr<Mesh>(cube));
    renderer->RefreshMeshCache();
    renderer->Render(0, Channels());
    ASSERT_EQ(device.vbo.chunks.size(), 2u);
    EXPECT_EQ(device.vbo.chunks[0].vertices, 889u * 24u);
    EXPECT_EQ(device.vbo.chunks[0].indices, 889u * 36u);
    EXPECT_EQ(device.vbo.chunks[1].vertices, 111u * 24u);
    EXPECT_EQ(device.vbo.chunks[0].mode, int(kDrawIndexedTriangles));
    // Mesh chunks carry just the channels asked for, here without normals or tangents, while the
    // billboards above come with 0x2F.
    EXPECT_EQ(device.vbo.chunks[0].mask, 0x0Du);
    // Indices run on from mesh to mesh within a chunk.
    EXPECT_EQ(device.vbo.chunks[0].indexData[36], cube->GetSubMeshIndexPointer(0)[0] + 24);
    EXPECT_EQ(device.vbo.chunks[0].indexData.back(), cube->GetSubMeshIndexPointer(0)[35] + 888 * 24);
    // The store gained rotation axes for the draw.
    EXPECT_TRUE(system->GetParticles().hasRotationAxis);

    // Meshes too large to share a chunk never wrap the 16-bit indices.
    Mesh* large = NewMesh(40000, {0, 1, 2});
    ParticleSystem* two = SystemWith(2, "Two");
    two->GetRenderer()->SetRenderMode(kParticleRenderMesh);
    two->GetRenderer()->SetMesh(0, PPtr<Mesh>(large));
    two->GetRenderer()->RefreshMeshCache();
    device.vbo.chunks.clear();
    two->GetRenderer()->Render(0, Channels());
    // Two copies have 80000 vertices, more than the 65536 a 16-bit index can reach. Each gets a
    // chunk of its own, and the indices start again: the third is 2 and not 40002.
    ASSERT_EQ(device.vbo.chunks.size(), 2u);
    EXPECT_EQ(device.vbo.chunks[1].indexData[2], 2);
}

TEST_F(ParticleRendererTest, MeshParticles_ScaleTurnAndTint_WithTheChannelsTheShaderReads)
{
    ParticleSystem* system = SystemWith(1);
    ScriptParticle record{};
    record.position = Vector3f(1, 2, 3);
    record.rotation = 3.14159265f;
    record.rotationAxis = Vector3f(0, 0, 0);
    record.size = 2.0f;
    record.color = ColorRGBA32(200, 100, 50, 255);
    record.lifetime = record.startLifetime = 1.0f;
    system->SetParticles(&record, 1);
    system->GetSettings().moveWithTransform = false;
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const Vector3f positions[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vector3f normals[3] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    const Vector4f tangents[3] = {{0, 0, 1, -1}, {0, 0, 1, -1}, {0, 0, 1, -1}};
    mesh->SetVertices(positions, 3);
    mesh->SetNormals(normals, 3);
    mesh->SetTangents(tangents, 3);
    const std::uint32_t indices[3] = {0, 1, 2};
    mesh->SetIndices(indices, 3, 0, 0);
    ParticleSystemRenderer* renderer = system->GetRenderer();
    renderer->SetRenderMode(kParticleRenderMesh);
    renderer->SetMesh(0, PPtr<Mesh>(mesh));
    renderer->RefreshMeshCache();

    // A shader that reads tangents but not normals still gets normals.
    const std::uint32_t tangentOnly = 0x0Du | (1u << 5);
    renderer->Render(0, Channels(tangentOnly));
    ASSERT_EQ(device.vbo.chunks.size(), 1u);
    const RecordedChunk& chunk = device.vbo.chunks[0];
    // 0x2F is the mask asked for, 0x2D, with the normal bit added.
    EXPECT_EQ(chunk.mask, 0x2Fu);
    ASSERT_EQ(chunk.vertexBytes.size(), 3u * 52u);
    // Mirrors the order in which the channels are written. The fields take 12 + 12 + 4 + 8 + 16 =
    // 52 bytes without padding, which the assert below holds them to, as the raw bytes are copied
    // in.
    struct MeshVertex
    {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
        Vector2f uv;
        Vector4f tangent;
    };
    static_assert(sizeof(MeshVertex) == 52);
    MeshVertex v[3];
    std::memcpy(v, chunk.vertexBytes.data(), sizeof(v));
    // Half a turn about (0, 1, 0) (the zero axis), doubled, moved to (1, 2, 3).
    const float tolerance = 1e-5f;
    // Half a turn about y flips x and z. (1, 0, 0) becomes (-1, 0, 0), is doubled to -2 and moved
    // to x = -1; (0, 1, 0) ends at y = 2 + 2 = 4, and (0, 0, 1) at z = 3 - 2 = 1.
    EXPECT_NEAR(v[0].position.x, -1.0f, tolerance);
    EXPECT_NEAR(v[0].position.y, 2.0f, tolerance);
    EXPECT_NEAR(v[0].position.z, 3.0f, tolerance);
    EXPECT_NEAR(v[1].position.y, 4.0f, tolerance);
    EXPECT_NEAR(v[2].position.z, 1.0f, tolerance);
    // Normals turned, not scaled; tangents turned, their sign kept.
    EXPECT_NEAR(v[0].normal.x, -1.0f, tolerance);
    EXPECT_NEAR(Magnitude(v[0].normal), 1.0f, tolerance);
    EXPECT_NEAR(v[0].tangent.z, -1.0f, tolerance);
    EXPECT_EQ(v[0].tangent.w, -1.0f);
    // A mesh without colours shows the particle's colour.
    EXPECT_EQ(v[0].color, ColorRGBA32(200, 100, 50, 255));
    EXPECT_TRUE(IsIdentity(chunk.drawWorld));

    // A deleted first mesh leaves no source, even with a second one cached.
    Mesh* second = NewMesh(3, {0, 1, 2});
    renderer->SetMesh(1, PPtr<Mesh>(second));
    renderer->RefreshMeshCache();
    ASSERT_EQ(renderer->GetCachedMesh(1), second);
    // Only the notice is sent; the mesh itself still exists. It empties the first place without
    // moving the second mesh up, and with no first mesh there is nothing to draw from, so the
    // count is 0.
    renderer->OnMeshDeleted(mesh);
    MeshParticleSource sources[4];
    EXPECT_EQ(MakeMeshParticleSources(*renderer, sources), 0);
}
