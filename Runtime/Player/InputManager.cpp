/*
 * Keeps the state of keys, joysticks and mouse and turns it into named axis values. The shell
 * functions write key and joystick state as it arrives, ProcessInput then updates the axes from
 * it, and NextFrame drops what belongs to one frame only. NextFrame therefore has to come after
 * ProcessInput and after the frame's readers, or short key presses and mouse movement would be
 * lost. Several axes may share a name, and the lookups by name choose among them.
 */
#include "Runtime/Player/InputManager.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
// A row of the default axis table, with its buttons given by name. There is no joystick number, so
// the axes built from it keep joyNum 0, the combination of all joysticks.
struct DefaultAxis
{
    const char* name;
    int type;
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    int axis;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    bool invert;
};

// At this rate a frame of 1 ms or longer covers the whole way between 0 and 1, so these axes act
// as on/off buttons.
constexpr float kButtonSpeed = 1000.0f;
constexpr float kDefaultDead = 0.001f;
constexpr float kJoystickDead = 0.19f;

// Horizontal, Vertical, Fire1 to Fire3 and Jump appear twice, once for keyboard or mouse and once
// for joysticks; GetAxis picks the stronger of the two.
constexpr DefaultAxis kDefaultAxes[] = {
    {"Horizontal", kKeyOrMouseButtonAxis, "right", "left", "d", "a", 0, 3.0f, kDefaultDead, 3.0f, true, false},
    {"Vertical", kKeyOrMouseButtonAxis, "up", "down", "w", "s", 0, 3.0f, kDefaultDead, 3.0f, true, false},
    {"Fire1", kKeyOrMouseButtonAxis, "left ctrl", "", "mouse 0", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed, false,
     false},
    {"Fire2", kKeyOrMouseButtonAxis, "left alt", "", "mouse 1", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed, false,
     false},
    {"Fire3", kKeyOrMouseButtonAxis, "left cmd", "", "mouse 2", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed, false,
     false},
    {"Jump", kKeyOrMouseButtonAxis, "space", "", "", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed, false, false},
    {"Mouse X", kMouseMovementAxis, "", "", "", "", 0, 0.0f, 0.0f, 0.1f, false, false},
    {"Mouse Y", kMouseMovementAxis, "", "", "", "", 1, 0.0f, 0.0f, 0.1f, false, false},
    {"Mouse ScrollWheel", kMouseMovementAxis, "", "", "", "", 2, 0.0f, 0.0f, 0.1f, false, false},
    {"Horizontal", kJoystickAxis, "", "", "", "", 0, 0.0f, kJoystickDead, 1.0f, false, false},
    {"Vertical", kJoystickAxis, "", "", "", "", 1, 0.0f, kJoystickDead, 1.0f, false, true},
    {"Fire1", kKeyOrMouseButtonAxis, "joystick button 0", "", "", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed,
     false, false},
    {"Fire2", kKeyOrMouseButtonAxis, "joystick button 1", "", "", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed,
     false, false},
    {"Fire3", kKeyOrMouseButtonAxis, "joystick button 2", "", "", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed,
     false, false},
    {"Jump", kKeyOrMouseButtonAxis, "joystick button 3", "", "", "", 0, kButtonSpeed, kDefaultDead, kButtonSpeed, false,
     false},
};

// Does no range check of its own; SetKeyState validates the code before calling.
void SetBit(DynamicBitset& set, int index, bool on)
{
    BitsetReference{&set, size_t(index)}.Assign(on ? 1 : 0);
}

// Zeroes the words but keeps the size, so key codes can still be tested afterwards.
void ClearBits(DynamicBitset& set)
{
    for (size_t i = 0; i < set.wordCount; ++i)
        set.words[i] = 0;
}
} // namespace

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Key codes are used directly as bit positions, so the sets get their full size before input
    // arrives.
    m_CurrentKeyState.Resize(kKeyCodeCount, 0);
    m_KeyDownThisFrame.Resize(kKeyCodeCount, 0);
    m_KeyUpThisFrame.Resize(kKeyCodeCount, 0);
    MakeDefaultAxes();
}

InputManager::~InputManager() = default;

InputManager* GetInputManagerPtr()
{
    // Null while there is no manager, which the shell functions below rely on.
    return static_cast<InputManager*>(GetManagerFromSlotIfExists(ManagerContext::kInputManager));
}

InputManager& GetInputManager()
{
    return *static_cast<InputManager*>(GetManagerFromSlot(ManagerContext::kInputManager));
}

void InputManager::Reset()
{
    Super::Reset();
    // MakeDefaultAxes appends, so without this the default axes would be doubled.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    // Also forgets live input: a key held at this moment reads as up until it is reported down
    // again.
    ResetInput();
}

void InputManager::MakeDefaultAxes()
{
    for (const DefaultAxis& row : kDefaultAxes)
    {
        InputAxis axis(row.name);
        axis.type = row.type;
        // A name StringToKey does not know silently becomes kNoKey, so a misspelt row leaves that
        // button unassigned.
        axis.positiveButton = StringToKey(row.positive);
        axis.negativeButton = StringToKey(row.negative);
        axis.altPositiveButton = StringToKey(row.altPositive);
        axis.altNegativeButton = StringToKey(row.altNegative);
        axis.axis = row.axis;
        axis.gravity = row.gravity;
        axis.dead = row.dead;
        axis.sensitivity = row.sensitivity;
        axis.snap = row.snap;
        axis.invert = row.invert;
        m_Axes.push_back(axis);
    }
}

