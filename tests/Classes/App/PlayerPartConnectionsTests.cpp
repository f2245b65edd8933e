#include "Classes/App/PlayerLevelSwitch.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/App/ScreenshotCameraServices.h"
#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Nexil/DisplayManager.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/UI/NexilView.h"
#include "Runtime/Geometry/SpriteOutlineGeneration.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The player's modules over the texture classes and a recording device.
class PlayerPartConnectionsTest : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        InstallPlayerModules();
    }
    void TearDown() override
    {
        UninstallPlayerModules();
        TextureFixture::TearDown();
    }
};

// The shut-down's steps reach the shader language and the device: the
// deletion of every object leaves no global shader value behind (a texture
// there would be a dangling one), the engine's end releases the shader
// language's tables, and it waits for the device first.
TEST_F(PlayerPartConnectionsTest, ShutDown_ResetsTheShaderGlobalsAndEndsTheShaderLanguage)
{
    const EngineLifecycleHooks& lifecycle = GetEngineLifecycleHooks();
    ASSERT_NE(lifecycle.initPrismal, nullptr);
    lifecycle.initPrismal();
    ASSERT_NE(Prismal::GetGlobalProperties(), nullptr);
    const int probe = Prismal::FastPropertyName("_PartConnectionProbe").index;
    Prismal::GetGlobalProperties()->SetFloat(probe, 2.0f);
    Texture2D* texture = NewTexture(4, 4, RGBA32);
    const int textureProperty = Prismal::FastPropertyName("_PartConnectionTexture").index;
    Prismal::GetGlobalProperties()->SetTexture(textureProperty, texture);

    CleanupAllObjects();
    ASSERT_NE(Prismal::GetGlobalProperties(), nullptr) << "the sheet stays; its values go";
    EXPECT_FALSE(Prismal::GetGlobalProperties()->HasProperty(probe));
    EXPECT_FALSE(Prismal::GetGlobalProperties()->HasProperty(textureProperty));

    device.calls.clear();
    ASSERT_NE(lifecycle.finishRendering, nullptr);
    lifecycle.finishRendering();
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "FinishRendering"), 1);
    ASSERT_NE(lifecycle.cleanupPrismal, nullptr);
    lifecycle.cleanupPrismal();
    EXPECT_EQ(Prismal::GetGlobalProperties(), nullptr);
}

// The level switch's clean-up makes the device forget its cached state and
// applies the current quality level again.
TEST_F(PlayerPartConnectionsTest, LevelSwitch_InvalidatesTheDeviceStateAndAppliesTheQualityLevel)
{
    QualitySettings::ClassRegistrationStub();
    Object::RegisterAllClasses();
    // The manager table learns the class of the quality settings' slot.
    InitializeManagerTable();
    auto* quality = NewObject<QualitySettings>();
    QualitySetting level;
    level.anisotropicTextures = 2;
    quality->SetLevels({level});
    SetManagerInSlot(ManagerContext::kQualitySettings, quality);
    SettingsGraphicsServices& graphics = GetSettingsGraphicsServices();
    graphics.setAnisotropicFilteringMode(0);

    device.calls.clear();
    AwakeAfterLoadQueue nothingLoaded(kMemTempAlloc);
    SwitchLevel(1, "level0", nothingLoaded);
    EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "InvalidateState"), 1);
    EXPECT_EQ(graphics.anisotropicFilteringMode(), 2);
    SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
}

