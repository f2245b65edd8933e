/*
 * Checks how the render manager orders, draws, adds and removes cameras, and how it sorts render
 * callbacks. Culling and rendering send a message to the camera, and recorders registered for
 * those messages append to one shared log, so a test compares a plain list of strings with the
 * sequence it expects. MakeCamera creates the cameras and stores the names under which the log and
 * the camera lists report them. The log, the names and the culling hooks are file-wide state, so
 * SetUp empties them for each test.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/device/RenderSurface.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "tests/Runtime/Rendering/RendererTestFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// Holds lines such as "cull a" and "render a" in the order the messages arrive, so one comparison
// checks both which cameras ran and when.
std::vector<std::string> gLoopEvents;
std::map<const Object*, std::string> gCameraNames;
// Runs from inside a camera's culling, as a script callback would.
std::map<const Object*, std::function<void()>> gOnCull;

// Logs first and runs the hook second, so whatever the hook changes in the manager comes after the
// camera's own line.
void RecordCull(Object* camera, int, MessageData&)
{
    gLoopEvents.push_back("cull " + gCameraNames[camera]);
    // A lookup with operator[] would insert an empty function for a camera without a hook, and
    // calling that throws.
    auto it = gOnCull.find(camera);
    if (it != gOnCull.end())
        it->second();
}

// A camera that is culled but then not drawn gets no line from here: when b disables itself in its
// culling, the log ends at "cull b".
void RecordRender(Object* camera, int, MessageData&)
{
    gLoopEvents.push_back("render " + gCameraNames[camera]);
}

// Cameras on game objects of their own over the culling scene; their
// culling and rendering show in the messages they receive.
class RenderManagerTests : public RendererFixture
{
protected:
    void RegisterExtraClasses() override
    {
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        RegisterTextureClassCallbacks();
        RenderTexture::ClassRegistrationStub();
    }
    void RegisterExtraMessages() override
    {
        // The object pointer passed to the recorders is the key under which MakeCamera stored the
        // camera's name.
        MessageHandler::RegisterMessageCallback(Camera::kClassID, kOnPreCull, &RecordCull,
                                                MessageIdentifier::kNoParameter);
        MessageHandler::RegisterMessageCallback(Camera::kClassID, kOnPreRender, &RecordRender,
                                                MessageIdentifier::kNoParameter);
    }
    void SetUp() override
    {
        RendererFixture::SetUp();
        gLoopEvents.clear();
        // Names and hooks are keyed by address. A new camera may land where an earlier test's
        // camera was, and would then take over its name or hook.
        gCameraNames.clear();
        gOnCull.clear();
    }
    void TearDown() override
    {
        // The hooks capture a test's locals by reference, and those are gone by now, so the hooks
        // go before the base fixture takes the scene down.
        gOnCull.clear();
        RendererFixture::TearDown();
    }

    // Sets the depth while the camera is outside the manager, because its place in the list comes
    // from the depth it has when it is added. With add false the caller can give it a target
    // texture first, or leave it outside.
    Camera* MakeCamera(const std::string& name, float depth, bool add = true)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name.c_str(), components);
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponent(*gameObject, Camera::kClassID, nullptr, &error));
        EXPECT_NE(camera, nullptr) << error;
        // Added by the test when it says so, not by the component's awakening.
        GetRenderManager().RemoveCamera(camera);
        camera->m_Depth = depth;
        gCameraNames[camera] = name;
        if (add)
            GetRenderManager().AddCamera(camera);
        return camera;
    }
    static std::vector<std::string> Names(const std::vector<Camera*>& cameras)
    {
        std::vector<std::string> names;
        for (Camera* c : cameras)
            names.push_back(gCameraNames[c]);
        return names;
    }
};

TEST_F(RenderManagerTests, CamerasRenderInDepthOrder_EqualDepthsInInsertionOrder)
{
    RenderManager& manager = GetRenderManager();
    MakeCamera("1", 1);
    MakeCamera("-1", -1);
    Camera* zeroA = MakeCamera("0a", 0);
    MakeCamera("0b", 0);
    // Added as 1, -1, 0a, 0b. The new camera goes behind those of equal depth, so 0b follows 0a.
    EXPECT_EQ(Names(manager.GetCameras()), (std::vector<std::string>{"-1", "0a", "0b", "1"}));
    // A new depth counts once the camera is added again.
    zeroA->m_Depth = 5;
    EXPECT_EQ(Names(manager.GetCameras()), (std::vector<std::string>{"-1", "0a", "0b", "1"}));
    // Adding a listed camera again moves it and does not list it twice: with depth 5, 0a goes
    // behind 1.
    manager.AddCamera(zeroA);
    EXPECT_EQ(Names(manager.GetCameras()), (std::vector<std::string>{"-1", "0b", "1", "0a"}));
    // A camera with a target texture is a texture camera, rendered first.
    Camera* target = MakeCamera("texture", -10, false);
    target->SetTargetTexture(NewObject<RenderTexture>());
    manager.AddCamera(target);
    EXPECT_EQ(Names(manager.GetOffscreenCameras()), (std::vector<std::string>{"texture"}));
    // The four screen cameras are still listed; the texture camera is not among them in spite of
    // its lower depth of -10.
    EXPECT_EQ(manager.GetCameras().size(), 4u);
    manager.RenderOffscreenCameras();
    EXPECT_EQ(gLoopEvents, (std::vector<std::string>{"cull texture", "render texture"}));
}

TEST_F(RenderManagerTests, ChangesDuringTheLoopApplyWhenItEnds)
{
    RenderManager& manager = GetRenderManager();
    Camera* a = MakeCamera("a", 0);
    Camera* b = MakeCamera("b", 1);
    Camera* c = MakeCamera("c", 2);
    Camera* late = MakeCamera("late", -5, false);
    // a's culling adds a new camera (before a in depth) and removes c, whose
    // turn has not come; b disables itself while it is culled, which takes
    // it out of the manager once the loop is over.
    gOnCull[a] = [&] {
        manager.AddCamera(late);
        manager.RemoveCamera(c);
        EXPECT_TRUE(manager.IsInsideCameraLoop());
    };
    gOnCull[b] = [&] { b->SetEnabled(false); };
    // a is culled and drawn although its hook changes the lists. b is culled but not drawn, c is
    // skipped although its removal is still pending, and late has to wait for the next loop.
    manager.RenderCameras();
    EXPECT_EQ(gLoopEvents, (std::vector<std::string>{"cull a", "render a", "cull b"}));
    EXPECT_FALSE(manager.IsInsideCameraLoop());
    // late leads with depth -5, and both b and c are out.
    EXPECT_EQ(Names(manager.GetCameras()), (std::vector<std::string>{"late", "a"}));
    EXPECT_EQ(manager.GetCurrentCamera(), nullptr);

    gLoopEvents.clear();
    gOnCull.clear();
    manager.RenderCameras();
    EXPECT_EQ(gLoopEvents, (std::vector<std::string>{"cull late", "render late", "cull a", "render a"}));
    // An undisturbed loop leaves the last camera it drew current, unlike the first loop, which
    // left none.
    EXPECT_EQ(manager.GetCurrentCamera(), a);
}

TEST_F(RenderManagerTests, RemovingTheCurrentCameraMakesTheFirstScreenCameraCurrent)
{
    RenderManager& manager = GetRenderManager();
    Camera* a = MakeCamera("a", 0);
    Camera* b = MakeCamera("b", 1);
    manager.SetCurrentCamera(b);
    manager.RemoveCamera(b);
    // a takes over as the first screen camera left. Once it goes too, there is nothing to fall
    // back on and the current camera is null.
    EXPECT_EQ(manager.GetCurrentCamera(), a);
    manager.RemoveCamera(a);
    EXPECT_EQ(manager.GetCurrentCamera(), nullptr);
    EXPECT_FALSE(manager.HasCamera(a));
}
} // namespace

namespace
{
TEST_F(RenderManagerTests, OnlyScreenCamerasFollowTheWindowRect)
{
    RenderManager& manager = GetRenderManager();
    Camera* screen = MakeCamera("screen", 0);
    Camera* target = MakeCamera("texture", 0, false);
    target->SetTargetTexture(NewObject<RenderTexture>());
    manager.AddCamera(target);
    manager.SetWindowRect(Rectf(0, 0, 128, 128));
    // Takes the texture camera's aspect once, to compare with after the window changes; its actual
    // value does not matter here.
    target->ResetAspect();
    const float targetAspect = target->GetAspect();
    manager.SetWindowRect(Rectf(0, 0, 400, 100));
    // 400 / 100 gives 4 for the screen camera.
    EXPECT_FLOAT_EQ(screen->GetAspect(), 4.0f);
    EXPECT_FLOAT_EQ(target->GetAspect(), targetAspect);
    EXPECT_EQ(manager.GetWindowRect().width, 400.0f);
}
} // namespace

namespace
{
class NamedRenderable final : public CameraRenderable
{
public:
    explicit NamedRenderable(std::string n) : name(std::move(n)) {}
    void RenderRenderable(Camera&) override {}
    std::string name;
};

// Turns each (queue, renderable) entry into text such as "2000 a". The downcast relies on
// NamedRenderable being the only kind registered here.
std::vector<std::string> CallbackOrder(const RenderManager& manager)
{
    std::vector<std::string> order;
    for (const auto& entry : manager.GetRenderCallbacks())
        order.push_back(std::to_string(entry.first) + " " + static_cast<NamedRenderable*>(entry.second)->name);
    return order;
}

TEST_F(RenderManagerTests, RenderCallbacks_OrderedByQueueThenByAdditionAndRemovedTogether)
{
    RenderManager& manager = GetRenderManager();
    NamedRenderable halo("halo"), a("a"), b("b");
    manager.AddRenderCallback(&halo, 3000);
    manager.AddRenderCallback(&a, 2000);
    manager.AddRenderCallback(&b, 3000);
    // A second entry for a under another queue. It comes after b in queue 3000 because it was
    // added later.
    manager.AddRenderCallback(&a, 3000);
    EXPECT_EQ(CallbackOrder(manager), (std::vector<std::string>{"2000 a", "3000 halo", "3000 b", "3000 a"}));
    // One call drops both entries of a, from queue 2000 and from 3000; a repeated call finds
    // nothing and changes nothing.
    manager.RemoveRenderCallbacks(&a);
    EXPECT_EQ(CallbackOrder(manager), (std::vector<std::string>{"3000 halo", "3000 b"}));
    manager.RemoveRenderCallbacks(&a);
    EXPECT_EQ(manager.GetRenderCallbacks().size(), 2u);
}

TEST_F(RenderManagerTests, ReleaseCamerasOfSurface_OnlyCamerasDrawingIntoTheSurfacesGoBackToTheBackBuffer)
{
    // Nothing is drawn into these surfaces; the cameras only need distinct handles to be matched
    // by.
    RenderSurfaceBase color, depth, other;
    const struct
    {
        const char* name;
        RenderSurfaceHandle color;
        RenderSurfaceHandle depth;
        bool released;
    } cases[] = {
        {"colour", &color, nullptr, true},
        {"depth", nullptr, &depth, true},
        {"other", &other, nullptr, false},
        {"back buffer", nullptr, nullptr, false},
    };
    std::vector<Camera*> cameras;
    for (const auto& c : cases)
    {
        Camera* camera = MakeCamera(c.name, float(cameras.size()));
        camera->SetTargetBuffers(nullptr, 1, &c.color, c.depth, nullptr);
        // Pushed in table order, so cameras[i] belongs to cases[i] in the loop below.
        cameras.push_back(camera);
    }

    GetRenderManager().ReleaseCamerasOfSurface(&color, &depth);
    for (size_t i = 0; i < cameras.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const bool backBuffer = cameras[i]->GetTargetColorBuffer(0) == nullptr && cameras[i]->GetTargetDepthBuffer() == nullptr;
        // A camera is on the back buffer if it was released or, like the last case, was there from
        // the start.
        EXPECT_EQ(backBuffer, cases[i].released || (cases[i].color == nullptr && cases[i].depth == nullptr));
    }
    EXPECT_EQ(cameras[2]->GetTargetColorBuffer(0), &other);
    // A null handle matches no camera, not the cameras on the back buffer.
    GetRenderManager().ReleaseCamerasOfSurface(nullptr, nullptr);
    EXPECT_EQ(cameras[2]->GetTargetColorBuffer(0), &other);
}

TEST_F(RenderManagerTests, ATargetTextureMovesACameraBetweenTheScreenAndTextureListsAndKeepsItCurrent)
{
    RenderManager& manager = GetRenderManager();
    Camera* a = MakeCamera("a", 0);
    MakeCamera("b", 1);
    Camera* c = MakeCamera("c", 2);
    manager.SetCurrentCamera(a);
    RenderTexture* first = NewObject<RenderTexture>();
    RenderTexture* second = NewObject<RenderTexture>();

    // Setting a target on a managed camera takes it out of the screen list and adds it to the
    // texture list.
    a->SetTargetTexture(first);
    EXPECT_EQ(Names(manager.GetCameras()), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Names(manager.GetOffscreenCameras()), (std::vector<std::string>{"a"}));
    // The current camera went out of the list and in again; it stays current.
    EXPECT_EQ(manager.GetCurrentCamera(), a);
    EXPECT_EQ(a->GetTargetColorBuffer(0), first->GetColorSurfaceHandle());
    EXPECT_EQ(a->GetTargetColorBufferCount(), 1);

    // The same texture again is no change: a new depth is not picked up.
    c->SetTargetTexture(second);
    a->m_Depth = 10;
    a->SetTargetTexture(first);
    // a stays ahead of c although its depth is now 10 against 2, since it was not added again.
    EXPECT_EQ(Names(manager.GetOffscreenCameras()), (std::vector<std::string>{"a", "c"}));
    // Another texture is, and it takes the new depth into account.
    a->SetTargetTexture(second);
    EXPECT_EQ(Names(manager.GetOffscreenCameras()), (std::vector<std::string>{"c", "a"}));

    // Back to the screen, where the current camera does not change.
    manager.SetCurrentCamera(c);
    a->SetTargetTexture(nullptr);
    // a returns with depth 10 and so goes behind b, whose depth is 1.
    EXPECT_EQ(Names(manager.GetCameras()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(manager.GetCurrentCamera(), c);
    EXPECT_EQ(a->GetTargetColorBuffer(0), nullptr);

    // A camera outside the manager takes its target without joining.
    Camera* outside = MakeCamera("outside", 3, false);
    outside->SetTargetTexture(first);
    EXPECT_EQ(outside->GetTargetTexture(), first);
    // Only c is left here: a went back to the screen, and the outside camera holds its texture
    // without being listed.
    EXPECT_EQ(Names(manager.GetOffscreenCameras()), (std::vector<std::string>{"c"}));
}
} // namespace
