#pragma once

#include "Runtime/Player/InputAxis.h"
#include "Runtime/objects/DynamicBitset.h"
#include "Runtime/objects/GameManager.h"

#include <string>
#include <vector>

// The frame's logical input: the named axes, three key-state bit sets indexed
// by key code, the simulated mouse, the joystick axis table, the scripts' text
// fields and the quit request. Fed by the touch and game-controller layers
// before the player loop; the loop updates the axes and clears the per-frame
// state at the end of the frame. Main thread only.
class InputManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Row 0 is the combination of all joysticks; rows 1 to 11 the joysticks.
    static constexpr int kJoystickRowCount = 12;
    static constexpr int kJoystickAxisCount = 20;

    InputManager(MemoryLabel label, ObjectCreationMode mode);
    ~InputManager() override;

    void Reset() override;
    void CheckConsistency() override;

    // Held: down now, or went down this frame (a press and release within one frame still reads as held).
    bool GetKey(int keyCode) const;
    bool GetKeyDown(int keyCode) const;
    bool GetKeyUp(int keyCode) const;
    bool GetMouseButton(int button) const { return GetKey(kMouseButtonKey0 + button); }
    // Codes outside 1..569 are ignored.
    void SetKeyState(int keyCode, bool down);

    // The value of largest magnitude among the axes of that name (the first wins a tie); 0 for none.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool HasAxis(const std::string& name) const;

    // Outside 0..11 x 0..19 a store is ignored and a read gives 0.
    void SetJoystickPosition(int joystick, int axis, float value);
    float GetJoystickPosition(int joystick, int axis) const;

    // Once per frame while the game plays: joystick row 0, then every axis.
    void ProcessInput();
    // End of every frame: the per-frame key sets, the mouse delta and the typed text.
    void NextFrame();
    // Every axis, key set, joystick value and the mouse delta back to 0.
    void ResetInput();
    // The fifteen default axes, appended.
    void MakeDefaultAxes();

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    const DynamicBitset& GetCurrentKeyState() const { return m_CurrentKeyState; }
    const DynamicBitset& GetKeyDownThisFrame() const { return m_KeyDownThisFrame; }
    const DynamicBitset& GetKeyUpThisFrame() const { return m_KeyUpThisFrame; }

    // x, y and scroll.
    const float* GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(float x, float y, float scroll)
    {
        m_MouseDelta[0] = x;
        m_MouseDelta[1] = y;
        m_MouseDelta[2] = scroll;
    }
    // Screen pixels, origin bottom-left.
    const float* GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(float x, float y)
    {
        m_MousePosition[0] = x;
        m_MousePosition[1] = y;
    }

    const std::string& GetInputString() const { return m_InputString; }
    // Text typed this frame, in the order typed; cleared by NextFrame.
    void AddInputString(const std::string& text) { m_InputString += text; }
    std::string& GetCompositionString() { return m_CompositionString; }
    const float* GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(float x, float y)
    {
        m_CompositionCursorPos[0] = x;
        m_CompositionCursorPos[1] = y;
    }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool on) { m_TextFieldInput = on; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetShouldQuit() const { return m_QuitRequested; }
    void QuitApplication() { m_QuitRequested = true; }
    void CancelQuitApplication() { m_QuitRequested = false; }
    bool GetSimulateMouseWithTouches() const { return m_MouseFromTouches; }
    void SetSimulateMouseWithTouches(bool on) { m_MouseFromTouches = on; }

    static void ClassRegistrationStub();

private:
    static bool IsValidKey(int keyCode) { return keyCode > kNoKey && keyCode < kKeyCodeCount; }
    void CombineJoysticks();

    std::vector<InputAxis> m_Axes;
    DynamicBitset m_CurrentKeyState;
    DynamicBitset m_KeyDownThisFrame;
    DynamicBitset m_KeyUpThisFrame;
    float m_MouseDelta[3] = {};
    float m_MousePosition[2] = {};
    float m_JoystickAxes[kJoystickRowCount][kJoystickAxisCount] = {};
    // A position was set since the first row last combined the others: the
    // combination runs only then, since most frames move no joystick and it
    // was a third of an empty frame.
    bool m_JoysticksMoved = true;
    std::string m_InputString;
    std::string m_CompositionString;
    float m_CompositionCursorPos[2] = {};
    bool m_TextFieldInput = false;
    int m_IMECompositionMode = 0;
    bool m_QuitRequested = false;
    bool m_MouseFromTouches = true;
};

// The manager of slot 1; null when there is none.
InputManager* GetInputManagerPtr();
// The manager of slot 1; it must exist.
InputManager& GetInputManager();

constexpr int kInputAxesMetaFlags = 0x800;

template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Axes, "m_Axes", kInputAxesMetaFlags);
}

// The shell's entry points into the input manager; they do nothing without one.
extern "C"
{
    void ShellSetKeyState(int keyCode, bool down);
    void ShellSetJoystickPosition(int joystick, int axis, float value);
    int ShellStringToKey(const char* name);
}