bool InputManager::GetKey(int keyCode) const
{
    // The second test keeps a key that was pressed and released within one frame visible as held
    // for that frame.
    return IsValidKey(keyCode) && (m_CurrentKeyState.Test(size_t(keyCode)) || m_KeyDownThisFrame.Test(size_t(keyCode)));
}

bool InputManager::GetKeyDown(int keyCode) const
{
    return IsValidKey(keyCode) && m_KeyDownThisFrame.Test(size_t(keyCode));
}

bool InputManager::GetKeyUp(int keyCode) const
{
    return IsValidKey(keyCode) && m_KeyUpThisFrame.Test(size_t(keyCode));
}

void InputManager::SetKeyState(int keyCode, bool down)
{
    if (!IsValidKey(keyCode))
        return;
    const bool held = m_CurrentKeyState.Test(size_t(keyCode));
    // Only a change sets a flag, so repeated down reports of a held key count as one press. A
    // press and release in the same frame leave both the down and the up flag set.
    if (down && !held)
        SetBit(m_KeyDownThisFrame, keyCode, true);
    if (!down && held)
        SetBit(m_KeyUpThisFrame, keyCode, true);
    SetBit(m_CurrentKeyState, keyCode, down);
}

float InputManager::GetAxis(const std::string& name) const
{
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        // The value farthest from 0 wins with its sign: 0.5 from the keys and -0.8 from a joystick
        // give -0.8. An unknown name gives 0, the same as an axis at rest; HasAxis tells them
        // apart.
        if (axis.m_Name == name && std::fabs(axis.value) > std::fabs(best))
            best = axis.value;
    }
    return best;
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        // Compares the raw values, so the axis chosen here can differ from the one GetAxis picks.
        if (axis.m_Name == name && std::fabs(axis.rawValue) > std::fabs(best))
            best = axis.rawValue;
    }
    return best;
}

bool InputManager::HasAxis(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name == name)
            return true;
    }
    return false;
}

void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    if (joystick < 0 || joystick >= kJoystickRowCount || axis < 0 || axis >= kJoystickAxisCount)
        return;
    m_JoystickAxes[joystick][axis] = value;
    // Combining waits for ProcessInput, so many reports in a frame cost one pass; until then row 0
    // shows the old combination.
    m_JoysticksMoved = true;
}

float InputManager::GetJoystickPosition(int joystick, int axis) const
{
    if (joystick < 0 || joystick >= kJoystickRowCount || axis < 0 || axis >= kJoystickAxisCount)
        return 0.0f;
    return m_JoystickAxes[joystick][axis];
}

// Row 0 reads every joystick at once: per axis the position farthest from
// the centre among the joysticks, the first of equals. A position written
// into row 0 itself counts as a move, so the next frame replaces it.
void InputManager::CombineJoysticks()
{
    float* combined = m_JoystickAxes[0];
    for (int j = 0; j < kJoystickAxisCount; ++j)
    {
        float farthest = 0.0f;
        for (int row = 1; row < kJoystickRowCount; ++row)
        {
            const float position = m_JoystickAxes[row][j];
            // The sign survives: positions -0.7 and 0.4 combine to -0.7.
            if (std::fabs(position) > std::fabs(farthest))
                farthest = position;
        }
        combined[j] = farthest;
    }
    m_JoysticksMoved = false;
}

void InputManager::ProcessInput()
{
    // Must precede the axis updates, since axes with joyNum 0 read row 0.
    if (m_JoysticksMoved)
        CombineJoysticks();

    const TimeManager* time = GetTimeManagerPtr();
    // With no time manager, dt is 0 and key axes cannot ramp; joystick and mouse axes do not use
    // it.
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, dt);
}

void InputManager::NextFrame()
{
    // Held keys and joystick positions are left alone: they last until the shell reports a change.
    ClearBits(m_KeyDownThisFrame);
    ClearBits(m_KeyUpThisFrame);
    SetMouseDelta(0.0f, 0.0f, 0.0f);
    m_InputString.clear();
}

void InputManager::ResetInput()
{
    for (InputAxis& axis : m_Axes)
    {
        // Key axes continue from their old value, so it has to be cleared along with the keys.
        axis.value = 0.0f;
        axis.rawValue = 0.0f;
    }
    // A key released after this no longer counts as held, so SetKeyState reports no key-up for it.
    ClearBits(m_CurrentKeyState);
    ClearBits(m_KeyDownThisFrame);
    ClearBits(m_KeyUpThisFrame);
    // Row 0 is cleared too, so the combined position agrees with the others at once.
    for (auto& row : m_JoystickAxes)
    {
        for (float& value : row)
            value = 0.0f;
    }
    SetMouseDelta(0.0f, 0.0f, 0.0f);
}

void InputManager::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &InputManager::RegisterClass, nullptr, nullptr, nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(InputManager)

extern "C"
{
    void ShellSetKeyState(int keyCode, bool down)
    {
        // Key reports that arrive while there is no manager are dropped.
        if (InputManager* input = GetInputManagerPtr())
            input->SetKeyState(keyCode, down);
    }

    void ShellSetJoystickPosition(int joystick, int axis, float value)
    {
        if (InputManager* input = GetInputManagerPtr())
            input->SetJoystickPosition(joystick, axis, value);
    }

    int ShellStringToKey(const char* name)
    {
        // Null is caught here because a std::string must not be built from a null pointer.
        return name != nullptr ? StringToKey(name) : kNoKey;
    }
}
