// The UI camera's frame with one finger dragging over a window of 200
// buttons (box colliders): the touch arrives through the engine's touch
// table, the engine's behaviour manager runs the UI camera's Update, which
// casts the finger's ray through every collider on it, takes the nearest that
// its panel does not clip away and sends that button the drag message. The
// baseline is the least such a frame needs, from C#: the camera's ray, a
// Physics.RaycastAll along it and one SendMessage to the object hit. And the
// player loop's step of the scripts' mouse messages with the pointer resting
// on a button, against a ray cast and one hover message.

#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/UIKitBenchScene.h"
#include "bindings/CoreBindings.h"
#include "tests/game/support/GameTestRendering.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>

#include <optional>

namespace
{
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
// The dragged button's centre (UICameraBenchmarks.cs), in the game view's
// points (origin top-left); the button is 60 x 50.
constexpr float kTouchX = 390.0f;
constexpr float kTouchViewY = float(kScreenHeight) - 365.0f;
// The finger goes down 25 points left of the centre and drags 50 to the
// right, past the touch drag distance, so that every later move is a drag
// message; it stays on the button.
constexpr float kPressX = kTouchX - 25.0f;
constexpr float kDragX = kTouchX + 25.0f;

// Set once in main, before any benchmark runs.
MonoImage* s_Image = nullptr;
TouchView s_GameView;
PlatformTouch s_Finger;

MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameUIKit.Benchmarks", "UICameraBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

void ScreenSize(int* width, int* height)
{
    *width = kScreenWidth;
    *height = kScreenHeight;
}

// The finger at the point in view points, as the game view reports it.
void SendFinger(int phase, float x, float y)
{
    s_Finger.previousX = phase == kTouchBegan ? x : s_Finger.x;
    s_Finger.previousY = phase == kTouchBegan ? y : s_Finger.y;
    s_Finger.x = x;
    s_Finger.y = y;
    s_Finger.phase = phase;
    const PlatformTouch* touches[] = {&s_Finger};
    if (phase == kTouchBegan)
        SendTouchesBegin(touches, 1, touches, 1);
    else
        SendTouchesMoved(touches, 1, touches, 1);
}

// One display tick's input step and the behaviours' updates.
void RunFrame()
{
    UpdateTouchesForFrame();
    GetBehaviourManager().Update();
}

void BM_UICameraDragFrame200Buttons(benchmark::State& state)
{
    MonoMethod* drags = Method("Drags");
    const float before = InvokeManagedSteps(drags, 0);
    for (auto _ : state)
    {
        // A point to and fro over the button, so that every frame moves.
        SendFinger(kTouchMoved, s_Finger.x == kDragX ? kDragX - 1.0f : kDragX, kTouchViewY);
        RunFrame();
    }
    const float sent = InvokeManagedSteps(drags, 0) - before;
    if (sent != float(state.iterations()))
        state.SkipWithError("a frame did not send the button exactly one drag message");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UICameraDragFrame200Buttons)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_UICameraDragFrame200Buttons, BM_RaycastAllAndSendMessage200Buttons);

void BM_RaycastAllAndSendMessage200Buttons(benchmark::State& state)
{
    MonoMethod* method = Method("CastAndSend");
    RunManagedSteps(state, method, 1);
    if (method != nullptr && InvokeManagedSteps(method, 1) != 1.0f)
        state.SkipWithError("the ray did not hit the button");
}
BENCHMARK(BM_RaycastAllAndSendMessage200Buttons)->Unit(benchmark::kMicrosecond);

// The world camera of the mouse messages, made by the first benchmark that needs it.
bool WorldCamera()
{
    static const bool s_Made = InvokeManagedSteps(Method("AddWorldCamera"), 0) == 1.0f;
    return s_Made;
}

// The player loop's step of the scripts' mouse messages with the pointer
// resting on the button: three kinds of hit through the world camera (its
// GUI layer, a ray cast into the colliders, a 2D query), the UI camera's GUI
// layer, and the hover message. The baseline is the plain form from C#: the
// world camera's ray, the nearest hit and the hover message.
void BM_MouseEventsFrame200Buttons(benchmark::State& state)
{
    if (!WorldCamera())
    {
        state.SkipWithError("no world camera beneath the UI camera");
        return;
    }
    MonoMethod* hovers = Method("Hovers");
    GetInputManager().SetMousePosition(kTouchX, float(kScreenHeight) - kTouchViewY);
    SendMouseEventsToScripts(0, 1);
    const float before = InvokeManagedSteps(hovers, 0);
    for (auto _ : state)
        SendMouseEventsToScripts(0, 1);
    if (InvokeManagedSteps(hovers, 0) - before != float(state.iterations()))
        state.SkipWithError("a frame did not send the button exactly one hover message");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MouseEventsFrame200Buttons)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_MouseEventsFrame200Buttons, BM_RaycastAndHover200Buttons);

void BM_RaycastAndHover200Buttons(benchmark::State& state)
{
    if (!WorldCamera())
    {
        state.SkipWithError("no world camera beneath the UI camera");
        return;
    }
    MonoMethod* method = Method("CastOneAndHover");
    RunManagedSteps(state, method, 1);
    if (method != nullptr && InvokeManagedSteps(method, 1) != 1.0f)
        state.SkipWithError("the ray did not hit the button");
}
BENCHMARK(BM_RaycastAndHover200Buttons)->Unit(benchmark::kMicrosecond);

// The scene, the UI camera started, and the finger down on the button and
// dragged past the drag distance.
bool BuildScene()
{
    s_Image = StartUIKitBenchScene(NEXIL_BENCHMARK_ASSEMBLY, true);
    if (s_Image == nullptr)
        return false;
    SetGameTestWindowSize(kScreenWidth, kScreenHeight);
    TouchInputServices services;
    services.getScreenSize = &ScreenSize;
    // The touch layer's link to the bench window, for the program's run.
    static std::optional<TouchInputLink> s_Touches;
    s_Touches.emplace(services);
    InitTouches();
    s_GameView.width = float(kScreenWidth);
    s_GameView.height = float(kScreenHeight);
    s_Finger.view = &s_GameView;
    s_Finger.tapCount = 1;

    MonoMethod* setUp = Method("SetUp");
    MonoMethod* drags = Method("Drags");
    if (setUp == nullptr || drags == nullptr || Method("CastAndSend") == nullptr || Method("AddWorldCamera") == nullptr ||
        InvokeManagedSteps(setUp, 0) != 1.0f)
        return false;
    RunFrame();
    SendFinger(kTouchBegan, kPressX, kTouchViewY);
    RunFrame();
    SendFinger(kTouchMoved, kDragX, kTouchViewY);
    RunFrame();
    return InvokeManagedSteps(drags, 0) == 1.0f;
}
} // namespace

int main(int argc, char** argv)
{
    return RunManagedSceneBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, &InstallCoreBindings, &BuildScene);
}
