// The trail renderer: its stored form, its points as the object moves and as
// they age, its bounds, its autodestruct and its strip drawn into a device
// that records its chunks.
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Particles/ParticleSystemFixture.h"
#include "tests/Runtime/Particles/RecordingDevice.h"

#include <string>
#include <vector>

// Builds a small world for the trail tests: a recording graphics device, a renderer scene, a
// render manager, a delayed call manager and a current camera. A test makes a trail with NewTrail,
// moves it with MoveTo, steps the clock with Frame and calls UpdateRenderer or Render itself, then
// reads the points, the bounds or the chunks the device kept. The order in SetUp and TearDown
// matters, since the scene objects live inside the managers' lifetime.
class TrailRendererTest : public ParticleSystemFixture
{
protected:
    void RegisterExtraClasses() override
    {
        // SetUp adds a Camera by name and produces the DelayedCallManager by class id, and
        // NewTrail adds a TrailRenderer by class id, so all three must be registered before those
        // calls.
        TrailRenderer::ClassRegistrationStub();
        Camera::ClassRegistrationStub();
        Object::RegisterClassCallbacks(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr,
                                       nullptr, nullptr);
    }
    void SetUp() override
    {
        ParticleSystemFixture::SetUp();
        Frame(0.02);
        Frame(0.02);
        // The device is in place before the scene and the render manager are created and stays
        // until both are destroyed. It is a member of the fixture, so TearDown takes it out before
        // the fixture object dies.
        SetGfxDevice(&device);
        CreateRendererScene();
        CreateRenderManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
        // Kept in a member so that a test can run the queued calls itself with Update, just before
        // it looks at the result.
        delayed = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        SetManagerInSlot(ManagerContext::kDelayedCallManager, delayed);
        const char* components[] = {"Transform", "Camera", nullptr};
        GameObject* cameraObject = CreateGameObject("Camera", components);
        camera = static_cast<Camera*>(cameraObject->QueryComponentDerived(Camera::kClassID));
        camera->Reset();
        // Ten units back from the origin, so that a trail near the origin lies at a distance from
        // the camera. A point at the camera itself would get a strip of zero width.
        cameraObject->GetTransform()->SetPosition(Vector3f(0, 0, -10));
        GetRenderManager().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        // The current camera is cleared first because the camera's object is deleted with the
        // scene objects below. Those go before the render manager and the renderer scene.
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerInSlot(ManagerContext::kDelayedCallManager, nullptr);
        DeleteSceneObjects();
        DestroyRenderManager();
        DestroyRendererScene();
        SetGfxDevice(nullptr);
        ParticleSystemFixture::TearDown();
    }

    TrailRenderer* NewTrail()
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Trail", components);
        std::string error;
        auto* trail = static_cast<TrailRenderer*>(AddComponent(*gameObject, TrailRenderer::kClassID, nullptr, &error));
        // A fatal assertion cannot be used in a function that returns a value, so a failed
        // AddComponent is reported with its error text and null is returned.
        EXPECT_NE(trail, nullptr) << error;
        return trail;
    }

    static void MoveTo(TrailRenderer& trail, const Vector3f& position)
    {
        trail.GetGameObject()->GetTransform()->SetPosition(position);
        // The trail is told of the move directly, so the next UpdateRenderer takes the new
        // position into account without relying on anything else to pass it on.
        trail.OnTransformChanged();
    }

    RecordingDevice device;
    Camera* camera = nullptr;
    DelayedCallManager* delayed = nullptr;
};