// Sprite outlines read the texture's own pixels: an opaque square in a clear
// texture gives one outline around the square; a texture whose pixels left
// the CPU, and an ID that names no texture, give none.
TEST_F(PlayerPartConnectionsTest, SpriteOutlines_TraceTheTexturesPixels)
{
    Texture2D* texture = NewTexture(16, 16, RGBA32);
    std::uint8_t* pixels = texture->GetRawImageData();
    ASSERT_NE(pixels, nullptr);
    std::fill(pixels, pixels + 16 * 16 * 4, std::uint8_t(0));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            std::fill(pixels + (y * 16 + x) * 4, pixels + (y * 16 + x) * 4 + 4, std::uint8_t(255));

    auto outline = [](std::int32_t id) {
        SpriteOutlinePaths paths;
        GenerateSpriteOutline(id, 1.0f, Rectf(0, 0, 16, 16), Vector2f(8, 8), 1.0f, 0, false, 0, 0, &paths, nullptr,
                              nullptr, nullptr, nullptr);
        return paths;
    };
    const SpriteOutlinePaths paths = outline(texture->GetInstanceID());
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_FALSE(paths[0].empty());
    Vector2f low(1e6f, 1e6f);
    Vector2f high(-1e6f, -1e6f);
    for (const auto& point : paths[0])
    {
        low = Vector2f(std::min(low.x, point.x), std::min(low.y, point.y));
        high = Vector2f(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    // Around the 8-pixel square, short of the whole texture.
    for (float extent : {high.x - low.x, high.y - low.y})
    {
        EXPECT_GE(extent, 8.0f);
        EXPECT_LT(extent, 16.0f);
    }
    EXPECT_TRUE(outline(texture->GetInstanceID() + 1000).empty());
    texture->SetIsReadable(false);
    EXPECT_TRUE(outline(texture->GetInstanceID()).empty());
}

// The player loop asks the build settings whether scripts use mouse events.
// The device rules' rendering size for the player settings' target
// resolution: the fixed targets ask for their own size whatever the screen.
TEST_F(PlayerPartConnectionsTest, TargetRenderingSize_FollowsThePlayerSettings)
{
    PlayerSettings::ClassRegistrationStub();
    Object::RegisterAllClasses();
    auto* settings = NewObject<PlayerSettings>();
    SetManagerInSlot(ManagerContext::kPlayerSettings, settings);
    const struct
    {
        int targetResolution;
        int width, height;
    } cases[] = {{5, 320, 480}, {6, 640, 960}, {7, 768, 1024}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.targetResolution);
        settings->targetResolution = c.targetResolution;
        int width = 0;
        int height = 0;
        GetPlayerSettingsServices().targetRenderingSize(&width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
    SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
}

// The controller's engine view is the game view the scripts' touch flag
// reaches.
class ViewController final : public AppControllerServices
{
public:
    std::shared_ptr<NexilView> nexilView() override { return view; }
    std::shared_ptr<NexilView> view = std::make_shared<NexilView>(ViewRect{{0, 0}, {32, 16}});
};

TEST_F(PlayerPartConnectionsTest, MultipleTouch_ReachesTheGameView)
{
    ViewController controller;
    std::optional<AppControllerLink> link(std::in_place, &controller);
    ASSERT_TRUE(controller.view->multipleTouchEnabled) << "the view starts with multiple touches";
    SetMultiTouchEnabled(false);
    EXPECT_FALSE(controller.view->multipleTouchEnabled);
    SetMultiTouchEnabled(true);
    EXPECT_TRUE(controller.view->multipleTouchEnabled);
    link.reset();
    // Without a view there is nothing to set.
    SetMultiTouchEnabled(false);
}

// A frame of a fixed pattern, in a folder of the test's own.
class PatternScreenshots final : public ScreenshotCameraServices
{
public:
    Rectf windowRect() override { return Rectf(0, 0, 64, 48); }
    bool readbackImage(int, int, int width, int height, uint8_t* rgba) override
    {
        for (int i = 0; i < width * height * 4; ++i)
            rgba[i] = uint8_t(i * 7);
        return true;
    }
    std::string documentsFolder() override { return folder; }
    std::string folder;
};

// The deletion of every object waits for the screenshot writer: the file of
// a capture just made is whole (its PNG end chunk written) right after it.
TEST_F(PlayerPartConnectionsTest, DeletionOfEveryObject_WaitsForTheScreenshotWriter)
{
    char folder[] = "/tmp/nexil-shot-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    PatternScreenshots screenshots;
    screenshots.folder = folder;
    ShellEngineServices engine = GetShellEngineServices();
    engine.screenshotEngine = &screenshots;
    const ShellEngineLink link(engine);
    QueueScreenshot("shot.png", 0);
    CaptureScreenshotNow();
    CleanupAllObjects();
    std::ifstream file(std::string(folder) + "/shot.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
    std::remove((std::string(folder) + "/shot.png").c_str());
    std::remove(folder);
}

// A capture names cameras by instance ID; the player's services answer from
// the cameras themselves.
class ScreenshotCamerasTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                       nullptr, &GameObject::CleanupClass);
        RegisterBehaviourClassCallbacks();
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        RegisterTextureClassCallbacks();
        RenderTexture::ClassRegistrationStub();
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 64, 32));
    }
    Camera* NewCamera()
    {
        Camera* camera = NewObject<Camera>();
        camera->Reset();
        return camera;
    }
};

