// A camera's GUI layer drawing 100 GUI textures (16 x 16 pixels each, one
// 8 x 8 texture, the GUI texture shader from a built-in resources file)
// against a plain loop that draws 100 quads of the same size through the same
// dynamic vertex buffer with the same pass applied once. OpenGL ES 3 as the
// driver comes, OpenGL ES 2 under MESA_GLES_VERSION_OVERRIDE=2.0, at
// 256 x 256, each iteration finished with glFinish; wall-clock times.

#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/HeadlessDisplayPlatform.h"
#include "Runtime/GUIElements/DrawGUITexture.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Both benchmarks share one bench object, built on first use, that holds the GL context, the
// device, a white texture and a GUI layer. Setup runs in a fixed chain of context, device, class
// registration, shader resource and scene objects, because later steps work with what earlier ones
// made. The shader takes a detour: it is written to a serialized file, deleted from memory and
// then asked for through the built-in resource manager. Without a context or a supported shader
// the layer stays null, and both benchmarks report an error instead of a time.
constexpr int kGUITextureCount = 100;
constexpr int kTargetSize = 256;
// Ten images a row on a 256 pixel target leave 25.6 pixels for each, so images of 16 pixels do not
// overlap their neighbours.
constexpr float kImageSize = 16.0f;

// Allocated once with new and not deleted, so the raw device and store pointers handed to
// SetGfxDevice and SetPersistentStore stay valid until the process ends.
struct GUILayerBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    std::unique_ptr<PathNamePersistentManager> files;
    // Set only after the context and the shader are in place, and so doubles as the mark of a
    // complete setup that TheGUILayerBench tests.
    GUILayer* layer = nullptr;
    Texture2D* texture = nullptr;
};

// Returns the shader source with one GLSL body for both API versions; only the header in front of
// it differs. The VERTEX and FRAGMENT macros pick the stage out of the shared text, and the two
// varyings above them are seen by both stages.
std::string GUIShaderText(bool gles3)
{
    const std::string program = std::string(gles3 ? "!!GLES3" : "!!GLES") +
                                "varying mediump vec2 uv;\n"
                                "varying lowp vec4 tint;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute lowp vec4 _glesColor;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "uniform highp vec4 _MainTex_ST;\n"
                                "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;"
                                " tint = _glesColor; gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() { gl_FragColor = texture2D(_MainTex, uv) * tint; }\n"
                                "#endif\n";
    // The program is placed between double quotes inside the shader source, so its own text must
    // not contain a double quote. With depth test, depth writes and culling out of play, draw
    // order alone decides what covers what, and the winding of a quad does not matter.
    return "Shader \"Hidden/GUI Texture\" { Properties { _MainTex (\"Texture\", 2D) = \"white\" {} } "
           "SubShader { Pass { ZTest Always ZWrite Off Cull Off Blend SrcAlpha OneMinusSrcAlpha "
           "Program \"vp\" { SubProgram { \"" +
           program + "\" } } } } }";
}

// Must run before the first Object::Produce or CreateGameObject, which need their classes
// registered. The message handler is created between registration and class initialization, so it
// already exists when the class initializers run, and it is itself initialized after them.
void RegisterGUIBenchClasses()
{
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    RegisterBehaviourClassCallbacks();
    Camera::ClassRegistrationStub();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    GUILayer::ClassRegistrationStub();
    GUITexture::ClassRegistrationStub();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    // The shader language and runtime stay linked to the textures and materials for the process.
    static ShaderAndMaterialLinks s_ShaderLinks;
    Prismal::InitPrismal();
}