TEST_F(TrailRendererTest, StoredForm_AfterTheRendererFields_AndTheDefaults)
{
    TrailRenderer* trail = NewTrail();
    TypeTree tree;
    GenerateTypeTree(*trail, tree, 0);
    ASSERT_EQ(tree.type, "TrailRenderer");
    std::vector<const TypeTree*> fields;
    for (const TypeTree& child : tree.children)
        fields.push_back(&child);
    ASSERT_GE(fields.size(), 6u);
    // Only the last six fields are compared, so the number of fields stored ahead of them does not
    // matter. The size check above keeps the subtraction inside the vector.
    const std::vector<const TypeTree*> tail(fields.end() - 6, fields.end());
    const char* expected[6][2] = {{"m_Time", "float"},     {"m_StartWidth", "float"},       {"m_EndWidth", "float"},
                                  {"m_Colors", "Gradient"}, {"m_MinVertexDistance", "float"}, {"m_Autodestruct", "bool"}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(expected[i][0]);
        EXPECT_EQ(tail[std::size_t(i)]->name, expected[i][0]);
        EXPECT_EQ(tail[std::size_t(i)]->type, expected[i][1]);
        // The flag is expected on the first four fields, m_Time to m_Colors, and must be absent
        // from the last two.
        EXPECT_EQ((tail[std::size_t(i)]->metaFlags & 2048) != 0, i < 4);
    }
    std::vector<std::string> colours;
    for (const TypeTree& key : tail[3]->children)
        colours.push_back(key.name + ":" + key.type);
    EXPECT_EQ(colours, (std::vector<std::string>{"m_Color[0]:ColorRGBA", "m_Color[1]:ColorRGBA",
                                                 "m_Color[2]:ColorRGBA", "m_Color[3]:ColorRGBA",
                                                 "m_Color[4]:ColorRGBA"}));
    EXPECT_EQ(trail->GetRendererType(), 6);
    EXPECT_EQ(trail->m_Time, 5.0f);
    EXPECT_EQ(trail->m_MinVertexDistance, 0.1f);
    EXPECT_EQ(trail->m_StartWidth, 1.0f);
    // The last two default keys differ in alpha alone, so an untouched trail fades out at its tail
    // without changing colour.
    EXPECT_EQ(trail->m_Colors.keys[3], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(trail->m_Colors.keys[4], ColorRGBA32(255, 255, 255, 0));
}

TEST_F(TrailRendererTest, Points_ComeWhenTheObjectMovedFarEnough_AndLeaveWhenTheyAreOld)
{
    TrailRenderer* trail = NewTrail();
    // Moves of 0.0625 against a least distance of 0.1: a point every second
    // frame (the squared distance must exceed 0.01).
    std::vector<int> framesWithNewPoints;
    // No Frame call in this loop, so the clock stands still and no point can age away while they
    // are counted. One step squared is about 0.0039, two steps 0.0156, which is the first to
    // exceed 0.01.
    for (int frame = 0; frame <= 8; ++frame)
    {
        const int before = trail->GetPointCount();
        if (frame > 0)
            MoveTo(*trail, Vector3f(0.0625f * float(frame), 0, 0));
        trail->UpdateRenderer();
        if (trail->GetPointCount() > before)
            framesWithNewPoints.push_back(frame);
    }
    EXPECT_EQ(framesWithNewPoints, (std::vector<int>{0, 2, 4, 6, 8}));
    // Index 0 is the newest point: 8 * 0.0625 = 0.5. The step is a power of two, so the positions
    // are exact and can be compared for equality.
    EXPECT_EQ(trail->GetPoint(0), Vector3f(0.5f, 0, 0));

    // A point of time t lives m_Time: it goes in the first update after t + 5.
    TrailRenderer* aging = NewTrail();
    aging->UpdateRenderer();
    const float born = aging->GetPointTime(0);
    ASSERT_EQ(aging->GetPointCount(), 1);
    // The same float sum decides here and in the expectation: at exactly born + 5 the point must
    // still be there. The clock is advanced last in the body, so the loop ends with no update made
    // yet at the later time.
    while (float(time->GetCurTime()) <= born + 5.0f)
    {
        aging->UpdateRenderer();
        EXPECT_EQ(aging->GetPointCount(), 1) << time->GetCurTime();
        Frame(0.5);
    }
    aging->UpdateRenderer();
    EXPECT_EQ(aging->GetPointCount(), 0);
}

TEST_F(TrailRendererTest, Bounds_GrowByHalfTheWiderWidth_AndMoveIntoTheTransformsFrame)
{
    TrailRenderer* trail = NewTrail();
    trail->m_StartWidth = 2.0f;
    trail->m_EndWidth = 0.5f;
    MoveTo(*trail, Vector3f(3, 4, 5));
    trail->UpdateRenderer();
    EXPECT_EQ(trail->GetBoundsMin(), Vector3f(0, 0, 0)) << "the box starts at the origin";
    // The wider width is 2, so the point is widened by 1 and spans (2, 3, 4) to (4, 5, 6). Joined
    // with the origin this leaves the minimum at 0; widening the joined box instead would have put
    // it at -1.
    EXPECT_EQ(trail->GetBoundsMax(), Vector3f(4, 5, 6));
    // The culling box is the world box as it stands; the local one lies in the
    // transform's frame.
    trail->TransformChanged();
    AABB world;
    trail->GetWorldAABB(world);
    EXPECT_EQ(world.m_Center, Vector3f(2, 2.5f, 3));
    // The world centre less the object's position: (2, 2.5, 3) - (3, 4, 5).
    EXPECT_EQ(trail->GetTransformInfo().localAABB.m_Center, Vector3f(-1, -1.5f, -2));
}

TEST_F(TrailRendererTest, Autodestruct_OnlyOnceTheTrailHadSeveralPoints_ThenWhenItShrinksToOne)
{
    TrailRenderer* trail = NewTrail();
    trail->m_Autodestruct = true;
    trail->m_Time = 1.0f;
    const int objectID = trail->GetGameObject()->GetInstanceID();
    // Standing still: one point, never several, never destroyed.
    for (int i = 0; i < 5; ++i)
    {
        trail->UpdateRenderer();
        Frame(0.5);
    }
    // Runs the queued calls, so that a destruction wrongly asked for while standing still would
    // show in the lookup below.
    delayed->Update(0xFFFF);
    ASSERT_NE(Object::FindLoadedObject(objectID), nullptr);
    // Moved, then left: the points age away and the object goes.
    trail->OnTransformChanged();
    // The first point is older than m_Time by now, 2.5 seconds against 1, so a fresh one is laid
    // before the move. Without it the trail would not reach two points.
    trail->UpdateRenderer();
    MoveTo(*trail, Vector3f(1, 0, 0));
    trail->UpdateRenderer();
    ASSERT_GT(trail->GetPointCount(), 1);
    for (int i = 0; i < 8 && Object::FindLoadedObject(objectID) != nullptr; ++i)
    {
        Frame(0.5);
        // The trail is looked up again through the instance id each time, because the delayed
        // calls may have deleted the object and left the old pointer dangling. Eight half seconds
        // are well beyond the one second the points live.
        static_cast<TrailRenderer*>(
            static_cast<GameObject*>(Object::FindLoadedObject(objectID))->QueryComponentDerived(TrailRenderer::kClassID))
            ->UpdateRenderer();
        delayed->Update(0xFFFF);
    }
    EXPECT_EQ(Object::FindLoadedObject(objectID), nullptr);
}

TEST_F(TrailRendererTest, Render_AStripOfTwoVerticesAPoint_ReachingTheObjectWhereItIsNow)
{
    TrailRenderer* trail = NewTrail();
    trail->m_StartWidth = trail->m_EndWidth = 0.5f;
    trail->UpdateRenderer();
    ChannelAssigns channels;
    trail->Render(0, channels);
    EXPECT_TRUE(device.vbo.chunks.empty()) << "one point draws nothing";
    MoveTo(*trail, Vector3f(2, 0, 0));
    trail->UpdateRenderer();
    ASSERT_EQ(trail->GetPointCount(), 2);
    // Moved on since the update: the head follows the object.
    trail->GetGameObject()->GetTransform()->SetPosition(Vector3f(2, 1, 0));
    // Render has to read the transform itself here, as no update ran after the last move.
    trail->Render(0, channels);
    ASSERT_EQ(device.vbo.chunks.size(), 1u);
    const RecordedChunk& chunk = device.vbo.chunks[0];
    EXPECT_EQ(chunk.mask, 0x0Du);
    EXPECT_EQ(chunk.mode, int(kDrawTriangleStrip));
    // Two points with two vertices each. The moved head takes the place of the newest point; an
    // added third point would have asked for six.
    EXPECT_EQ(chunk.vertices, 4u);
    EXPECT_EQ(chunk.releasedVertices, 4u);
    EXPECT_EQ(chunk.draws, 1);
    // Setting the view matrix resets the world matrix in this device, so the world matrix must be
    // set after the view for this to hold at the draw.
    EXPECT_TRUE(CompareApproximately(chunk.drawWorld, camera->GetCameraToWorldMatrix(), 1e-5f));
    // The vertices lie in camera space: brought back, the head pair straddles (2, 1, 0).
    const auto* vertices = reinterpret_cast<const TrailStripVertex*>(chunk.vertexBytes.data());
    // The two vertices lie at equal offsets on opposite sides of the point, so their mean cancels
    // the width.
    const Vector3f head = camera->GetCameraToWorldMatrix().MultiplyPoint3((vertices[0].position + vertices[1].position) * 0.5f);
    EXPECT_NEAR(head.x, 2.0f, 1e-4f);
    EXPECT_NEAR(head.y, 1.0f, 1e-4f);
    // The bounds are the drawn points' box widened by half the width.
    EXPECT_NEAR(trail->GetBoundsMin().x, -0.25f, 1e-4f);
    // The head's y of 1 plus half of 0.5. The last update saw y = 0, so this value shows that
    // drawing refreshed the bounds too.
    EXPECT_NEAR(trail->GetBoundsMax().y, 1.25f, 1e-4f);
}

TEST_F(TrailRendererTest, ALevelsTrail_LoadsThroughTheLoaderWithItsSettings)
{
    TrailRenderer* authored = NewTrail();
    // The time, the start width and the least distance differ from the defaults, so a field that
    // was not read back would show. The key's four channels differ from one another, which would
    // reveal a swap.
    authored->m_Time = 1.5f;
    authored->m_StartWidth = 0.25f;
    authored->m_EndWidth = 0.125f;
    authored->m_MinVertexDistance = 0.05f;
    authored->m_Colors.keys[2] = ColorRGBA32(10, 20, 30, 40);
    GameObject* gameObject = authored->GetGameObject();
    LoadLevel(WriteLevel({gameObject, gameObject->GetTransform(), authored}));
    std::vector<Object*> trails;
    Object::FindAllDerivedObjectPointers(TrailRenderer::kClassID, &trails, false);
    // The authored trail must not be loaded beside the one from the level, or two would be found.
    // Its pointer is not used after the load.
    ASSERT_EQ(trails.size(), 1u);
    const auto* loaded = static_cast<TrailRenderer*>(trails[0]);
    EXPECT_EQ(loaded->m_Time, 1.5f);
    EXPECT_EQ(loaded->m_StartWidth, 0.25f);
    EXPECT_EQ(loaded->m_EndWidth, 0.125f);
    EXPECT_EQ(loaded->m_MinVertexDistance, 0.05f);
    EXPECT_EQ(loaded->m_Colors.keys[2], ColorRGBA32(10, 20, 30, 40));
    ASSERT_NE(loaded->GetGameObject(), nullptr);
}

TEST_F(TrailRendererTest, EveryFrameQueuesTheTrails_WhoseUpdateDoesNotQueueThemAgain)
{
    TrailRenderer* trail = NewTrail();
    trail->m_Time = 1.0f;
    // A new trail is already waiting for its first update, without a call to QueueTrailsForUpdate.
    UpdateAllRenderers();
    ASSERT_EQ(trail->GetPointCount(), 1);
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    // Unmoved, the trail is not queued by anything else, yet its point ages.
    for (int i = 0; i < 4; ++i)
        Frame(0.3);
    // Four frames of 0.3 make 1.2 seconds, past m_Time. The point can only leave in an update, so
    // the trail has to be queued although it never moved.
    TrailRenderer::QueueTrailsForUpdate();
    UpdateAllRenderers();
    EXPECT_EQ(trail->GetPointCount(), 0);
    EXPECT_EQ(GetQueuedRendererCount(), 0);
    // A trail on an inactive object is left alone.
    trail->GetGameObject()->SetActive(false);
    TrailRenderer::QueueTrailsForUpdate();
    EXPECT_EQ(GetQueuedRendererCount(), 0);
}