// What a super-sized capture does to a camera: it moves the projection by a
// fraction of a pixel, and afterwards the camera's viewport and its derived
// projection are back (a later field-of-view change still reaches the
// projection). A destroyed camera is not found.
TEST_F(ScreenshotCamerasTest, Capture_OffsetsAndRestoresTheCamerasProjection)
{
    Camera* camera = NewCamera();
    const int id = camera->GetInstanceID();
    ScreenshotCameraServices services;
    ASSERT_TRUE(services.cameraExists(id));
    EXPECT_FALSE(services.cameraIsOrthographic(id));
    const Rectf pixels = services.cameraPixelRect(id);
    EXPECT_EQ(pixels.width, 64.0f);
    EXPECT_EQ(pixels.height, 32.0f);

    const Matrix4x4f derived = camera->GetProjectionMatrix();
    Matrix4x4f moved = derived;
    moved.Get(0, 2) += 0.25f;
    services.setCameraProjectionMatrix(id, moved);
    EXPECT_EQ(camera->GetProjectionMatrix().Get(0, 2), moved.Get(0, 2));
    EXPECT_EQ(services.cameraProjectionMatrix(id).Get(0, 2), moved.Get(0, 2));

    services.setCameraNormalizedViewport(id, Rectf(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(camera->GetNormalizedViewportRect().x, 0.5f);
    services.setCameraNormalizedViewport(id, Rectf(0, 0, 1, 1));
    services.resetCameraProjection(id);
    EXPECT_EQ(camera->GetProjectionMatrix().Get(0, 2), derived.Get(0, 2));
    camera->SetFieldOfView(30.0f);
    EXPECT_NE(camera->GetProjectionMatrix().Get(1, 1), derived.Get(1, 1)) << "the projection is derived again";

    services.setCameraProjectionMatrix(id, moved);
    camera->SetOrthographic(true);
    services.resetCameraProjection(id);
    EXPECT_TRUE(services.cameraIsOrthographic(id));
    EXPECT_EQ(camera->GetProjectionMatrix().Get(3, 3), 1.0f) << "an orthographic projection again";

    DestroyObjectByInstanceID(id);
    EXPECT_FALSE(services.cameraExists(id));
    services.resetCameraProjection(id);
    EXPECT_FALSE(services.cameraIsOrthographic(id));
}

// A camera drawing to a display the platform lacks is switched off; once
// the display joins, a camera drawing to it stays on. The main display
// always counts.
TEST_F(ScreenshotCamerasTest, TargetDisplay_IsCheckedAgainstThePlatformsDisplays)
{
    InstallPlayerModules();
    DisplayManager::DestroyInstanceForTests();
    const int displays = int(DisplayManager::Instance()->displayCount());
    ASSERT_GE(displays, 1) << "the main screen is registered";
    PlatformScreen joining;
    for (bool joined : {false, true})
    {
        SCOPED_TRACE(joined);
        if (joined)
            DisplayManager::Instance()->registerScreen(&joining);
        Camera* onMain = NewCamera();
        Camera* onNext = NewCamera();
        onNext->SetTargetDisplay(UInt32(displays));
        onMain->AddToManager();
        onNext->AddToManager();
        EXPECT_TRUE(onMain->GetEnabled());
        EXPECT_EQ(onNext->GetEnabled(), joined);
        onMain->RemoveFromManager();
        onNext->RemoveFromManager();
    }
    DisplayManager::DestroyInstanceForTests();
    UninstallPlayerModules();
}

// The physics the flares and the level load reach.
class PlayerPhysicsConnectionsTest : public PhysicsFixture
{
protected:
    void RegisterExtraClasses() override { MeshFilter::ClassRegistrationStub(); }
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        InstallPlayerModules();
        m_Flares = FlareLink::Current();
    }
    void TearDown() override
    {
        UninstallPlayerModules();
        PhysicsFixture::TearDown();
    }
    FlareServices m_Flares;
};

// A flare behind a collider is hidden: its ray reaches the physics scene on
// the flare's layers; its fade follows the frame's time.
TEST_F(PlayerPhysicsConnectionsTest, Flares_CastTheirRaysIntoThePhysicsSceneAndFadeByTheFrameTime)
{
    ASSERT_NE(m_Flares.raycast, nullptr);
    ASSERT_NE(m_Flares.getDeltaTime, nullptr);
    GameObject* wall = NewGameObject("wall", Vector3f(0, 0, 5));
    Add<BoxCollider>(*wall);
    EXPECT_TRUE(m_Flares.raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 10.0f, 0xFFFFFFFFu));
    EXPECT_FALSE(m_Flares.raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 4.0f, 0xFFFFFFFFu)) << "short of the wall";
    EXPECT_FALSE(m_Flares.raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 10.0f, 0u)) << "on no layer";
    EXPECT_FALSE(m_Flares.raycast(Vector3f(0, 0, 0), Vector3f(0, 1, 0), 10.0f, 0xFFFFFFFFu)) << "beside it";

    Step(2);
    EXPECT_EQ(m_Flares.getDeltaTime(), time->GetDeltaTime());
}

