// The older particle renderer: its sheet of texture frames, bounds from the
// emitter's box, visibility that follows the particle count, and its draw of
// view-space quads into a device that records the chunk (size limit, frames
// by life, the stretched modes, the sorted mode's order).
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VBO.h"
#include "tests/Runtime/Particles/LegacyParticleFixture.h"
#include "tests/Runtime/Particles/RecordingDevice.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <vector>

namespace
{
// Velocity and rotation stay zero from the initialisation, so a quad's shape depends on the size
// and the mode alone.
ScriptLegacyParticle Resting(const Vector3f& position, float size, float energy = 1.0f, float startEnergy = 1.0f)
{
    ScriptLegacyParticle p{};
    p.position[0] = position.x;
    p.position[1] = position.y;
    p.position[2] = position.z;
    p.size = size;
    p.energy = energy;
    p.startEnergy = startEnergy;
    p.color[0] = p.color[1] = p.color[2] = p.color[3] = 1.0f;
    return p;
}

bool Near(const Vector3f& a, const Vector3f& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// The distance from corner 0 to corner 1, taken in view space. For a billboard that is the
// particle's size after the limit was applied.
float Width(const LegacyParticleVertex* quad)
{
    return Magnitude(quad[1].position - quad[0].position);
}
} // namespace

class LegacyRendererTest : public LegacyParticleFixture
{
protected:
    void RegisterMoreClasses() override { Camera::ClassRegistrationStub(); }
    void SetUp() override
    {
        LegacyParticleFixture::SetUp();
        // The recording device is in place before the scene and the managers are made, and
        // TearDown takes it away after they are gone, so they meet the same device throughout
        // their lives.
        SetGfxDevice(&device);
        CreateRendererScene();
        CreateRenderManager();
        // A square window makes the view as wide as it is high. With 90 degrees, half the width at
        // depth 1 is tan 45° = 1, the source of the widths worked out in the drawing tests.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
        const char* components[] = {"Transform", "Camera", nullptr};
        GameObject* cameraObject = CreateGameObject("Camera", components);
        camera = static_cast<Camera*>(cameraObject->QueryComponentDerived(Camera::kClassID));
        camera->Reset();
        // Two units wide at a near plane of 1; the camera looks down -z.
        camera->SetFieldOfView(90.0f);
        camera->SetNear(1.0f);
        // Half a turn about y. World −z lies ahead of the camera and keeps its sign in view space,
        // while world +x becomes view −x.
        cameraObject->GetTransform()->SetRotation(Quaternionf(0, 1, 0, 0));
        GetRenderManager().SetCurrentCamera(camera);
        // No camera renders here, so the view matrix is handed to the device directly. A test that
        // turns the camera must copy it again.
        device.view = camera->GetWorldToCameraMatrix();
    }
    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        // The objects go while the scene and the render manager still exist, since renderers and
        // the camera may have to sign off from them.
        DeleteSceneObjects();
        DestroyRenderManager();
        DestroyRendererScene();
        SetGfxDevice(nullptr);
        LegacyParticleFixture::TearDown();
    }

    struct Chain
    {
        EllipsoidParticleEmitter* emitter;
        ParticleRenderer* renderer;
    };
    Chain NewChain(const std::vector<ScriptLegacyParticle>& particles, int mode = kLegacyRenderBillboard)
    {
        EllipsoidParticleEmitter* emitter = NewEmitter();
        auto* renderer = Add<ParticleRenderer>(*emitter->GetGameObject());
        renderer->m_StretchParticles = mode;
        // The mode was written straight into the field, so the renderer is awakened again to take
        // it up before the first draw.
        renderer->AwakeAfterLoad(0);
        if (!particles.empty())
            emitter->WriteParticles(particles.data(), int(particles.size()));
        return {emitter, renderer};
    }

    // The quads of one draw of the renderer.
    const LegacyParticleVertex* Draw(ParticleRenderer& renderer)
    {
        // Older chunks are dropped so that the last one can only come from this call. That also
        // ends the life of the pointer returned by the draw before, as it points into a chunk's
        // bytes.
        device.vbo.chunks.clear();
        ChannelAssigns channels;
        // The four lowest channel bits, which the drawing test finds again as the recorded chunk's
        // mask.
        channels.sourceMap = 0x0F;
        renderer.Render(0, channels);
        // Null means that the renderer recorded nothing, which is the expected answer for one
        // without an emitter.
        if (device.vbo.chunks.empty())
            return nullptr;
        return reinterpret_cast<const LegacyParticleVertex*>(device.vbo.chunks.back().vertexBytes.data());
    }