// The GUI shader written as the one built-in resource, in a temporary folder.
bool InstallGUIShader(GUILayerBench& bench)
{
    // A writable array and not a pointer to a literal, because mkdtemp overwrites the trailing X
    // characters in place with the name of the folder it makes.
    char pattern[] = "/tmp/nexil-guibench-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return false;
    const std::string path = std::string(pattern) + "/builtin resources";
    bench.files = std::make_unique<PathNamePersistentManager>(2);
    // The store gets a plain pointer while the bench keeps ownership, so the bench has to outlive
    // every use of the store.
    SetPersistentStore(bench.files.get());
    auto* shader =
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, ObjectCreationMode::CreateDefault));
    // The source follows the API of the current context, so the file written below holds a program
    // only for the version that is being measured.
    if (!shader->SetScriptText(GUIShaderText(bench.context->API() == kGlesRenderingAPI3)))
        return false;
    SerializedFileWriter writer;
    // The identifier 1 given here has to match the one passed to RegisterResource below, which is
    // how the registered name leads to this object in the file.
    writer.AddObject(1, *shader);
    if (!writer.WriteToFile(path))
        return false;
    // The in-memory shader has served its purpose once the file is written; the benchmarks draw
    // with the one that the resource manager supplies.
    DeleteObjectLocked(shader);
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    resources.SetResourcePath(path);
    resources.SetAllowAccess(true);
    resources.RegisterResource(1, "Internal-GUITexture.shader", "Shader");
    resources.FinishRegistration();
    // Asking for the shader here makes a failed load or an unsupported program show up during
    // setup, before anything is timed.
    return GetGUITextureShader() != nullptr && GetGUITextureShader()->IsSupported();
}

// Returns the shared bench, or null when setup stopped early. The static initializer runs once, so
// a failed setup is not tried again and later calls return null as well.
GUILayerBench* TheGUILayerBench()
{
    static GUILayerBench* s_Bench = []
    {
        auto* made = new GUILayerBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        BindBenchColorTarget(*made->context, kTargetSize, kTargetSize);
        made->device.reset(CreateBenchDevice(*made->context));
        SetGfxDevice(made->device.get());
        made->device->SetViewport(0, 0, kTargetSize, kTargetSize);
        RegisterGUIBenchClasses();
        CreateRenderManager();
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTargetSize, kTargetSize));
        if (!InstallGUIShader(*made))
            return made;

        made->texture = static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        made->texture->InitTextureData(8, 8, RGBA32, 0, 1, 0);
        // 8 x 8 texels of 4 bytes are 256 bytes, and 255 in each gives opaque white, so the
        // sampled colour leaves the vertex tint unchanged.
        std::memset(made->texture->GetRawImageData(), 255, 8 * 8 * 4);
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(made->texture->GetTextureID()));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, made->texture->GetRawImageData());
        // Only level 0 is uploaded. The default minifying filter of GL reads mipmaps, and without
        // this line the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The upload above went straight to GL, past the device, so whatever the device remembers
        // about bound textures must be dropped.
        made->device->InvalidateState();

        const char* components[] = {"Transform", nullptr};
        GameObject* cameraObject = CreateGameObject("Camera", components);
        std::string error;
        AddComponent(*cameraObject, Camera::kClassID, nullptr, &error);
        made->layer = static_cast<GUILayer*>(AddComponent(*cameraObject, GUILayer::kClassID, nullptr, &error));
        for (int i = 0; i < kGUITextureCount; ++i)
        {
            GameObject* image = CreateGameObject("Image", components);
            // Positions are fractions of the target at the cell centres: image 23 sits at (0.35,
            // 0.25), which is pixel (89.6, 64) of 256. The z values cycle through 0 to 6, so
            // creation order is not depth order.
            image->GetTransform()->SetPosition(
                Vector3f((float(i % 10) + 0.5f) / 10.0f, (float(i / 10) + 0.5f) / 10.0f, float(i % 7)));
            // A zero scale adds nothing to the size, which leaves the pixel inset to set it: from
            // -8 to 8 around the position, or 16 pixels each way.
            image->GetTransform()->SetLocalScale(Vector3f(0, 0, 0));
            auto* element = static_cast<GUITexture*>(AddComponent(*image, GUITexture::kClassID, nullptr, &error));
            element->SetPixelInset(Rectf(-kImageSize / 2, -kImageSize / 2, kImageSize, kImageSize));
            element->SetTexture(made->texture);
        }
        return made;
    }();
    return s_Bench->layer != nullptr ? s_Bench : nullptr;
}