// A level switch puts the manager's gravity back into the scene.
TEST_F(PlayerPhysicsConnectionsTest, LevelSwitch_AppliesThePhysicsManagersSettings)
{
    PhysicsManager::GetScene()->SetGravity(Vector3f(0, 3, 0));
    AwakeAfterLoadQueue nothingLoaded(kMemTempAlloc);
    SwitchLevel(1, "level0", nothingLoaded);
    const Vector3f gravity = PhysicsManager::GetScene()->GetGravity();
    EXPECT_EQ(gravity.y, physics->GetGravity().y);
}
// The colliders fit themselves to the game object's mesh: a mesh collider
// takes the mesh filter's mesh, a controller its bounds.
TEST_F(PlayerPhysicsConnectionsTest, Colliders_FindTheMeshFiltersMeshAndItsBounds)
{
    Mesh* mesh = NewBoxMesh(Vector3f(0.5f, 1.5f, 0.25f));
    mesh->RecalculateBounds();
    GameObject* shaped = NewGameObject("shaped");
    auto* filter = Add<MeshFilter>(*shaped);
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    Vector3f centre;
    Vector3f extents;
    ASSERT_TRUE(CalculateLocalAABB(*shaped, centre, extents));
    ExpectVectorNear(extents, Vector3f(0.5f, 1.5f, 0.25f), 1e-6f);

    auto* collider = Add<MeshCollider>(*shaped);
    EXPECT_EQ(collider->GetSharedMesh().GetInstanceID(), mesh->GetInstanceID()) << "reset takes the filter's mesh";
    EXPECT_NE(collider->GetShapeIfExists(), nullptr);

    auto* controller = Add<CharacterController>(*shaped);
    EXPECT_FLOAT_EQ(controller->GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(controller->GetHeight(), 3.0f);
    EXPECT_FALSE(CalculateLocalAABB(*NewGameObject("bare"), centre, extents));
}

// Skinned cloth over the real skinned mesh renderer, connected by the player.
class PlayerSkinnedClothTest : public PhysicsFixture
{
protected:
    bool UsesRealRenderers() const override { return true; }
    void RegisterExtraClasses() override
    {
        Renderer::ClassRegistrationStub();
        SkinnedMeshRenderer::ClassRegistrationStub();
    }
    void SetUp() override
    {
        s_Now = 0.0;
        m_Clock = SetMonotonicClock(&Now);
        PhysicsFixture::SetUp();
        InstallPlayerModules();
        // The first frame after a reset is a nominal one; the clock leads from the second.
        Frame(0.02);
        Frame(0.02);
    }
    void TearDown() override
    {
        UninstallPlayerModules();
        PhysicsFixture::TearDown();
        SetMonotonicClock(m_Clock);
    }
    static double Now() { return s_Now; }
    // A frame of the given length on the time manager's frame line.
    void Frame(double seconds)
    {
        s_Now += seconds;
        time->Update();
    }

    // A flat n x n sheet in the xz plane with upward normals.
    Mesh* NewSheet(int n)
    {
        std::vector<Vector3f> positions;
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                positions.emplace_back(float(x), 0.0f, float(z));
        std::vector<uint32_t> triangles;
        for (int z = 0; z + 1 < n; ++z)
            for (int x = 0; x + 1 < n; ++x)
            {
                const uint32_t a = uint32_t(z * n + x);
                triangles.insert(triangles.end(), {a, a + uint32_t(n), a + 1, a + 1, a + uint32_t(n), a + uint32_t(n) + 1});
            }
        Mesh* mesh = NewMesh(positions, {triangles});
        const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), int(normals.size()));
        return mesh;
    }

    // The skinned cloth on a game object with a renderer of the mesh.
    SkinnedCloth* AddSkinnedCloth(Mesh* mesh)
    {
        GameObject* gameObject = NewGameObject("skinned");
        auto* cloth = Add<SkinnedCloth>(*gameObject);
        renderer = static_cast<SkinnedMeshRenderer*>(gameObject->QueryComponentDerived(SkinnedMeshRenderer::kClassID));
        EXPECT_NE(renderer, nullptr) << "the cloth brings its renderer";
        if (renderer != nullptr && mesh != nullptr)
        {
            renderer->SetMesh(PPtr<Mesh>(mesh));
            cloth->Create();
        }
        return cloth;
    }

    // The skinning's interleaved output of positions and normals: the mesh at rest.
    static std::vector<Vector3f> RestVertices(Mesh& mesh)
    {
        std::vector<Vector3f> positions(size_t(mesh.GetVertexCount()));
        mesh.GetVertices(positions.data());
        std::vector<Vector3f> out;
        for (const Vector3f& p : positions)
            out.insert(out.end(), {p, Vector3f(0, 1, 0)});
        return out;
    }

    static void HandSkin(SkinnedCloth& cloth, std::vector<Vector3f>& vertices)
    {
        GetIPhysics()->SetUpSkinnedBuffers(cloth, vertices.data(), vertices.data() + 1, nullptr,
                                           int(2 * sizeof(Vector3f)));
    }

    static inline double s_Now = 0.0;
    MonotonicClockFunction m_Clock = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(PlayerSkinnedClothTest, NeedsARendererWithAMesh_LinksItself_AndPadsItsCoefficients)
{
    SkinnedCloth* bare = AddSkinnedCloth(nullptr);
    EXPECT_EQ(bare->GetKitCloth(), nullptr) << "a renderer without a mesh makes no cloth";
    EXPECT_EQ(renderer->GetCloth(), nullptr);

    Mesh* mesh = NewSheet(3);
    renderer->SetMesh(PPtr<Mesh>(mesh));
    bare->GetCoefficients() = {{0.2f, 0.1f, 0.3f, 0.4f}, {0.2f, 0.1f, 0.3f, 0.4f}};
    bare->Create();
    ASSERT_NE(bare->GetKitCloth(), nullptr);
    EXPECT_NE(bare->GetKitScene(), PhysicsManager::GetScene()) << "in a cloth scene";
    EXPECT_EQ(bare->GetKitScene(), PhysicsManager::GetClothSceneOfSlot(0));
    EXPECT_EQ(renderer->GetCloth(), bare);
    EXPECT_EQ(bare->GetMesh().GetInstanceID(), mesh->GetInstanceID());
    ASSERT_EQ(bare->GetCoefficients().size(), 9u);
    EXPECT_EQ(bare->GetCoefficients()[1].maxDistance, 0.2f) << "kept";
    const ClothConstrainCoefficients& padded = bare->GetCoefficients()[8];
    EXPECT_EQ(padded.maxDistance, 0.05f);
    EXPECT_EQ(padded.maxDistanceBias, 0.0f);
    EXPECT_EQ(padded.collisionSphereRadius, 0.5f);
    EXPECT_EQ(padded.collisionSphereDistance, 0.0f);
    bare->GetCoefficients().resize(20);
    bare->ApplyCoefficients();
    EXPECT_EQ(bare->GetCoefficients().size(), 9u) << "a longer array is cut";

    bare->SetEnabled(false);
    EXPECT_EQ(renderer->GetCloth(), nullptr);
    bare->SetEnabled(true);
    EXPECT_EQ(renderer->GetCloth(), bare);
}

