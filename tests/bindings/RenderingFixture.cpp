/*
 * Supplies the shared ground for the rendering binding tests: an engine host that loads the
 * scenario assembly, the extra engine classes, a window, a screen manager and a captured log.
 * SetUp starts the log capture before the host and adds the screen after it; TearDown detaches the
 * managers first, then stops the host, and frees the screen and the log last. The remaining
 * methods call scenarios, convert text and build materials and cameras.
 */
#include "tests/bindings/RenderingFixture.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/CoreBindings.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <mono/metadata/appdomain.h>

#include <cctype>
#include <cstdlib>

namespace
{
const char* const kScenarioAssemblyName = "RenderingScenarios.dll";
const char* const kScenarioNamespace = "RenderingScenarios";
} // namespace

RenderingFixture::RenderingFixture() : EngineHostTest(EngineHostOptions({kScenarioAssemblyName}))
{
    // Tests create these types by class ID through NewLooseObject, so a new component type used in
    // a test needs its class added here.
    Options().registerExtraClasses = []
    {
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        RegisterTextureClassCallbacks();
        RenderTexture::ClassRegistrationStub();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
        SkinnedMeshRenderer::ClassRegistrationStub();
        SceneSettings::ClassRegistrationStub();
        RenderSettings::ClassRegistrationStub();
        Font::ClassRegistrationStub();
        Shader::ClassRegistrationStub();
        Material::ClassRegistrationStub();
    };
}

RenderingFixture::~RenderingFixture() = default;

void RenderingFixture::SetUp()
{
    m_Log = std::make_unique<LogCapture>();
    EngineHostTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be checked here before the host is used.
    if (HasFatalFailure())
        return;
    GetRenderManager().SetWindowRect(Rectf(0, 0, kWindowWidth, kWindowHeight));
    m_Screen = std::make_unique<ScreenManagerIPhone>();
    m_Screen->UpdateSurfaceSize(kScreenWidth, kScreenHeight, 1);
    // Only a raw pointer is handed over. m_Screen remains the owner and must outlive the
    // registration.
    SetScreenManager(m_Screen.get());
    SetIdleTimerApplyFunction([](bool) {});
    // Drops what start-up logged, so that tests can expect an empty log.
    m_Log->Clear();
}

void RenderingFixture::TearDown()
{
    // Unregistered while m_Screen is still alive. TearDown also runs after a failed SetUp, when
    // m_Screen may be empty; the reset below accepts that.
    SetScreenManager(nullptr);
    SetIdleTimerApplyFunction(nullptr);
    SetIdleTimerDisabled(false);
    // Empties the manager slots before the host stops, so their pointers do not carry over into
    // the next test. The two excepted managers keep their slots through the base TearDown.
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        if (slot != ManagerContext::kMonoManager && slot != ManagerContext::kDelayedCallManager)
            SetManagerInSlot(slot, nullptr);
    }
    EngineHostTest::TearDown();
    m_Screen.reset();
    m_Log.reset();
}

// Arguments follow Mono's invoke convention: a pointer to the data for a value type, the object
// itself for a reference type, and nullptr for a managed null.
std::string RenderingFixture::Call(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return CallStatic(Host().ScriptImage(), kScenarioNamespace, className, methodName, std::move(arguments));
}

MonoString* RenderingFixture::ManagedString(const std::string& text)
{
    // The length counts UTF-8 bytes, not characters, and text after an embedded zero byte is kept.
    return mono_string_new_len(mono_domain_get(), text.data(), unsigned(text.size()));
}

std::vector<float> RenderingFixture::Numbers(const std::string& text)
{
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor != '\0')
    {
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // strtof skips leading spaces, so the first character is checked too: "(1, -2.5)" gives 1
        // and -2.5, with the minus read at its own position. Words such as "NaN" are passed over.
        // The cast keeps isdigit defined for negative char values.
        if (end != cursor && (std::isdigit(static_cast<unsigned char>(*cursor)) || *cursor == '-'))
        {
            numbers.push_back(value);
            cursor = end;
        }
        else
            ++cursor;
    }
    return numbers;
}

Material* RenderingFixture::NewMaterial(const char* name)
{
    auto* material = static_cast<Material*>(EngineHost::NewLooseObject(Material::kClassID));
    material->SetName(name);
    return material;
}

Camera* RenderingFixture::NewCamera(const char* name, float depth, int textureWidth, int textureHeight)
{
    GameObject* gameObject = EngineHost::NewGameObject(name, false);
    auto* camera = static_cast<Camera*>(EngineHost::NewLooseObject(Camera::kClassID));
    // Reset comes first because it restores defaults, which would overwrite a depth set earlier.
    camera->Reset();
    camera->SetDepth(depth);
    // A width of 0 or less makes a camera without a target texture, and textureHeight is then
    // ignored.
    if (textureWidth > 0)
    {
        auto* texture = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
        texture->SetWidth(textureWidth);
        texture->SetHeight(textureHeight);
        camera->SetTargetTexture(texture);
    }
    gameObject->AttachComponent(*camera);
    gameObject->Activate();
    return camera;
}

int main(int argc, char** argv)
{
    return RunEngineHostTests(argc, argv, NEXIL_TEST_DATA_FOLDER, &InstallCoreBindings);
}
