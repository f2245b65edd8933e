/*
 * Checks how RenderSkybox draws a material's passes, using a device that records calls instead of
 * drawing. A six-pass shader takes one quad per pass from the dynamic vertex buffer, while the
 * other pass counts tried here send the whole cube through immediate mode in each pass. The buffer
 * and the device append to one shared log, so the tests can compare the order of calls across
 * both. The fixture supplies a camera at (1, 2, 3) and materials whose colour carries the pass
 * number; later tests cover placement, projection and the camera's choice of material.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/graphics/device/TextureCombiners.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using Corner = std::array<float, 5>;

// Hands out chunks (refusing the one numbered refusedChunk) and records
// what was written into them and drawn.
class SkyboxRecordingVBO final : public DynamicVBO
{
public:
    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode, void** outVertices,
                  void**) override
    {
        // Refused requests are counted and logged too, so the numbering follows the faces asked
        // for, not the chunks handed out.
        const int chunk = requests++;
        log->push_back("chunk " + std::to_string(channelMask) + " " + std::to_string(maxVertices) + " " +
                       std::to_string(maxIndices) + " " + std::to_string(renderMode));
        if (chunk == refusedChunk)
            return false;
        // Each chunk gets its own vector of zeroed corners, five floats apiece: a position
        // followed by two texture coordinates. The pointer stays good when the outer vector grows,
        // because moving an inner vector keeps its buffer.
        written.emplace_back(maxVertices);
        *outVertices = written.back().data();
        return true;
    }
    void ReleaseChunk(uint32_t actualVertices, uint32_t) override
    {
        log->push_back("release " + std::to_string(actualVertices));
    }
    void DrawChunk(const ChannelAssigns&) override { log->push_back("draw chunk"); }

    std::vector<std::string>* log = nullptr;
    std::vector<std::vector<Corner>> written;
    int requests = 0;
    int refusedChunk = -1;
};

// Records the matrices, the constant colour each pass sets (its red says
// which pass it is) and the immediate-mode vertices.
class SkyboxRecordingDevice final : public TestGfxDevice
{
public:
    // The buffer's log pointer starts as null and GetChunk dereferences it, so the two are joined
    // before any call can reach the buffer.
    SkyboxRecordingDevice() { vbo->log = &log; }
    ~SkyboxRecordingDevice() override { delete vbo; }
    DynamicVBO& GetDynamicVBO() override { return *vbo; }
    // Fixed-function passes need combiners, even without stages.
    TextureCombiners* CreateTextureCombiners(int stageCount, const TextureCombinerStage* stages) override
    {
        TextureCombiners* combiners = new TextureCombiners();
        combiners->stageCount = stageCount;
        combiners->stages = stages;
        return combiners;
    }
    void DeleteTextureCombiners(TextureCombiners*& combiners) override
    {
        delete combiners;
        combiners = nullptr;
    }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override
    {
        // The single matrix is the one in force, which GetProjectionMatrix hands back. The list
        // keeps the history, so a test can still see a matrix that was replaced before
        // RenderSkybox returned.
        projection = matrix;
        if (recordMatrices)
            projections.push_back(matrix);
    }
    const Matrix4x4f& GetProjectionMatrix() override { return projection; }
    void SetViewMatrix(const Matrix4x4f& matrix) override { view = matrix; }
    const Matrix4x4f& GetViewMatrix() override { return view; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        world = matrix;
        if (recordMatrices)
            worlds.push_back(matrix);
    }
    // Turns the red value back into the pass number: pass 3 is written as 0.31, which times 10 is
    // about 3.1 and truncates to 3.
    void SetColor(const float color[4]) override { log.push_back("pass " + std::to_string(int(color[0] * 10.0f))); }
    void ImmediateBegin(int mode) override { log.push_back("begin " + std::to_string(mode)); }
    void ImmediateTexCoordAll(float x, float y, float z) override { texCoords.push_back({x, y, z}); }
    void ImmediateVertex(float x, float y, float z) override { immediate.push_back({x, y, z}); }
    // The count is a running total, because drawing never empties the vertex list: a second pass
    // of 24 vertices logs 48.
    void ImmediateEnd() override { log.push_back("end " + std::to_string(immediate.size())); }

    std::vector<std::string> log;
    SkyboxRecordingVBO* vbo = new SkyboxRecordingVBO;
    Matrix4x4f projection, view;
    bool recordMatrices = true;
    std::vector<Matrix4x4f> worlds, projections;
    std::vector<std::array<float, 3>> texCoords, immediate;
};

class SkyboxTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Order matters here: classes are registered before InitializeAllClasses, and the camera's
        // object is created only once the classes and the message handler are ready.
        InitializeObjectRegistry();
        RegisterSceneBaseClassCallbacks();
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        RenderSettings::ClassRegistrationStub();
        world.Start(device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        device.projection.SetIdentity();
        device.view.SetIdentity();

        const char* components[] = {"Transform", "Camera", nullptr};
        GameObject* gameObject = CreateGameObject("Camera", components);
        gameObject->GetTransform()->SetPosition(Vector3f(1, 2, 3));
        camera = static_cast<Camera*>(gameObject->QueryComponentExact(Camera::kClassID));
        // Both planes feed the placement test: far 200 leads to a cube scale of 2000, near 0.5 to
        // a sky near plane of 0.005.
        camera->SetNear(0.5f);
        camera->SetFar(200.0f);
    }
    void TearDown() override
    {
        // Empties the slot before the world stops, so a RenderSettings object put there by a test
        // is no longer reachable as a manager during the rest of the teardown.
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        world.Stop();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }

    // A material whose passes each set the constant colour (pass / 10, 0, 0).
    Material* NewSkyboxMaterial(int passCount)
    {
        std::string text = "Shader \"Sky" + std::to_string(passCount) + "\" { SubShader { ";
        // The extra 0.01 keeps each colour off the exact tenths, where rounding could leave the
        // product in SetColor just below a whole number and truncate it to the previous pass. With
        // a count of 0 the SubShader stays empty.
        for (int i = 0; i < passCount; ++i)
            text += "Pass { Color (" + std::to_string(float(i) / 10.0f + 0.01f) + ",0,0,1) } ";
        text += "} }";
        Material* material = world.New<Material>();
        Shader* shader = world.NewShader(text);
        EXPECT_EQ(shader->GetPassCount(), passCount) << MaterialWorld::TakeConsole();
        material->SetShader(shader);
        return material;
    }

    SkyboxRecordingDevice device;
    MaterialWorld world;
    Camera* camera = nullptr;
};

// Expected corners as x, y, z, u, v, with the faces in drawing order: +z, -z, +x, -x, +y, -y. Each
// row holds one coordinate fixed and walks the texture corners (0, 1), (1, 1), (1, 0), (0, 0). The
// tests compare index by index, so both orders are part of what RenderSkybox must keep.
constexpr Corner kFaces[6][4] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};

TEST_F(SkyboxTests, SixPassesDrawOneFacePerPass_ARefusedChunkSkipsItsFace)
{
    Material* material = NewSkyboxMaterial(6);
    const struct
    {
        // Requests count from 0, so -1 refuses nothing and 2 refuses the third face.
        int refused;
    } cases[] = {{-1}, {2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.refused);
        device.log.clear();
        device.vbo->written.clear();
        // The refusal compares against this running count. Without the reset the second case would
        // start at request 6 and never reach 2.
        device.vbo->requests = 0;
        device.vbo->refusedChunk = c.refused;
        RenderSkybox(material, *camera);

        std::vector<std::string> expected;
        std::vector<std::vector<Corner>> faces;
        for (int face = 0; face < 6; ++face)
        {
            // Position and first texture coordinate, four vertices, no indices, quads.
            expected.push_back("chunk 9 4 0 " + std::to_string(kDrawQuads));
            // A refused face leaves its request in the log but no release, pass or draw, and the
            // faces after it still follow: with 2 refused, five faces are written.
            if (face == c.refused)
                continue;
            expected.push_back("release 4");
            expected.push_back("pass " + std::to_string(face));
            expected.push_back("draw chunk");
            faces.emplace_back(std::begin(kFaces[face]), std::end(kFaces[face]));
        }
        EXPECT_EQ(device.log, expected);
        EXPECT_EQ(device.vbo->written, faces);
    }
}

TEST_F(SkyboxTests, OtherPassCountsDrawTheWholeCubeWithDirectionsAsTextureCoordinates)
{
    const struct
    {
        int passes;
        std::vector<std::string> log;
    } cases[] = {
        {1, {"pass 0", "begin " + std::to_string(kPrimitiveQuads), "end 24"}},
        {2,
         {"pass 0", "begin " + std::to_string(kPrimitiveQuads), "end 24", "pass 1",
          "begin " + std::to_string(kPrimitiveQuads), "end 48"}},
        // A shader without passes draws nothing.
        {0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.passes);
        device.log.clear();
        device.immediate.clear();
        device.texCoords.clear();
        RenderSkybox(NewSkyboxMaterial(c.passes), *camera);
        EXPECT_EQ(device.log, c.log);
        // Immediate mode passes three texture components, and each must equal the cube corner
        // itself, so the corner doubles as the lookup direction.
        EXPECT_EQ(device.texCoords, device.immediate);
        ASSERT_EQ(device.immediate.size(), size_t(24 * c.passes));
        for (size_t i = 0; i < device.immediate.size(); ++i)
        {
            // Maps a running vertex number to its face and corner, starting over with each pass.
            // Vertex 29 is the sixth of the second pass: 29 % 24 = 5, so face 1, corner 1, which
            // is (-1, 1, -1).
            const Corner& corner = kFaces[(i % 24) / 4][i % 4];
            EXPECT_EQ(device.immediate[i], (std::array<float, 3>{corner[0], corner[1], corner[2]})) << i;
        }
    }
    // The count was not reset between the cases, so zero here means that none of them asked the
    // dynamic buffer for a chunk.
    EXPECT_EQ(device.vbo->requests, 0);
    // No material, nothing at all.
    device.log.clear();
    // The earlier cases have filled this list; it has to be empty to show that a null material
    // returns before a world matrix is set.
    device.worlds.clear();
    RenderSkybox(nullptr, *camera);
    EXPECT_TRUE(device.log.empty());
    EXPECT_TRUE(device.worlds.empty());
}

TEST_F(SkyboxTests, TheCubeSurroundsTheCameraAtTheFarPlaneForBothProjections_TheMatricesComeBack)
{
    Material* material = NewSkyboxMaterial(1);
    const float n = 0.5f * 0.01f;
    for (const bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->SetOrthographic(orthographic);
        Matrix4x4f before;
        // A translation is easy to tell from the identity and from the sky's own projection, so
        // the final loop shows that the old matrix was restored and not merely reset.
        before.SetTranslate(Vector3f(7, 8, 9));
        device.projection = before;
        device.worlds.clear();
        device.projections.clear();
        RenderSkybox(material, *camera);

        ASSERT_GE(device.worlds.size(), 1u);
        ASSERT_GE(device.projections.size(), 1u);
        // Entry 0 is the matrix set for drawing. Putting the old one back may add further entries,
        // hence the checks for at least one instead of an exact number.
        const Matrix4x4f& placed = device.worlds[0];
        const Matrix4x4f& p = device.projections[0];
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(placed.Get(i, i), 2000.0f) << i;
        EXPECT_EQ(Vector3f(placed.Get(0, 3), placed.Get(1, 3), placed.Get(2, 3)), Vector3f(1, 2, 3));
        // These terms keep the cube in front of the far plane at any distance. A point at depth d
        // lands at 0.999999 - 0.01 / d after the divide: at 2000 that is 0.999994, still below 1,
        // although the camera's far plane is only 200.
        EXPECT_FLOAT_EQ(p.Get(2, 2), -0.999999f);
        EXPECT_FLOAT_EQ(p.Get(3, 2), -1.0f);
        EXPECT_FLOAT_EQ(p.Get(2, 3), -2.0f * n);
        if (orthographic)
        {
            // An orthographic camera still gets a perspective sky; a diagonal of 1 means a 90
            // degree view in both directions.
            EXPECT_EQ(p.Get(0, 0), 1.0f);
            EXPECT_EQ(p.Get(1, 1), 1.0f);
        }
        else
        {
            // The camera's own projection rebuilt with the nearer plane.
            Matrix4x4f expected;
            camera->CalculateCustomProjectionWithNear(n, expected);
            EXPECT_FLOAT_EQ(p.Get(0, 0), expected.Get(0, 0));
            EXPECT_FLOAT_EQ(p.Get(1, 1), expected.Get(1, 1));
            EXPECT_NE(p.Get(0, 0), 1.0f);
        }
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(device.projection[i], before[i]) << i;
    }
}

TEST_F(SkyboxTests, ASkyboxCameraDrawsTheRenderSettingsMaterial)
{
    RenderSettings* settings = world.New<RenderSettings>();
    settings->Reset();
    // The camera finds the sky material through this manager slot, so the settings object must be
    // in place before the cases run.
    SetManagerInSlot(ManagerContext::kRenderSettings, settings);
    Material* material = NewSkyboxMaterial(1);
    const struct
    {
        int clearFlags;
        Material* material;
        bool drawn;
    } cases[] = {
        {Camera::kSkybox, material, true},
        {Camera::kSolidColor, material, false},
        {Camera::kSkybox, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "clear " << c.clearFlags << " material " << (c.material != nullptr));
        settings->SetSkyboxMaterial(c.material);
        camera->SetClearFlags(c.clearFlags);
        // The lookup does not depend on the clear flags: the solid colour case also returns the
        // material, yet draws nothing.
        EXPECT_EQ(camera->GetSkyboxMaterial(), c.material);
        device.log.clear();
        camera->RenderSkybox();
        EXPECT_EQ(!device.log.empty(), c.drawn);
    }
}
} // namespace