    RecordingDevice device;
    Camera* camera = nullptr;
};

TEST_F(LegacyRendererTest, TheSheet_RunsRowByRowFromTheTopLeft_OneTileIsNone_AndBadTilesAreOne)
{
    ParticleRenderer* renderer = NewChain({}).renderer;
    renderer->m_UVAnimation.xTile = 4;
    renderer->m_UVAnimation.yTile = 2;
    renderer->GenerateUVFrames();
    ASSERT_EQ(renderer->GetFrameCount(), 8);
    // Four by two tiles make frames of 0.25 by 0.5. Frame 0 has y = 0.5 because v grows upwards
    // and the top row comes first. Frame 5 is row 5 / 4 = 1, column 5 % 4 = 1, so it starts at
    // (0.25, 0).
    const UVFrame expected[] = {{0, 0.5f, 0.25f, 0.5f}, {0.25f, 0, 0.25f, 0.5f}};
    for (const auto& [index, frame] : {std::pair{0, expected[0]}, std::pair{5, expected[1]}})
    {
        const UVFrame& got = renderer->GetUVFrame(index);
        EXPECT_FLOAT_EQ(got.x, frame.x) << index;
        EXPECT_FLOAT_EQ(got.y, frame.y) << index;
        EXPECT_FLOAT_EQ(got.width, frame.width) << index;
        EXPECT_FLOAT_EQ(got.height, frame.height) << index;
    }

    renderer->m_UVAnimation.xTile = 1;
    renderer->m_UVAnimation.yTile = 1;
    renderer->GenerateUVFrames();
    // A single tile is held as no frames at all, so code that picks a frame must handle a count of
    // zero before it divides or indexes by it.
    EXPECT_EQ(renderer->GetFrameCount(), 0);

    renderer->m_UVAnimation.xTile = -3;
    renderer->m_UVAnimation.cycles = -1.0f;
    renderer->m_MaxParticleSize = -2.0f;
    renderer->CheckConsistency();
    EXPECT_EQ(renderer->m_UVAnimation.xTile, 1);
    EXPECT_EQ(renderer->m_UVAnimation.cycles, 0.0f);
    EXPECT_EQ(renderer->m_MaxParticleSize, 0.0f);
    renderer->m_UVAnimation.yTile = -3;
    // Generating the frames corrects a bad tile count by itself, without a call to
    // CheckConsistency before it.
    renderer->GenerateUVFrames();
    EXPECT_EQ(renderer->m_UVAnimation.yTile, 1);

    // Tiles from a file whose product passes the int range: no animation, and said so.
    renderer->m_UVAnimation.xTile = 100000;
    renderer->m_UVAnimation.yTile = 100000;
    LogCapture log;
    // 100000 × 100000 is 10,000,000,000, beyond the int limit of 2,147,483,647. The product must
    // be checked before it is used as a count or a size to allocate.
    renderer->GenerateUVFrames();
    EXPECT_EQ(renderer->GetFrameCount(), 0);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(LegacyRendererTest, Bounds_AreTheEmittersBoxPaddedByHalfTheLargestDiagonal_InTheSimulationsSpace)
{
    Chain chain = NewChain({Resting(Vector3f(0, 0, 0), 1.0f), Resting(Vector3f(2, 0, 0), 1.0f)});
    Transform* transform = chain.emitter->GetGameObject()->GetTransform();
    transform->SetPosition(Vector3f(5, 0, 0));
    // A quarter turn about y takes +x to −z, so a box that is long in x becomes long in z. The
    // expected extents of the other space have x and z exchanged for this reason.
    transform->SetRotation(Quaternionf(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)));
    transform->SetLocalScale(Vector3f(3, 3, 3));
    // The padding is half the diagonal of a quad of this size: 1 × √2 / 2 = 0.7071. The particles
    // at x = 0 and 2 give a centre of 1 and a half length of 1, so the extent is 1.7071 in x and
    // 0.7071 in y and z.
    chain.emitter->GetInfo().maxParticleSize = 1.0f;
    for (const bool world : {true, false})
    {
        SCOPED_TRACE(world);
        chain.emitter->GetInfo().useWorldSpace = world;
        chain.renderer->UpdateRenderer();
        EXPECT_TRUE(chain.renderer->GetVisible());
        chain.renderer->UpdateTransformInfo();
        const TransformInfo& info = chain.renderer->GetTransformInfo();
        const AABB& own = world ? info.worldAABB : info.localAABB;
        EXPECT_TRUE(Near(own.m_Center, Vector3f(1, 0, 0), 1e-6f));
        EXPECT_TRUE(Near(own.m_Extent, Vector3f(1.7071068f, 0.70710677f, 0.70710677f), 1e-6f));
        // The other box follows the transform's place and turn, never its scale.
        const AABB& other = world ? info.localAABB : info.worldAABB;
        // From local to world, (1, 0, 0) turns to (0, 0, −1) and moves to (5, 0, −1); with the
        // scale of 3 it would be (5, 0, −3). From world to local, 1 − 5 = −4 in x turns back to
        // (0, 0, −4).
        const Vector3f centre = world ? Vector3f(0, 0, -4) : Vector3f(5, 0, -1);
        EXPECT_TRUE(Near(other.m_Center, centre, 1e-5f)) << other.m_Center.z;
        EXPECT_TRUE(Near(other.m_Extent, Vector3f(0.70710677f, 0.70710677f, 1.7071068f), 1e-5f));
    }

    // Without particles it leaves the scene; without an emitter its bounds are empty.
    chain.emitter->WriteParticles(nullptr, 0);
    // Writing no particles empties the emitter, but the renderer learns of it in its own update,
    // which hides it and takes it out of the scene.
    chain.renderer->UpdateRenderer();
    EXPECT_FALSE(chain.renderer->GetVisible());
    EXPECT_FALSE(chain.renderer->IsInScene());
    GameObject* alone = NewObject("Alone");
    auto* lonely = Add<ParticleRenderer>(*alone);
    lonely->BoundsChanged();
    lonely->UpdateTransformInfo();
    EXPECT_EQ(lonely->GetTransformInfo().worldAABB, AABB::zero);
    EXPECT_EQ(Draw(*lonely), nullptr);
}

