// One six-sided skybox drawn around a camera into a 256 x 256 render texture
// (six passes of one program, one face each) against the plain GL loop of the
// same six faces: one program, each face's four corners from a client array
// and one glDrawArrays. Both finish with glFinish, on the context as the
// driver comes (OpenGL ES 3) or under MESA_GLES_VERSION_OVERRIDE=2.0.

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"
#include "bench/PlainGLDraw.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// Draws a six-faced sky into one square render texture, once through RenderSkybox and once with
// bare GL calls, and times both. The two benchmarks share a lazily built context, device,
// material, target and camera, and the bare loop takes its matrix from that same camera. Since the
// bare loop changes GL state behind the device, it has to invalidate the device's cached state
// before the engine draws again. Each benchmark draws once before timing starts and reports six
// items per iteration.
constexpr int kTargetSize = 256;

// A face's texture coordinates as its colour, through the MVP matrix.
const char* const kSkyProgramBody = "varying mediump vec2 uv;\n"
                                    "#ifdef VERTEX\n"
                                    "attribute highp vec4 _glesVertex;\n"
                                    "attribute mediump vec4 _glesMultiTexCoord0;\n"
                                    "uniform highp mat4 glstate_matrix_mvp;\n"
                                    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = "
                                    "_glesMultiTexCoord0.xy; }\n"
                                    "#endif\n"
                                    "#ifdef FRAGMENT\n"
                                    "void main() { gl_FragColor = vec4(uv, 0.5, 1.0); }\n"
                                    "#endif\n";

// The device is made from the context, and the context from the platform, so the three have to
// live together. A null device means that set-up failed, which is what both benchmarks test before
// they draw.
struct SkyboxBench
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context;
    std::unique_ptr<GfxDeviceGLES> device;
    MaterialWorld world;
    Material* sky = nullptr;
    RenderTexture* target = nullptr;
    Camera* camera = nullptr;
};

// Made once and kept: the EGL display outlives the benchmarks.
SkyboxBench& Bench()
{
    // The lambda runs on the first call and its result is kept, a failed one included, so a
    // missing context is not tried again by the second benchmark. The object is never deleted, so
    // no destructor runs at exit.
    static SkyboxBench* s_Bench = []
    {
        auto* made = new SkyboxBench();
        SetConsoleOutputStream(nullptr);
        made->context = MakeBenchGlesContext(made->platform);
        if (!made->context || !GlesContext::setCurrentContext(made->context.get()))
            return made;
        RegisterForwardRenderingClasses();
        made->device.reset(CreateBenchDevice(*made->context));
        made->world.Start(*made->device);
        StartForwardRenderingManagers();

        // The header has to match the API of the context that was really made, which may be ES 3
        // or an ES 2 override.
        const std::string program = std::string(made->context->API() == kGlesRenderingAPI3 ? "!!GLES3" : "!!GLES") +
                                    kSkyProgramBody;
        std::string text = "Shader \"Bench/Sky\" { SubShader { ";
        // All six passes carry the same program text, one pass for each face. Culling is off, so a
        // face shows whichever way its corners wind.
        for (int face = 0; face < 6; ++face)
            text += "Pass { Cull Off ZWrite Off Program \"vp\" { SubProgram { \"" + program + "\" } } } ";
        text += "} }";
        made->sky = Material::CreateMaterial(made->world.NewShader(text), 0);
        made->target = NewDepthRenderTexture(made->world, kTargetSize);

        // The null entry ends the list of component names.
        const char* components[] = {"Transform", nullptr};
        GameObject* cameraObject = CreateGameObject("Camera", components);
        std::string error;
        made->camera = static_cast<Camera*>(AddComponent(*cameraObject, Camera::kClassID, nullptr, &error));
        made->camera->SetTargetTexture(made->target);
        made->camera->ResetAspect();
        return made;
    }();
    return *s_Bench;
}

