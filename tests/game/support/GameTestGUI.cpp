#include "tests/game/support/GameTestGUI.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/serialize/PersistentManager.h"
#include "tests/support/enginehost/EngineHost.h"

#include <GLES3/gl3.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{
// The largest side of a read-back repaint.
constexpr int kMaxTargetSide = 4096;
bool s_Started = false;
// Script behaviours reach the GUI through their table while it runs, as in the player.
std::optional<MonoBehaviourLink> s_GUILink;

// Errors left by earlier GL work are not this read's.
void DropGLErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

void TestGUI_Begin()
{
    if (s_Started)
        return;
    s_Started = true;
    // The player's built-in resources: the skin and the default font its styles measure with.
    GetPersistentManager().SetPathRemap(BuiltinResourceManager::kResourcePath, NEXIL_SAMPLE_BUILTIN_RESOURCES);
    RegisterBuiltinResources();
    InstallTextMeshGenerator();
    MonoBehaviourHooks behaviours = GetMonoBehaviourHooks();
    AddGUIScriptHooks(behaviours);
    s_GUILink.emplace(behaviours);
    InitGUIManager();
    GetInputEventQueue().Clear();
}

void TestGUI_End()
{
    if (!s_Started)
        return;
    s_Started = false;
    GetInputEventQueue().Clear();
    CleanupGUIManager();
    s_GUILink.reset();
    FlushTextMeshCache();
    ForgetGUIStyleTextMaterial();
    UninstallTextMeshGenerator();
    ForgetBuiltinGUISkins();
    GetBuiltinResourceManager().Clear();
}

// One frame: the events (types with their mouse positions) through the
// manager, each after its Layout pass, then a repaint.
void TestGUI_Frame(MonoArray* types, MonoArray* xs, MonoArray* ys)
{
    if (!s_Started)
        return;
    const int count = types != nullptr ? int(mono_array_length(types)) : 0;
    GetInputEventQueue().Clear();
    for (int i = 0; i < count; ++i)
    {
        InputEvent event;
        event.type = mono_array_get(types, int32_t, i);
        event.mousePosition = Vector2f(mono_array_get(xs, float, i), mono_array_get(ys, float, i));
        GetInputEventQueue().Push(event);
    }
    GetGUIManager().ProcessInputEvents();
    GetInputEventQueue().Clear();
    GetGUIManager().DispatchRepaint();
}

// A repaint into a colour target of its own, cleared to opaque black: RGBA
// bytes, the bottom row first; null without a device.
MonoArray* TestGUI_Render(int width, int height)
{
    if (!s_Started || !IsGfxDevice() || width <= 0 || height <= 0 || width > kMaxTargetSide ||
        height > kMaxTargetSide)
        return nullptr;
    auto* target = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
    target->SetWidth(width);
    target->SetHeight(height);
    target->AwakeAfterLoad(kDefaultAwakeFromLoad);
    RenderTexture::SetActive(target);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GetGUIManager().DispatchRepaint();
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4u);
    RenderTexture::SetActive(target);
    DropGLErrors();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const bool read = glGetError() == GL_NO_ERROR;
    RenderTexture::SetActive(nullptr);
    DropGLErrors();
    DeleteObjectImmediate(target);
    if (!read)
        return nullptr;
    MonoArray* bytes = CreateScriptingArray(mono_get_byte_class(), int(pixels.size()));
    std::copy(pixels.begin(), pixels.end(), mono_array_addr_with_size(bytes, 1, 0));
    return bytes;
}
// The player loop's step of the scripts' mouse messages, as the GUI module
// installs it; the player passes cameras with target textures over.
void TestGUI_SendMouseEvents(MonoBoolean guiUsedMouse)
{
    SendMouseEventsToScripts(guiUsedMouse != 0 ? 1 : 0, 1);
}
} // namespace

void RegisterGameTestGUIHooks()
{
    AddInternalCall("TestGUI::Begin", reinterpret_cast<const void*>(&TestGUI_Begin));
    AddInternalCall("TestGUI::End", reinterpret_cast<const void*>(&TestGUI_End));
    AddInternalCall("TestGUI::Frame", reinterpret_cast<const void*>(&TestGUI_Frame));
    AddInternalCall("TestGUI::Render", reinterpret_cast<const void*>(&TestGUI_Render));
    AddInternalCall("TestGUI::SendMouseEvents", reinterpret_cast<const void*>(&TestGUI_SendMouseEvents));
}
