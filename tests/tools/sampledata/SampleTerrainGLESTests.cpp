// The sample terrain as the sample data tool writes it, read back through the
// loader on the OpenGL ES device of the context (as Mesa comes, and forced to
// OpenGL ES 2.0: "es2.") and drawn by the render manager's camera loop with
// the terrain engine's shaders from the loaded shader-name map. Read back
// with glReadPixels: the near ground shows earth where the alphamap weighs
// earth and grass where it weighs grass, the ground past the base-map
// distance shows the base map, a terrain of five layers has its fifth
// added by the add pass, the sample's first tree, seen from above, shows
// its tinted bark, and the sample grass grows within the detail distance.

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tests/tools/sampledata/SampleTerrainLevel.h"
#include "tools/sampledata/SampleTerrain.h"
#include "tools/sampledata/shaders/DetailShaders.h"
#include "tools/sampledata/shaders/TerrainShaders.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr int kTargetSize = 128;
// The camera hangs over the ground's low-z edge; the patches of the low-z half
// lie below it, nearer than the base-map distance, those of the high-z half
// beyond it (the nearest point of their boxes is at least 30 below and 32 along).
constexpr float kCameraHeight = 40.0f;
constexpr float kBasemapDistance = 42.0f;

struct Rgb
{
    int r, g, b;
};
constexpr Rgb Layer(const unsigned char* texel)
{
    return {texel[0], texel[1], texel[2]};
}
constexpr Rgb kMarker{250, 0, 250};

// The console text printed while a hook holds it (a shader's parse reports there what it does not find).
std::string s_Console;
int KeepConsole(int, const char* format, va_list args)
{
    char line[1024];
    std::vsnprintf(line, sizeof(line), format, args);
    s_Console += line;
    return 0;
}

class SampleTerrainGLESTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!GLESTestContext::MakeCurrent())
            return;
        // The shaders build their programs on the device as the level awakes.
        SetGfxDevice(GLESTestContext::CreateDevice());
        // The shader language and runtime stay linked to the textures and materials for the process.
        static ShaderAndMaterialLinks s_ShaderLinks;
        Prismal::InitPrismal();
        std::string error;
        ASSERT_TRUE(WriteAndLoadSampleTerrain(s_Level, error)) << error;
        GetMessageHandler().Initialize();
        CreateRendererScene();
        InitializeLightManager();
        CreateRenderManager();
        RenderTextureTempPool::StaticInitialize();
        auto* settings = static_cast<RenderSettings*>(ProduceByClassName("RenderSettings"));
        settings->Reset();
        SetManagerInSlot(ManagerContext::kRenderSettings, settings);
        s_Started = true;
    }
    static void TearDownTestSuite() { RemoveSampleTerrain(s_Level); }

    void SetUp() override
    {
        if (!s_Started)
            GTEST_SKIP() << "no headless OpenGL ES context";
        m_Ground = FindLoadedSampleGround();
        m_Terrain = FindLoadedSampleTerrain();
        ASSERT_NE(m_Ground, nullptr);
        ASSERT_NE(m_Terrain, nullptr);
    }

    static Object* ProduceByClassName(const char* name)
    {
        return Object::Produce(Object::StringToClassID(name), 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    }

    void TearDown() override
    {
        if (m_Camera != nullptr)
            DestroyGameObjectHierarchy(*m_Camera);
    }

    // A camera looking straight down from that point, into its own target.
    Camera& AddCamera(const Vector3f& position)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Camera", components);
        m_Camera = gameObject;
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(EulerToQuaternion(Vector3f(3.14159265358979f / 2.0f, 0.0f, 0.0f)));
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponent(*gameObject, Camera::kClassID, nullptr, &error));
        EXPECT_NE(camera, nullptr) << error;
        auto* target = static_cast<RenderTexture*>(ProduceByClassName("RenderTexture"));
        target->SetWidth(kTargetSize);
        target->SetHeight(kTargetSize);
        target->SetDepthFormat(kDepthFormat24);
        target->AwakeAfterLoad(kDefaultAwakeFromLoad);
        m_Target = target;
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
        camera->SetTargetTexture(target);
        camera->SetFieldOfView(120.0f);
        camera->ResetAspect();
        return *camera;
    }

    // Over the sample ground's low-z edge.
    Camera& AddGroundCamera()
    {
        const Vector3f size = m_Terrain->GetHeightmap().GetSize();
        return AddCamera(SampleTerrain::kPosition + Vector3f(0.5f * size.x, kCameraHeight, 0.0f));
    }

    // A frame of the ground split into its four patches, at the test's base-map distance, read back.
    void DrawGround()
    {
        m_Ground->m_BasemapDistance = kBasemapDistance;
        m_Ground->m_HeightmapPixelError = 0.001f;
        m_Ground->AwakeAfterLoad(kDefaultAwakeFromLoad);
        Draw();
    }

    void Draw()
    {
        UpdateAllRenderers();
        // Inside a frame, as the player draws: the sample trees' imposter
        // renders its camera during culling and would begin one itself.
        // Beginning clears the back buffer, which a context without a surface
        // does not have.
        GfxDevice& device = GetGfxDevice();
        device.BeginFrame();
        glGetError();
        GetRenderManager().RenderOffscreenCameras();
        device.EndFrame();
        RenderTexture::SetActive(m_Target);
        glReadPixels(0, 0, kTargetSize, kTargetSize, GL_RGBA, GL_UNSIGNED_BYTE, m_Pixels.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        RenderTexture::SetActive(nullptr);
    }

    // The pixel showing the ground's point at (x, z) of its size.
    Rgb PixelAt(const Camera& camera, float x, float z) const
    {
        return PixelAt(camera, *m_Terrain, SampleTerrain::kPosition, x, z);
    }

    // The pixel showing the point at (x, z) of the size of that terrain placed there.
    Rgb PixelAt(const Camera& camera, const TerrainData& terrain, const Vector3f& position, float x, float z) const
    {
        const Heightmap& heightmap = terrain.GetHeightmap();
        const Vector3f size = heightmap.GetSize();
        const Vector3f point = position + Vector3f(x * size.x, heightmap.GetInterpolatedHeight(x, z), z * size.z);
        const Vector3f viewport = camera.WorldToViewportPoint(point);
        const int px = int(viewport.x * kTargetSize);
        const int py = int(viewport.y * kTargetSize);
        EXPECT_TRUE(px >= 0 && px < kTargetSize && py >= 0 && py < kTargetSize) << x << ", " << z;
        if (px < 0 || px >= kTargetSize || py < 0 || py >= kTargetSize)
            return {-1, -1, -1};
        const unsigned char* pixel = m_Pixels.data() + 4 * (size_t(py) * kTargetSize + size_t(px));
        return {pixel[0], pixel[1], pixel[2]};
    }

    static bool Near(const Rgb& seen, const Rgb& expected)
    {
        return std::abs(seen.r - expected.r) <= 3 && std::abs(seen.g - expected.g) <= 3 &&
               std::abs(seen.b - expected.b) <= 3;
    }

    static AuthoredLevel s_Level;
    static bool s_Started;
    Terrain* m_Ground = nullptr;
    TerrainData* m_Terrain = nullptr;
    GameObject* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
    std::array<unsigned char, kTargetSize * kTargetSize * 4> m_Pixels{};
    // Culling reaches the terrains through the link the player makes.
    CameraCullingLink m_CullingLink{TerrainData::GetCameraCullingHooks()};
};
AuthoredLevel SampleTerrainGLESTest::s_Level;
bool SampleTerrainGLESTest::s_Started = false;

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
} // namespace