void BM_SixFacesPlainGLLoop(benchmark::State& state)
{
    SkyboxBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    // One body serves both stages, and the define in front selects the half to compile. GLSL ES
    // gives fragment shaders no default float precision, so that stage gets a precision line as
    // well.
    const std::string vertexText = std::string("#define VERTEX\n") + kSkyProgramBody;
    const std::string fragmentText = std::string("#define FRAGMENT\nprecision mediump float;\n") + kSkyProgramBody;
    const GLuint program =
        LinkPlainGLProgram(vertexText.c_str(), fragmentText.c_str(), "_glesVertex", "_glesMultiTexCoord0");
    glUseProgram(program);
    const Matrix4x4f& worldToClip = bench.camera->GetWorldToClipMatrix();
    // glUniformMatrix4fv writes to the program in use, so glUseProgram has to come first.
    glUniformMatrix4fv(glGetUniformLocation(program, "glstate_matrix_mvp"), 1, GL_FALSE, worldToClip.GetPtr());

    // The unit cube's six faces, each a fan of four corners with their 0-1 coordinates.
    float faces[6][4][5];
    for (int face = 0; face < 6; ++face)
    {
        // Faces run +x, -x, +y, -y, +z, -z: face 3 gives axis 1 and side -1. Its corner 2 is then
        // (1, -1, 1) with coordinates (1, 1).
        const int axis = face / 2;
        const float side = face % 2 == 0 ? 1.0f : -1.0f;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int c = 0; c < 4; ++c)
        {
            float p[3];
            p[axis] = side;
            p[(axis + 1) % 3] = corners[c][0];
            p[(axis + 2) % 3] = corners[c][1];
            faces[face][c][0] = p[0];
            faces[face][c][1] = p[1];
            faces[face][c][2] = p[2];
            // Maps a corner's -1 to 0 and its 1 to 1.
            faces[face][c][3] = corners[c][0] * 0.5f + 0.5f;
            faces[face][c][4] = corners[c][1] * 0.5f + 0.5f;
        }
    }
    RenderTexture::SetActive(bench.target);
    bench.device->InvalidateState();
    glViewport(0, 0, kTargetSize, kTargetSize);
    glDisable(GL_DEPTH_TEST);
    // Opposite faces use the same corner order with just the side flipped, so they wind in
    // opposite senses and culling would drop some of them.
    glDisable(GL_CULL_FACE);
    // With no buffer bound, the pointers given to glVertexAttribPointer are client memory
    // addresses; with one bound they would be taken as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    const auto drawFaces = [&faces]
    {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto& face : faces)
        {
            // A vertex is five floats, 20 bytes: position in the first three, coordinates in the
            // last two. GL reads the array at the draw call, so faces has to stay alive until
            // then.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), &face[0][0]);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), &face[0][3]);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        // Waits until the GPU is done, so that an iteration covers the drawing and not just the
        // queuing of commands.
        glFinish();
    };
    // The driver compiles its code for the program at the first draw.
    drawFaces();
    for (auto _ : state)
        drawFaces();
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glUseProgram(0);
    glDeleteProgram(program);
    // The device's cached state no longer matches what this loop left bound.
    bench.device->InvalidateState();
    state.SetItemsProcessed(state.iterations() * 6);
}

void BM_SixSidedSkybox(benchmark::State& state)
{
    SkyboxBench& bench = Bench();
    if (!bench.device)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    RenderTexture::SetActive(bench.target);
    const float black[4] = {0, 0, 0, 1};
    const auto drawSky = [&bench, &black]
    {
        bench.device->Clear(kGfxClearColor, black, 1.0f, 0);
        RenderSkybox(bench.sky, *bench.camera);
        glFinish();
    };
    // The driver compiles its code for the program at the first draw.
    drawSky();
    // Reset after the warm-up draw, so that the draw counter covers the timed iterations alone.
    // One draw per face over 1000 iterations would count 6000 and report 6.
    bench.device->ResetFrameStats();
    for (auto _ : state)
        drawSky();
    state.counters["draws"] = double(bench.device->GetFrameStats().drawCalls) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * 6);
}
} // namespace

BENCHMARK(BM_SixFacesPlainGLLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixSidedSkybox)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_SixSidedSkybox, BM_SixFacesPlainGLLoop);

BENCHMARK_MAIN();