// Dereferences the bench without a test, so call it only after TheGUILayerBench has returned a
// non-null pointer, as both benchmarks do.
std::string GUIBenchLabel()
{
    return "OpenGL ES " + std::to_string(TheGUILayerBench()->context->API()) + ", " +
           std::to_string(kGUITextureCount) + " textures";
}

void BM_GUIQuadsPlainLoop(benchmark::State& state)
{
    GUILayerBench* bench = TheGUILayerBench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context or no GUI shader");
        return;
    }
    GfxDeviceGLES& device = *bench->device;
    SetupPixelOrthoProjection(Rectf(0, 0, kTargetSize, kTargetSize), device, true, false);
    Material* material = GetGUITextureMaterial();
    // The texture goes into the material's properties before SetPass, so that it is there when the
    // pass is applied.
    ApplyGUITextureToSheet(material->GetProperties(), bench->texture);
    DynamicVBO& vbo = device.GetDynamicVBO();
    // Applied once, outside the timed loop; the returned channel assignments then serve every
    // DrawChunk.
    const ChannelAssigns* channels = material->SetPass(0, 0);
    const ColorRGBA32 color(128, 128, 128, 128);
    // Two triangles that share the edge between vertices 1 and 2, for corners stored as left and
    // right at y1, then left and right at y0.
    constexpr unsigned short kIndices[6] = {0, 2, 1, 1, 2, 3};
    for (auto _ : state)
    {
        for (int i = 0; i < kGUITextureCount; ++i)
        {
            void* vertices = nullptr;
            void* indices = nullptr;
            // Without a chunk there is nothing to write to, so the quad is skipped before
            // ReleaseChunk and DrawChunk.
            if (!vbo.GetChunk(kGUITextureChannels, 4, 6, kDrawIndexedTriangles, &vertices, &indices))
                continue;
            // Quad 23 starts at x = 3 * 25.6 + 4 = 80.8 and y = 2 * 25.6 + 4 = 55.2. The last one
            // ends at 250.4, still inside the target.
            const float x0 = float(i % 10) * 25.6f + 4.0f, y0 = float(i / 10) * 25.6f + 4.0f;
            const float x1 = x0 + kImageSize, y1 = y0 + kImageSize;
            auto* v = static_cast<GUITextureVertex*>(vertices);
            v[0] = GUITextureVertex{x0, y1, 0, color, 0, 1};
            v[1] = GUITextureVertex{x1, y1, 0, color, 1, 1};
            v[2] = GUITextureVertex{x0, y0, 0, color, 0, 0};
            v[3] = GUITextureVertex{x1, y0, 0, color, 1, 0};
            std::memcpy(indices, kIndices, sizeof(kIndices));
            // The counts are those asked for in GetChunk, and the chunk has to be released after
            // writing and before it is drawn.
            vbo.ReleaseChunk(4, 6);
            vbo.DrawChunk(*channels);
        }
        // Waits for the GL work of this iteration, so that its cost falls inside the iteration and
        // does not pile up in later ones.
        glFinish();
    }
    state.SetLabel(GUIBenchLabel());
    state.SetItemsProcessed(state.iterations() * kGUITextureCount);
}

void BM_GUILayerRender(benchmark::State& state)
{
    GUILayerBench* bench = TheGUILayerBench();
    if (bench == nullptr)
    {
        state.SkipWithError("no headless OpenGL ES context or no GUI shader");
        return;
    }
    for (auto _ : state)
    {
        // Called on the layer directly and not through the render manager, which keeps the rest of
        // a camera's frame out of the time.
        bench->layer->RenderGUILayer();
        glFinish();
    }
    state.SetLabel(GUIBenchLabel());
    state.SetItemsProcessed(state.iterations() * kGUITextureCount);
}
} // namespace

// Real time is used because the thread may sleep inside glFinish, and CPU time would leave that
// wait out.
BENCHMARK(BM_GUIQuadsPlainLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GUILayerRender)->Unit(benchmark::kMicrosecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_GUILayerRender, BM_GUIQuadsPlainLoop);

BENCHMARK_MAIN();