TEST_F(PlayerSkinnedClothTest, Enabling_FadesTheDistancesInOverATenthOfASecond_ThenHandsThemNoMore)
{
    SkinnedCloth* cloth = AddSkinnedCloth(NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    EXPECT_EQ(cloth->GetBlendWeight(), 0.0f);
    const int handed = cloth->GetCoefficientHandOverCount();
    const float expected[] = {0.5f, 1.0f, 1.0f};
    const int handOvers[] = {1, 2, 2};
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        Frame(0.05);
        ASSERT_NEAR(time->GetDeltaTime(), 0.05f, 1e-6f);
        cloth->LateUpdate();
        EXPECT_NEAR(cloth->GetBlendWeight(), expected[frame], 1e-6f);
        EXPECT_EQ(cloth->GetCoefficientHandOverCount() - handed, handOvers[frame]);
    }
}

TEST_F(PlayerSkinnedClothTest, RootMotion_DragsTheCloth_AndARootAtRestLeavesTheExternalAcceleration)
{
    SkinnedCloth* cloth = AddSkinnedCloth(NewSheet(3));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->SetExternalAcceleration(Vector3f(1, 2, 3));
    Frame(0.05);
    cloth->LateUpdate();
    EXPECT_EQ(cloth->GetKitCloth()->GetExternalAcceleration(), Vector3f(1, 2, 3));
    // Moved 0.1 along x in a 0.05 s frame: v = -2, drag v|v| x 0.5 = -2, and
    // the change of velocity -2 / 0.05 x 1 = -40.
    TransformOf(*cloth->GetGameObject()).SetPosition(Vector3f(0.1f, 0, 0));
    Frame(0.05);
    cloth->LateUpdate();
    ExpectVectorNear(cloth->GetKitCloth()->GetExternalAcceleration(), Vector3f(1 - 2 - 40, 2, 3), 1e-3f);
}

