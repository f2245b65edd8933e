/*
 * Supplies the doubles and the fixture with which the GUI element tests run without a real GPU or
 * text generator. RecordingDynamicVBO keeps a copy of what is drawn, together with the device's
 * matrices, and FakeTextGenerator answers text requests with a plain rectangle and notes what it
 * was asked. The fixture registers classes, starts the test world on its device and undoes this in
 * TearDown. Plain function pointers reach the current generator through a global, so one generator
 * can be installed at a time.
 */
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>

bool RecordingDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int, void** outVertices,
                                   void** outIndices)
{
    // Refused requests are counted too, and leave the outputs untouched. Both buffers are sized
    // for the maximum and zeroed, and the pointers handed out hold until the next chunk is asked
    // for.
    ++chunksAsked;
    if (refuse)
        return false;
    m_ChannelMask = channelMask;
    m_Vertices.assign(maxVertices, GUITextureVertex{});
    m_Indices.assign(maxIndices, 0);
    *outVertices = m_Vertices.data();
    *outIndices = m_Indices.data();
    m_ChunkOpen = true;
    return true;
}

// Keeps the counts really written, which must not exceed the maxima of GetChunk, because DrawChunk
// copies that many elements from the buffers.
void RecordingDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_ReleasedVertices = actualVertices;
    m_ReleasedIndices = actualIndices;
    m_ChunkOpen = false;
}

void RecordingDynamicVBO::DrawChunk(const ChannelAssigns&)
{
    Draw draw;
    draw.channelMask = m_ChannelMask;
    draw.vertices.assign(m_Vertices.begin(), m_Vertices.begin() + m_ReleasedVertices);
    draw.indices.assign(m_Indices.begin(), m_Indices.begin() + m_ReleasedIndices);
    // The matrices are copied at the moment of the draw, since the caller may change them for the
    // next one.
    GfxDevice& device = GetGfxDevice();
    draw.view = device.GetViewMatrix();
    draw.projection = device.GetProjectionMatrix();
    draw.clipMatrix = device.GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture];
    draws.push_back(std::move(draw));
}

std::vector<std::string>& ProbeGUIElement::Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

namespace
{
// The fakes use this without a null check, so they may run only between Install and Uninstall.
FakeTextGenerator* g_CurrentGenerator = nullptr;

GeneratedTextMesh* FakeGet(const UTF16String& text, Font* font, int anchor, int alignment, float wrapWidth,
                           float tabSize, float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color,
                           int fontSize, int fontStyle);
void FakeDraw(GeneratedTextMesh&, const ChannelAssigns&)
{
    GfxDevice& device = GetGfxDevice();
    g_CurrentGenerator->draws.push_back({device.GetViewMatrix(), device.GetProjectionMatrix()});
}
void FakeFlush()
{
    ++g_CurrentGenerator->flushes;
}
} // namespace