// The loaded ground's template is the first pass, which splats the two layers
// in one four-splat pass and names the base-map shader; nothing is missing.
TEST_F(SampleTerrainGLESTest, TheLoadedGroundSplatsBothLayersInOnePass_WithTheShadersOfTheMap)
{
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    for (const TerrainShader& shader : TerrainShaders())
    {
        ASSERT_NE(mapper->FindShader(shader.name), nullptr) << shader.name;
        EXPECT_TRUE(mapper->FindShader(shader.name)->IsSupported()) << shader.name;
    }
    // The template's first pass names its add pass and base map among the shaders stored with it.
    Shader* firstPass = mapper->FindShader(kTerrainFirstPassShaderName);
    EXPECT_EQ(firstPass->GetDependency("AddPassShader"), mapper->FindShader(kTerrainAddPassShaderName));
    EXPECT_EQ(firstPass->GetDependency("BaseMapShader"), mapper->FindShader(kTerrainBaseMapShaderName));
    EXPECT_EQ(s_Level.loadMessages, std::vector<std::string>{});
    auto* templateMaterial = static_cast<Material*>(m_Ground->GetEntry().materialTemplate.Resolve());
    ASSERT_NE(templateMaterial, nullptr);
    LogCapture log;
    SplatMaterialSet set{PPtr<TerrainData>(m_Terrain)};
    int passCount = 0;
    Material* const* passes = set.GetMaterials(templateMaterial, passCount);
    ASSERT_EQ(passCount, 1);
    const SplatDatabase& splats = m_Terrain->GetSplatDatabase();
    const auto texture = [](Material& material, const char* name)
    { return material.GetTexture(Prismal::FastPropertyName(name).index); };
    EXPECT_EQ(passes[0]->GetShader(), mapper->FindShader(kTerrainFirstPassShaderName));
    EXPECT_EQ(texture(*passes[0], "_Control"), splats.GetAlphaTexture(0));
    EXPECT_EQ(texture(*passes[0], "_MainTex"), splats.GetBasemap());
    EXPECT_EQ(texture(*passes[0], "_Splat0"), splats.m_Splats[0].texture.Resolve());
    EXPECT_EQ(texture(*passes[0], "_Splat1"), splats.m_Splats[1].texture.Resolve());
    EXPECT_EQ(texture(*passes[0], "_Splat2"), nullptr);
    Material* basemap = set.GetSplatBaseMaterial(templateMaterial);
    ASSERT_NE(basemap, nullptr);
    EXPECT_EQ(basemap->GetShader(), mapper->FindShader(kTerrainBaseMapShaderName));
    EXPECT_EQ(texture(*basemap, "_MainTex"), splats.GetBasemap());
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

TEST_F(SampleTerrainGLESTest, NearGroundShowsEachLayerWhereItsAlphamapSays_FarGroundTheBaseMap)
{
    Camera& camera = AddGroundCamera();
    LogCapture log;
    DrawGround();
    EXPECT_EQ(log.CountContaining("Unable to find shaders"), 0);

    // Both halves drawn: the near one splatted, the far one with the base map.
    ASSERT_EQ(GetITerrainManager()->GetRegisteredTerrains().size(), 1u);
    TerrainPatchRenderer* renderer =
        GetITerrainManager()->GetRegisteredTerrains().front()->GetTerrainPatchRendererForCamera(camera);
    ASSERT_NE(renderer, nullptr);
    const float middle = SampleTerrain::kPosition.z + 0.5f * m_Terrain->GetHeightmap().GetSize().z;
    int near = 0;
    int far = 0;
    for (const PatchTreeNode& patch : renderer->GetPatchTree().GetPatches())
    {
        if (patch.state != PatchTreeNode::kDrawn)
            continue;
        const bool nearer = (patch.flags & PatchTreeNode::kNearerThanBasemap) != 0;
        EXPECT_EQ(nearer, patch.worldBounds.m_Center.z < middle);
        (nearer ? near : far) += 1;
    }
    EXPECT_EQ(near, 2);
    EXPECT_EQ(far, 2);

    // The alphamap weighs earth over its three low-x columns of eight and
    // grass beyond; the layers are drawn as they are, the base map as their mix.
    const Rgb earth = Layer(SampleTerrain::kEarthTexel);
    const Rgb grass = Layer(SampleTerrain::kGrassTexel);
    struct Case
    {
        float x, z;
        Rgb expected;
    };
    for (const Case& c :
         {Case{0.15f, 0.25f, earth}, Case{0.75f, 0.25f, grass}, Case{0.15f, 0.8f, earth}, Case{0.75f, 0.8f, grass}})
    {
        const Rgb seen = PixelAt(camera, c.x, c.z);
        EXPECT_TRUE(Near(seen, c.expected)) << c.x << ", " << c.z << ": " << seen << " for " << c.expected;
    }

    // Repainted, the base map shows on the far half alone.
    Texture2D* basemap = m_Terrain->GetSplatDatabase().GetBasemap();
    ASSERT_NE(basemap, nullptr);
    ASSERT_EQ(basemap->GetTextureFormat(), RGBA32);
    std::uint8_t* bytes = basemap->GetRawImageData();
    for (int i = 0; i + 3 < basemap->GetCompleteImageSize(); i += 4)
    {
        bytes[i] = std::uint8_t(kMarker.r);
        bytes[i + 1] = std::uint8_t(kMarker.g);
        bytes[i + 2] = std::uint8_t(kMarker.b);
    }
    basemap->Apply(false, false);
    DrawGround();
    for (const Case& c :
         {Case{0.15f, 0.25f, earth}, Case{0.75f, 0.25f, grass}, Case{0.15f, 0.8f, kMarker}, Case{0.75f, 0.8f, kMarker}})
    {
        const Rgb seen = PixelAt(camera, c.x, c.z);
        EXPECT_TRUE(Near(seen, c.expected)) << c.x << ", " << c.z << ": " << seen << " for " << c.expected;
    }
}

// Five layers draw in two passes with the map's shaders (no template): the add
// pass adds the fifth layer, weighed by the second alphamap, onto what the
// first pass drew. The right half weighs layer 0 and layer 4 a half each, the
// left half layer 0 alone.
TEST_F(SampleTerrainGLESTest, AFifthLayer_IsAddedByTheAddPassOntoTheFirstPass)
{
    // Square, texel (x, y) from the column alone.
    const auto newTexture = [](int side, const std::function<Rgb(int x)>& texel)
    {
        auto* texture = static_cast<Texture2D*>(ProduceByClassName("Texture2D"));
        texture->InitTextureData(side, side, RGBA32, 0, 1, 0);
        for (int i = 0; i < side * side; ++i)
        {
            const Rgb value = texel(i % side);
            std::uint8_t* bytes = texture->GetRawImageData() + 4 * i;
            bytes[0] = std::uint8_t(value.r);
            bytes[1] = std::uint8_t(value.g);
            bytes[2] = std::uint8_t(value.b);
            bytes[3] = 0;
        }
        texture->SetWrapMode(1);
        texture->Apply(false, false);
        return texture;
    };
    constexpr Rgb kRed{200, 0, 0};
    constexpr Rgb kBlue{0, 0, 200};
    auto* data = static_cast<TerrainData*>(ProduceByClassName("TerrainData"));
    terrain_assets::FillHeightmap(data->GetHeightmap(), 1, Vector3f(1.0f, 1.0f, 1.0f), &terrain_assets::Flat);
    SplatDatabase& splats = data->GetSplatDatabase();
    for (int i = 0; i < 5; ++i)
    {
        SplatPrototype prototype;
        prototype.texture.instanceID = newTexture(1,
                                                  [&](int) {
                                                      return i == 0 ? kRed : i == 4 ? kBlue : Rgb{0, 255, 0};
                                                  })
                                           ->GetInstanceID();
        prototype.tileSize = Vector2f(32.0f, 32.0f);
        splats.m_Splats.push_back(prototype);
    }
    // Eight columns: the left four weigh layer 0 whole, the right four half and half with layer 4.
    splats.m_AlphaTextures.push_back(Texture2DRef{newTexture(8,
                                                             [](int x) {
                                                                 return Rgb{x < 4 ? 255 : 128, 0, 0};
                                                             })
                                                      ->GetInstanceID()});
    splats.m_AlphaTextures.push_back(Texture2DRef{newTexture(8,
                                                             [](int x) {
                                                                 return Rgb{x < 4 ? 0 : 127, 0, 0};
                                                             })
                                                      ->GetInstanceID()});
    splats.m_AlphamapResolution = 8;
    data->AwakeAfterLoad(kDefaultAwakeFromLoad);

    const Vector3f position(500.0f, 0.0f, 500.0f);
    const char* components[] = {"Transform", nullptr};
    GameObject* placed = CreateGameObject("Five Layers", components);
    placed->GetTransform()->SetPosition(position);
    TerrainEntry entry;
    entry.terrainData = data;
    entry.gameObject = placed;
    entry.heightmapPixelError = 5.0f;
    entry.drawFlags = 1;
    GetITerrainManager()->RegisterTerrain(entry);

    Camera& camera = AddCamera(position + Vector3f(16.0f, 20.0f, 16.0f));
    LogCapture log;
    Draw();
    TerrainPatchRenderer* renderer = entry.GetTerrainPatchRendererForCamera(camera);
    GetITerrainManager()->UnregisterTerrain(entry);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(log.CountContaining("Unable to find shaders"), 0);
    const Rgb left = PixelAt(camera, *data, position, 0.2f, 0.5f);
    const Rgb right = PixelAt(camera, *data, position, 0.8f, 0.5f);
    EXPECT_TRUE(Near(left, kRed)) << left;
    EXPECT_TRUE(Near(right, Rgb{100, 0, 100})) << right;
    entry.ClearCameraRenderers();
    DestroyGameObjectHierarchy(*placed);
}

TEST_F(SampleTerrainGLESTest, TheSampleTreesStandOnTheGroundInTheirTintedBark_DrawnByTheTreeRenderer)
{
    const TreeStore& trees = m_Terrain->GetTreeDatabase();
    ASSERT_EQ(trees.m_TreeInstances.size(), size_t(SampleTerrain::kTreeCount));
    const Vector3f size = m_Terrain->GetHeightmap().GetSize();
    const TreeInstance& tree = trees.m_TreeInstances[0];
    const Vector3f foot = SampleTerrain::kPosition +
                          Vector3f(tree.position.x * size.x, tree.position.y * size.y, tree.position.z * size.z);
    // Over the first tree, looking down on its trunk (a cube about its foot).
    Camera& camera = AddCamera(foot + Vector3f(0.0f, 12.0f, 0.0f));
    m_Ground->AwakeAfterLoad(kDefaultAwakeFromLoad);
    Draw();
    const Vector3f top = foot + Vector3f(0.0f, 0.5f * SampleTerrain::kTrunkHeight, 0.0f);
    const Vector3f viewport = camera.WorldToViewportPoint(top);
    const int px = int(viewport.x * kTargetSize);
    const int py = int(viewport.y * kTargetSize);
    ASSERT_TRUE(px >= 0 && px < kTargetSize && py >= 0 && py < kTargetSize);
    const unsigned char* pixel = m_Pixels.data() + 4 * (size_t(py) * kTargetSize + size_t(px));
    const Rgb seen{pixel[0], pixel[1], pixel[2]};
    // The bark tinted by the tree's colour, as the tree renderer tints it.
    const auto tinted = [&tree](int channel, int colour, int lightmap)
    { return int(SampleTerrain::kBarkColor[channel] * float((colour * (lightmap + 1)) >> 8) / 255.0f + 0.5f); };
    const Rgb bark{tinted(0, tree.color.r, tree.lightmapColor.r), tinted(1, tree.color.g, tree.lightmapColor.g),
                   tinted(2, tree.color.b, tree.lightmapColor.b)};
    EXPECT_TRUE(Near(seen, bark)) << seen.r << " " << seen.g << " " << seen.b;
    // Beside the trunk, the ground.
    EXPECT_FALSE(Near(PixelAt(camera, tree.position.x + 0.1f, tree.position.z), bark));
}

// The load order does not matter: a first pass stored before the shaders its
// dependencies name finds them as it is parsed.
TEST_F(SampleTerrainGLESTest, AFirstPassStoredBeforeTheShadersItNames_ResolvesThemAsItLoads)
{
    const auto shaderIDs = []
    {
        std::vector<Object*> shaders;
        Object::FindAllDerivedObjectPointers(Shader::kClassID, &shaders, false);
        std::set<int> ids;
        for (Object* shader : shaders)
            ids.insert(shader->GetInstanceID());
        return ids;
    };
    const std::set<int> before = shaderIDs();
    const std::vector<TerrainShader> sources = TerrainShaders();
    const auto addReversed = [&sources](std::vector<Object*>& objects)
    {
        std::map<std::string, Shader*> authored;
        for (auto source = sources.rbegin(); source != sources.rend(); ++source)
        {
            auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
            shader->AssignScriptText(source->text);
            objects.push_back(shader);
            authored[source->name] = shader;
        }
        authored[kTerrainFirstPassShaderName]->SetDependencies({PPtr<Shader>(authored[kTerrainAddPassShaderName]),
                                                                PPtr<Shader>(authored[kTerrainBaseMapShaderName])});
    };
    AuthoredLevel level;
    std::string error;
    s_Console.clear();
    SetConsoleHook(&KeepConsole);
    const bool loadedLevel = WriteAndLoadLevel("reversed-shaders", addReversed, level, error);
    SetConsoleHook(nullptr);
    RemoveAuthoredLevel(level);
    ASSERT_TRUE(loadedLevel) << error;
    // Nothing is reported missing as the first pass is parsed.
    EXPECT_EQ(s_Console.find("not found"), std::string::npos) << s_Console;
    std::map<std::string, Shader*> loaded;
    for (int instanceID : shaderIDs())
        if (before.count(instanceID) == 0)
        {
            auto* shader = static_cast<Shader*>(Object::FindLoadedObject(instanceID));
            loaded[shader->GetName()] = shader;
        }
    ASSERT_EQ(loaded.size(), sources.size());

    EXPECT_EQ(level.loadMessages, std::vector<std::string>{});
    for (const auto& [name, shader] : loaded)
        EXPECT_TRUE(shader->IsSupported()) << name;
    Shader* firstPass = loaded[kTerrainFirstPassShaderName];
    // Woken in the order stored.
    ASSERT_LT(firstPass->GetInstanceID(), loaded[kTerrainAddPassShaderName]->GetInstanceID());
    EXPECT_EQ(firstPass->GetDependency("AddPassShader"), loaded[kTerrainAddPassShaderName]);
    EXPECT_EQ(firstPass->GetDependency("BaseMapShader"), loaded[kTerrainBaseMapShaderName]);
}

// The sample grass through the detail renderer and the sample's detail
// shaders: seen from 10 above the ground's low-z edge, pitched 35 degrees
// down, every pixel the grass changes shows the blade's colour, shaded and
// tinted; the patches beyond the detail distance are neither drawn nor seen.
TEST_F(SampleTerrainGLESTest, TheSampleGrassGrowsNearTheCamera_AndNotOnThePatchesBeyondTheDetailDistance)
{
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    for (const DetailShader& shader : DetailShaders())
    {
        ASSERT_NE(mapper->FindShader(shader.name), nullptr) << shader.name;
        EXPECT_TRUE(mapper->FindShader(shader.name)->IsSupported()) << shader.name;
    }
    const Heightmap& heightmap = m_Terrain->GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    constexpr float kAlong = 4.0f;
    Camera& camera = AddCamera(SampleTerrain::kPosition +
                               Vector3f(0.5f * size.x, heightmap.GetInterpolatedHeight(0.5f, kAlong / size.z) + 10.0f,
                                        kAlong));
    camera.GetGameObject()->GetTransform()->SetRotation(
        EulerToQuaternion(Vector3f(35.0f * 3.14159265358979f / 180.0f, 0.0f, 0.0f)));
    camera.SetFieldOfView(60.0f);
    const auto drawWithDetailDistance = [&](float distance)
    {
        m_Ground->m_DetailObjectDistance = distance;
        m_Ground->AwakeAfterLoad(kDefaultAwakeFromLoad);
        Draw();
        return m_Pixels;
    };
    const auto detailsOfCamera = [&]() -> const DetailPatchRenderer*
    {
        for (const TerrainCameraRenderers& set : m_Ground->GetEntry().cameraRenderers)
            if (set.camera == &camera)
                return set.detailRenderer.get();
        return nullptr;
    };
    // The pixels showing the ground of the far patch row, from 36 to 62 along (of 64).
    std::set<size_t> farGround;
    for (float x = 0.05f; x < 0.96f; x += 0.01f)
        for (float z = 36.0f / size.z; z < 62.0f / size.z; z += 0.5f / size.z)
        {
            const Vector3f point =
                SampleTerrain::kPosition + Vector3f(x * size.x, heightmap.GetInterpolatedHeight(x, z), z * size.z);
            const Vector3f viewport = camera.WorldToViewportPoint(point);
            const int px = int(viewport.x * kTargetSize);
            const int py = int(viewport.y * kTargetSize);
            if (viewport.z > 0.0f && px >= 0 && px < kTargetSize && py >= 0 && py < kTargetSize)
                farGround.insert(size_t(py) * kTargetSize + size_t(px));
        }
    ASSERT_GT(farGround.size(), 200u);
    const auto changed = [](const auto& a, const auto& b, size_t pixel)
    { return !std::equal(a.begin() + 4 * pixel, a.begin() + 4 * pixel + 3, b.begin() + 4 * pixel); };

    LogCapture log;
    const auto bare = drawWithDetailDistance(0.0f);
    const auto near = drawWithDetailDistance(20.0f);
    EXPECT_EQ(log.CountContaining("Unable to find shaders"), 0);

    // Built once for every patch; only the near row's drawn.
    const DetailPatchRenderer* details = detailsOfCamera();
    ASSERT_NE(details, nullptr);
    const auto& grass = details->GetPatches(0);
    ASSERT_EQ(grass.size(), 4u);
    EXPECT_TRUE(grass.at(0).visible && grass.at(1).visible);
    EXPECT_FALSE(grass.at(2).visible || grass.at(3).visible);

    const unsigned char* blade = SampleTerrain::kGrassBladeTexel;
    int grown = 0;
    for (size_t pixel = 0; pixel < size_t(kTargetSize * kTargetSize); ++pixel)
    {
        if (!changed(bare, near, pixel))
            continue;
        ++grown;
        // Red is the blade's, shaded from the tuft's foot (160 of 255) to its top;
        // green and blue are tinted down to the dry tint besides.
        const Rgb seen{near[4 * pixel], near[4 * pixel + 1], near[4 * pixel + 2]};
        const float shade = float(seen.r) / float(blade[0]);
        const bool isGrass =
            shade > 0.6f && shade < 1.02f &&
            seen.g >= int(SampleTerrain::kDryGrassTint[1] * blade[1] * shade) - 4 &&
            seen.g <= int(blade[1] * shade) + 4 &&
            seen.b >= int(SampleTerrain::kDryGrassTint[2] * blade[2] * shade) - 4 && seen.b <= int(blade[2] * shade) + 4;
        EXPECT_TRUE(isGrass) << "pixel " << pixel << ": " << seen;
        EXPECT_EQ(farGround.count(pixel), 0u) << "grass on the far ground at pixel " << pixel;
    }
    EXPECT_GT(grown, 100);

    // With the distance past the whole ground, the far row's grass shows there too.
    const auto everywhere = drawWithDetailDistance(200.0f);
    EXPECT_TRUE(details->GetPatches(0).at(2).visible && details->GetPatches(0).at(3).visible);
    EXPECT_GT(std::count_if(farGround.begin(), farGround.end(),
                            [&](size_t pixel) { return changed(bare, everywhere, pixel); }),
              20);
}