TEST_F(LegacyRendererTest, Draw_IsOneChunkOfViewSpaceQuads_UnderTheSizeLimitOfTheViewsWidth)
{
    Chain chain = NewChain({Resting(Vector3f(0, 0, -10), 2.0f), Resting(Vector3f(0, 0, -2), 2.0f)});
    const LegacyParticleVertex* quads = Draw(*chain.renderer);
    ASSERT_NE(quads, nullptr);
    const RecordedChunk& chunk = device.vbo.chunks.back();
    EXPECT_EQ(chunk.mask, 0x0Fu);
    EXPECT_EQ(chunk.vertices, 8u);
    EXPECT_EQ(chunk.mode, kDrawQuads);
    EXPECT_EQ(chunk.draws, 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in view space, so the device's view must be the identity during the
    // draw; otherwise the camera would be applied twice.
    EXPECT_TRUE(CompareApproximately(chunk.drawView, identity, 1e-6f));
    // 0.25 of a two-unit view at depth 1: 0.5 a unit of depth.
    EXPECT_NEAR(Width(quads), 2.0f, 1e-5f);
    EXPECT_NEAR(Width(quads + 4), 1.0f, 1e-5f);
    EXPECT_NEAR(quads[0].position.z, -10.0f, 1e-5f);
    // The camera looks down −z in view space, so +z faces the viewer.
    EXPECT_EQ(quads[0].normal, Vector3f(0, 0, 1));
    // The saved view comes back.
    EXPECT_TRUE(CompareApproximately(device.view, camera->GetWorldToCameraMatrix(), 1e-6f));

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    quads = Draw(*chain.renderer);
    ASSERT_NE(quads, nullptr);
    // Four units wide at every depth: a limit of 1.
    EXPECT_NEAR(Width(quads), 1.0f, 1e-5f);
    EXPECT_NEAR(Width(quads + 4), 1.0f, 1e-5f);
}

TEST_F(LegacyRendererTest, SheetFrames_FollowTheLifeSpent_CyclesTimesOverALife)
{
    // Energy left of a life of 1: at birth, half-way, near the end.
    Chain chain = NewChain({Resting(Vector3f(0, 0, -5), 0.1f, 1.0f), Resting(Vector3f(0, 0, -5), 0.1f, 0.5f),
                            Resting(Vector3f(0, 0, -5), 0.1f, 0.01f)});
    chain.renderer->m_UVAnimation.xTile = 4;
    chain.renderer->m_UVAnimation.yTile = 2;
    struct Case
    {
        float cycles;
        int frames[3];
    };
    // The frame is the whole part of 8 times the fraction of spent life × cycles. With one cycle,
    // spent lives of 0, 0.5 and 0.99 give 0, 4 and 7. With two, 0.5 × 2 = 1 wraps to frame 0, and
    // 0.99 × 2 = 1.98 leaves 0.98 × 8 = 7.84, frame 7.
    for (const Case& c : {Case{1.0f, {0, 4, 7}}, Case{2.0f, {0, 0, 7}}})
    {
        SCOPED_TRACE(c.cycles);
        chain.renderer->m_UVAnimation.cycles = c.cycles;
        chain.renderer->AwakeAfterLoad(0);
        const LegacyParticleVertex* quads = Draw(*chain.renderer);
        ASSERT_NE(quads, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            const UVFrame& frame = chain.renderer->GetUVFrame(c.frames[i]);
            // v3 is the frame's lower left, v1 its upper right.
            EXPECT_FLOAT_EQ(quads[4 * i + 3].uv[0], frame.x) << i;
            EXPECT_FLOAT_EQ(quads[4 * i + 3].uv[1], frame.y) << i;
            EXPECT_FLOAT_EQ(quads[4 * i + 1].uv[0], frame.x + frame.width) << i;
            EXPECT_FLOAT_EQ(quads[4 * i + 1].uv[1], frame.y + frame.height) << i;
        }
    }
}

TEST_F(LegacyRendererTest, Stretched_LeadsTheMotion_TrailStretchedFollowsIt_AndAtRestBothAreFlat)
{
    ScriptLegacyParticle moving = Resting(Vector3f(0, 0, -5), 0.5f);
    moving.velocity[0] = 1.0f;
    for (const int mode : {kLegacyRenderStretched, kLegacyRenderTrailStretched})
    {
        SCOPED_TRACE(mode);
        Chain chain = NewChain({moving, Resting(Vector3f(0, 1, -5), 0.5f)}, mode);
        const LegacyParticleVertex* quads = Draw(*chain.renderer);
        ASSERT_NE(quads, nullptr);
        // Length scale 2 of size 0.5: the tail one unit along the motion or
        // against it; world +x is view -x for a camera turned round.
        const float along = quads[1].position.x - quads[0].position.x;
        EXPECT_NEAR(along, mode == kLegacyRenderStretched ? -1.0f : 1.0f, 1e-5f);
        // The stretch changes the length only: the side across the motion keeps the particle's
        // size of 0.5.
        EXPECT_NEAR(Magnitude(quads[3].position - quads[0].position), 0.5f, 1e-5f);
        // The resting particle's quad has no area.
        const LegacyParticleVertex* rest = quads + 4;
        const Vector3f across = rest[3].position - rest[0].position;
        const Vector3f length = rest[1].position - rest[0].position;
        // Two sides with a zero cross product span no area. The check also fails on NaN, so a
        // velocity of zero mustn't be normalised without care.
        EXPECT_NEAR(Magnitude(Cross(across, length)), 0.0f, 1e-6f);
    }
}

TEST_F(LegacyRendererTest, SortedMode_LeavesTheEmittersParticlesBackToFront_ForScripts)
{
    std::vector<ScriptLegacyParticle> particles;
    // The energy carries the depth as a tag, 1.04 for −4 and 1.09 for −9, so it can be seen to
    // travel with its particle through the sort.
    for (const float z : {-4.0f, -9.0f, -6.0f, -9.0f, -1.0f})
        particles.push_back(Resting(Vector3f(0, 0, z), 0.1f, 1.0f - z * 0.01f));
    Chain chain = NewChain(particles, kLegacyRenderSortedBillboard);
    ASSERT_NE(Draw(*chain.renderer), nullptr);
    std::vector<ScriptLegacyParticle> back(5);
    // The sort works on the emitter's own array, not on a copy for drawing, so a script that reads
    // after the draw gets the new order and can't rely on indices from before it.
    chain.emitter->ReadParticles(back.data(), 0, 5);
    std::vector<float> order;
    std::vector<float> energies;
    for (const ScriptLegacyParticle& p : back)
    {
        order.push_back(p.position[2]);
        energies.push_back(p.energy);
    }
    EXPECT_EQ(order, (std::vector<float>{-9, -9, -6, -4, -1}));
    // Equal depths keep their order.
    EXPECT_EQ(energies[0], energies[1]);

    // Turned round, the other end is the farthest.
    camera->GetGameObject()->GetTransform()->SetRotation(Quaternionf(0, 0, 0, 1));
    device.view = camera->GetWorldToCameraMatrix();
    // The order follows the signed view depth, not the distance. All five particles are now behind
    // the camera, with view z from 1 to 9, and the smallest comes first: world −1 leads and −9
    // ends the list. They are still sorted and drawn.
    ASSERT_NE(Draw(*chain.renderer), nullptr);
    chain.emitter->ReadParticles(back.data(), 0, 5);
    EXPECT_EQ(back[0].position[2], -1.0f);
    EXPECT_EQ(back[4].position[2], -9.0f);
}