TEST_F(PlayerSkinnedClothTest, TheClothStep_WritesTheSimulationBackIntoTheSkin_AndAMeshChangeMakesTheClothAgain)
{
    Mesh* mesh = NewSheet(3);
    SkinnedCloth* cloth = AddSkinnedCloth(mesh);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    std::vector<Vector3f> skin = RestVertices(*mesh);
    const std::vector<Vector3f> rest = skin;
    Frame(0.02);
    HandSkin(*cloth, skin);
    physics->UpdateClothScenes();
    EXPECT_EQ(skin, rest) << "at weight 0 every particle sits on its target";

    // Faded in: each particle may hang up to its 0.05 below its target.
    Frame(0.2);
    cloth->LateUpdate();
    ASSERT_EQ(cloth->GetBlendWeight(), 1.0f);
    for (int frame = 0; frame < 20; ++frame)
    {
        Frame(0.02);
        skin = rest;
        HandSkin(*cloth, skin);
        physics->UpdateClothScenes();
    }
    for (size_t v = 0; v < skin.size(); v += 2)
    {
        EXPECT_LT(skin[v].y, -0.01f) << v / 2;
        EXPECT_GE(skin[v].y, -0.05f - 1e-4f) << v / 2;
    }

    Mesh* bigger = NewSheet(4);
    renderer->SetMesh(PPtr<Mesh>(bigger));
    std::vector<Vector3f> biggerSkin = RestVertices(*bigger);
    HandSkin(*cloth, biggerSkin);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetMesh().GetInstanceID(), bigger->GetInstanceID());
    EXPECT_EQ(cloth->GetVertexCount(), 16u);
    EXPECT_EQ(cloth->GetCoefficients().size(), 16u);
}
} // namespace