namespace
{
Mesh* g_FakeMesh = nullptr;

GeneratedTextMesh* FakeGet(const UTF16String& text, Font* font, int anchor, int alignment, float wrapWidth,
                           float tabSize, float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color,
                           int fontSize, int fontStyle)
{
    FakeTextGenerator& generator = *g_CurrentGenerator;
    FakeTextGenerator::Request request;
    // Each unit is cut to its low byte, which keeps plain ASCII text as it is.
    for (int i = 0; i < text.length; ++i)
        request.text.push_back(char(text.text[i]));
    request.font = font;
    request.anchor = anchor;
    request.alignment = alignment;
    request.wrapWidth = wrapWidth;
    request.tabSize = tabSize;
    request.lineSpacing = lineSpacing;
    request.richText = richText;
    request.pixelCorrect = pixelCorrect;
    request.color = color;
    request.fontSize = fontSize;
    request.fontStyle = fontStyle;
    generator.requests.push_back(request);

    // Made at the first request, when the object classes have been set up, and then shared by the
    // later ones, so a new request changes the mesh behind earlier results.
    if (g_FakeMesh == nullptr)
    {
        g_FakeMesh = static_cast<Mesh*>(
            Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        g_FakeMesh->Reset();
    }
    generator.corners = {Vector3f(0, 0, 0), Vector3f(generator.width, 0, 0), Vector3f(0, generator.height, 0),
                         Vector3f(generator.width, generator.height, 0)};
    g_FakeMesh->SetVertices(generator.corners.data(), int(generator.corners.size()));
    // Centre and half size are the same because the rectangle starts at the origin: 10 x 4 gives
    // (5, 2) for both and spans 0 to 10 and 0 to 4.
    g_FakeMesh->SetBounds(AABB(Vector3f(generator.width / 2, generator.height / 2, 0),
                               Vector3f(generator.width / 2, generator.height / 2, 0)));

    // The result lives in the generator, and the next request overwrites it.
    GeneratedTextMesh& out = generator.text;
    out.mesh = generator.withoutMesh ? nullptr : g_FakeMesh;
    out.width = generator.width;
    out.height = generator.height;
    out.anchor = anchor;
    out.pixelCorrect = pixelCorrect;
    return &out;
}
} // namespace

FakeTextGenerator* FakeTextGenerator::Current()
{
    return g_CurrentGenerator;
}

void FakeTextGenerator::Install()
{
    // Set before the functions are installed, since they reach the generator through it. The
    // generator must stay alive until Uninstall.
    g_CurrentGenerator = this;
    TextMeshGeneration generation;
    generation.get = &FakeGet;
    generation.drawImmediate = &FakeDraw;
    generation.flushCache = &FakeFlush;
    m_Previous = SetTextMeshGeneration(generation);
}

void FakeTextGenerator::Uninstall()
{
    // The functions go first, then the pointer they use. The mesh is merely forgotten, not
    // destroyed, so that a later test makes one of its own.
    SetTextMeshGeneration(m_Previous);
    g_CurrentGenerator = nullptr;
    g_FakeMesh = nullptr;
}

Component* AddComponentForTest(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, nullptr, &error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::equal(a.GetPtr(), a.GetPtr() + 16, b.GetPtr());
}

Vector3f Transformed(const Matrix4x4f& matrix, const Vector3f& point)
{
    return matrix.MultiplyPoint3(point);
}

// The order counts: class callbacks are registered before RegisterAllClasses and
// InitializeAllClasses, which work on what has been registered. A derived fixture adds its own
// classes in RegisterExtraClasses. The quality limit and the journal are static, so both are reset
// here.
void GUIElementsFixture::SetUp()
{
    InitializeObjectRegistry();
    RegisterSceneBaseClassCallbacks();
    Camera::ClassRegistrationStub();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Font::ClassRegistrationStub();
    GUILayer::ClassRegistrationStub();
    GUITexture::ClassRegistrationStub();
    GUIText::ClassRegistrationStub();
    Object::RegisterClassCallbacks(ProbeGUIElement::kClassID, &ProbeGUIElement::RegisterClass, nullptr, nullptr,
                                   nullptr);
    RegisterExtraClasses();
    world.Start(TestDevice());
    Object::RegisterClassCallbacks(GUITestTexture::kClassID, &GUITestTexture::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    CreateRenderManager();
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
    ProbeGUIElement::Journal().clear();
    Texture::SetTextureQualityLimit(0, false);
}

GfxDevice& GUIElementsFixture::TestDevice()
{
    device.dynamicVBO = &vbo;
    return device;
}

void GUIElementsFixture::TearDown()
{
    Texture::SetTextureQualityLimit(0, false);
    // The default font is cached statically, so it is forgotten while the world that holds its
    // object still runs.
    GUIText::ForgetDefaultFont();
    DestroyRenderManager();
    world.Stop();
    DestroyMessageHandler();
    ObjectModelFixture::TearDown();
}

GameObject* GUIElementsFixture::NewGameObject(const char* name, const Vector3f& position, int layer)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    gameObject->GetTransform()->SetPosition(position);
    gameObject->SetLayer(uint32_t(layer));
    return gameObject;
}

Camera* GUIElementsFixture::NewCameraWithLayer(GUILayer** layer)
{
    GameObject* gameObject = NewGameObject("Camera");
    Camera* camera = AddTo<Camera>(*gameObject);
    GUILayer* guiLayer = AddTo<GUILayer>(*gameObject);
    if (layer != nullptr)
        *layer = guiLayer;
    return camera;
}

ProbeGUIElement* GUIElementsFixture::NewProbe(const char* name, const Rectf& rect, float depth, int layer)
{
    // The depth becomes the z of the position.
    GameObject* gameObject = NewGameObject(name, Vector3f(0, 0, depth), layer);
    ProbeGUIElement* probe = AddTo<ProbeGUIElement>(*gameObject);
    probe->name = name;
    probe->rect = rect;
    return probe;
}

void GUIElementsFixture::InstallBuiltinShaders(const std::vector<std::pair<const char*, std::string>>& shaders)
{
    SerializedFileWriter writer;
    std::vector<Shader*> sources;
    SInt64 pathID = 1;
    for (const auto& [name, text] : shaders)
    {
        // Each shader is written to the file under the IDs 1, 2, 3 and so on, then deleted, so
        // that a later lookup has to load it through the resource manager and can't meet the
        // original object.
        Shader* source = world.NewShader(text);
        writer.AddObject(pathID++, *source);
        sources.push_back(source);
    }
    const std::string path = world.PathInFolder("builtin resources");
    ASSERT_TRUE(writer.WriteToFile(path));
    for (Shader* source : sources)
        DeleteObjectLocked(source);

    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    resources.Clear();
    resources.SetResourcePath(path);
    resources.SetAllowAccess(true);
    // Counts from 1 again in the same order as above, so each name is registered with the ID its
    // shader was written under.
    pathID = 1;
    for (const auto& entry : shaders)
        resources.RegisterResource(int32_t(pathID++), entry.first, "Shader");
    resources.FinishRegistration();
}

// Uses the same file path as InstallBuiltinShaders and clears the manager as well, so whichever
// runs last leaves its resources alone registered. The font returned is the one loaded from the
// file, not the one written.
Font* GUIElementsFixture::InstallBuiltinFont()
{
    Font* font = NewObject<Font>();
    SerializedFileWriter writer;
    writer.AddObject(1, *font);
    const std::string path = world.PathInFolder("builtin resources");
    EXPECT_TRUE(writer.WriteToFile(path));
    DeleteObjectLocked(font);
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    resources.Clear();
    resources.SetResourcePath(path);
    resources.SetAllowAccess(true);
    resources.RegisterResource(1, "Arial.ttf", "Font");
    resources.FinishRegistration();
    return static_cast<Font*>(resources.GetResource(Font::kClassID, "Arial.ttf"));
}

std::string GUIElementsFixture::PlainShaderText(const char* name)
{
    return std::string("Shader \"") + name + "\" { SubShader { Pass { Color (1,1,1,1) } } }";
}
