/*
 * Turns platform touch batches into a fixed table of slots for scripts, and drives a simulated
 * mouse from the same slots. Batches stamp the slots they change with the current input frame;
 * once per display tick UpdateTouchesForFrame settles the touches that got no event, advances the
 * frame and feeds the mouse. The active-touch readers accept the stamp of the frame just closed.
 * InitTouches has to run first, since it starts the frame count and empties the table.
 */
#include "Runtime/PlatformInput/TouchInput.h"

#include "Runtime/Player/InputManager.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cfloat>
#include <set>

namespace
{
constexpr int kSimulatedMouseButtonCount = 3;
// Buttons that send GUI events.
constexpr int kGUIMouseButtonCount = 2;
constexpr float kMouseMoveThresholdSquared = 1e-6f;
constexpr int kRegisterAdViewIgnore = 0;
constexpr int kRegisterAdViewMeasure = 1;

// Main thread only: touch batches and the display tick both arrive there.
TouchSlot s_Slots[kMaxTouchCount];
uint32_t s_InputFrame = 0;
const TouchInputServices& Services()
{
    return TouchInputLink::Current();
}
const TouchView* s_GameView = nullptr;
std::set<const TouchView*> s_MeasuredAdViews;
std::set<const TouchView*> s_IgnoredAdViews;

// The simulated mouse at the last tick; differences from it give the button changes and the
// pointer delta.
struct MouseSimulationState
{
    int previousFingersDown = 0;
    float previousPosition[2] = {};
    bool previousButtonDown[kGUIMouseButtonCount] = {};
};
MouseSimulationState s_Mouse;

bool IsFinished(int phase)
{
    return phase == kTouchEnded || phase == kTouchCancelled;
}

void ResetSlots()
{
    for (int i = 0; i < kMaxTouchCount; ++i)
    {
        TouchSlot& slot = s_Slots[i];
        // The finger id scripts see is the slot's index, so the id of a lifted finger is handed
        // out again with its slot.
        slot.record.fingerId = i;
        slot.platformTouch = nullptr;
        slot.lastFrame = 0;
        slot.record.phase = kTouchCancelled;
        slot.pendingPhase = 0;
    }
}

// Active: in use and updated in the input frame just closed.
bool IsActive(const TouchSlot& slot)
{
    // With s_InputFrame at 8, a slot stamped 7 is active; one stamped 8 was changed after the tick
    // and has to wait for the next.
    return slot.platformTouch != nullptr && slot.lastFrame == s_InputFrame - 1;
}

void ScreenSize(int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (Services().getScreenSize != nullptr)
        Services().getScreenSize(width, height);
}

// Returns the slot already following this touch, else binds the first free one. The platform may
// reuse an ended touch's storage for a new finger within the same frame, so the address alone is
// not enough: a slot with an end recorded or pending is skipped, and the new finger gets a slot of
// its own.
TouchSlot* FindSlot(const PlatformTouch* touch)
{
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.platformTouch != touch || IsFinished(slot.pendingPhase))
            continue;
        if (slot.lastFrame >= s_InputFrame && IsFinished(slot.record.phase))
            continue;
        return &slot;
    }
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.platformTouch == nullptr)
        {
            slot.platformTouch = touch;
            return &slot;
        }
    }
    return nullptr;
}

// Deltas are sums over one input frame, so the first update in a frame clears them; two moves of 3
// and 4 pixels in that frame then report 7.
void ResetForNewFrame(TouchSlot& slot, int phase)
{
    slot.record.deltaPosition[0] = 0.0f;
    slot.record.deltaPosition[1] = 0.0f;
    slot.record.deltaTime = 0.0f;
    slot.record.tapCount = 0;
    slot.record.phase = phase;
    slot.pendingPhase = 0;
}

void UpdatePhase(TouchSlot& slot, const PlatformTouch& touch)
{
    const int phase = touch.phase;
    if (phase == kTouchBegan)
    {
        // Makes the elapsed time of a new touch zero instead of reaching back to the slot's
        // previous finger.
        slot.lastTimestamp = float(touch.timestamp);
        ResetForNewFrame(slot, phase);
    }
    else if (slot.lastFrame < s_InputFrame)
        ResetForNewFrame(slot, phase);
    else
    {
        // The slot was already updated in this frame, so events fold into one phase: began then
        // moved stays began, stationary then moved becomes moved, moved then ended becomes ended.
        if (IsFinished(phase))
        {
            // Scripts see the began phase first; the end is applied at the next tick.
            if (slot.record.phase == kTouchBegan)
                slot.pendingPhase = phase;
            else
                slot.record.phase = phase;
        }
        if (phase == kTouchMoved && slot.record.phase == kTouchStationary)
            slot.record.phase = kTouchMoved;
    }
}

void UpdateSlotFromTouch(TouchSlot& slot, const PlatformTouch& touch)
{
    UpdatePhase(slot, touch);

    // The reference view supplies the origin and size for the conversion: the game view for a
    // touch on a measured ad view, otherwise the touch's own view.
    const bool measured = s_MeasuredAdViews.count(touch.view) != 0 && s_GameView != nullptr;
    const TouchView empty;
    const TouchView& reference = measured ? *s_GameView : (touch.view != nullptr ? *touch.view : empty);
    const float locationX = touch.x - reference.originX;
    const float locationY = touch.y - reference.originY;
    const float previousX = touch.previousX - reference.originX;
    const float previousY = touch.previousY - reference.originY;

    float screenX = 0.0f;
    float screenY = 0.0f;
    float previousScreenX = 0.0f;
    float previousScreenY = 0.0f;
    TouchPointToScreen(locationX, locationY, reference, &screenX, &screenY);
    TouchPointToScreen(previousX, previousY, reference, &previousScreenX, &previousScreenY);
    slot.record.position[0] = screenX;
    slot.record.position[1] = screenY;
    slot.record.rawPosition[0] = locationX;
    slot.record.rawPosition[1] = locationY;
    slot.record.deltaPosition[0] += screenX - previousScreenX;
    slot.record.deltaPosition[1] += screenY - previousScreenY;
    slot.record.tapCount = touch.tapCount;

    // Covers the time since the slot's last event, including ticks on which the finger rested.
    // After an event at 1.00 s, moves at 1.01 and 1.03 in one frame add up to 0.03.
    const float elapsed = float(touch.timestamp - double(slot.lastTimestamp));
    slot.record.deltaTime += std::max(0.0f, elapsed);
    slot.lastFrame = s_InputFrame;
    slot.record.deltaTime = std::max(0.0f, slot.record.deltaTime);
    slot.lastTimestamp = std::max(0.0f, float(touch.timestamp));
}

// The list of touches down decides: a slot whose touch is absent from it has missed its end and is
// cancelled, or it would stay down. Slots already finished or about to finish are left alone. A
// null list cancels every unfinished slot.
void CancelStaleTouches(const PlatformTouch* const* allTouches, size_t allCount)
{
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.platformTouch == nullptr || IsFinished(slot.record.phase) || IsFinished(slot.pendingPhase))
            continue;
        const PlatformTouch* const* end = allTouches + allCount;
        if (allTouches != nullptr && std::find(allTouches, end, slot.platformTouch) != end)
            continue;
        slot.record.phase = kTouchCancelled;
        ErrorString("Stale touch detected!");
    }
}

int LargestTapCountOfFirstActive(int count)
{
    // Starts at 1, so an event sent when no finger is down still counts as a single click.
    int largest = 1;
    int seen = 0;
    for (const TouchSlot& slot : s_Slots)
    {
        if (seen >= count)
            break;
        if (!IsActive(slot))
            continue;
        largest = std::max(largest, slot.record.tapCount);
        ++seen;
    }
    return largest;
}

TouchMouseEvent FillMouseEvent(const InputManager& input, int type, int button)
{
    int width = 0;
    int height = 0;
    ScreenSize(&width, &height);
    TouchMouseEvent event;
    event.type = type;
    event.button = button;
    event.position[0] = input.GetMousePosition()[0];
    // Mouse positions count up from the bottom, event positions down from the top: y 100 on a
    // screen 800 high becomes 700.
    event.position[1] = float(height) - input.GetMousePosition()[1];
    event.delta[0] = input.GetMouseDelta()[0];
    event.delta[1] = input.GetMouseDelta()[1];
    event.pressure = 1.0f;
    event.clickCount = LargestTapCountOfFirstActive(GetFingersDownCount());
    return event;
}

void PushMouseEvent(const TouchMouseEvent& event)
{
    if (Services().pushMouseEvent != nullptr)
        Services().pushMouseEvent(event);
}

void SendMouseButtonEvent(const InputManager& input, int button, bool down)
{
    PushMouseEvent(FillMouseEvent(input, down ? kTouchMouseDown : kTouchMouseUp, button));
    if (down)
        return;
    // A mouse up far away, so that no control keeps the pointer as hovering.
    TouchMouseEvent away;
    away.type = kTouchMouseUp;
    away.position[0] = FLT_MAX;
    away.position[1] = FLT_MAX;
    PushMouseEvent(away);
}

// The movement goes out before the button changes and uses the buttons of the last tick. When a
// finger lands away from the old pointer, the jump is thus a plain move and the press follows at
// the new place, instead of a drag across the screen.
void SendMouseMoveEvents(const InputManager& input, int fingersDown)
{
    const float* delta = input.GetMouseDelta();
    if (delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2] > kMouseMoveThresholdSquared)
    {
        int type = kTouchMouseMove;
        int button = 0;
        if (0 < fingersDown && s_Mouse.previousButtonDown[0])
            type = kTouchMouseDrag;
        if (1 < fingersDown && s_Mouse.previousButtonDown[1])
        {
            type = kTouchMouseDrag;
            button = 1;
        }
        PushMouseEvent(FillMouseEvent(input, type, button));
    }
    for (int button = 0; button < kGUIMouseButtonCount; ++button)
    {
        // Going from two fingers to one releases button 1 and leaves button 0 down.
        const bool down = button < fingersDown;
        if (down != s_Mouse.previousButtonDown[button])
        {
            SendMouseButtonEvent(input, button, down);
            s_Mouse.previousButtonDown[button] = down;
        }
    }
}

void SimulateMouseWithTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    const int fingersDown = GetFingersDownCount();
    if (input->GetSimulateMouseWithTouches())
    {
        for (int button = 0; button < kSimulatedMouseButtonCount; ++button)
        {
            // Buttons that no touch held at the last tick are left alone, so that those pressed by
            // other means stay down. Going from three fingers to one releases buttons 1 and 2.
            if (button < fingersDown)
                input->SetKeyState(kMouseButtonKey0 + button, true);
            else if (button < s_Mouse.previousFingersDown)
                input->SetKeyState(kMouseButtonKey0 + button, false);
        }
    }
    s_Mouse.previousFingersDown = fingersDown;

    float sumX = 0.0f;
    float sumY = 0.0f;
    int active = 0;
    for (const TouchSlot& slot : s_Slots)
    {
        if (!IsActive(slot))
            continue;
        sumX += slot.record.position[0];
        sumY += slot.record.position[1];
        ++active;
    }
    // The pointer is the mean of the active touches: fingers at x 100 and 300 put it at 200. A
    // finger that has just lifted is still active, so its release is sent from its last position.
    if (active > 0)
    {
        const float scale = 1.0f / float(active);
        const float x = sumX * scale;
        const float y = sumY * scale;
        input->SetMousePosition(x, y);
        input->SetMouseDelta(x - s_Mouse.previousPosition[0], y - s_Mouse.previousPosition[1], 0.0f);
        s_Mouse.previousPosition[0] = x;
        s_Mouse.previousPosition[1] = y;
    }
    SendMouseMoveEvents(*input, fingersDown);
}

void ClearAccelerometerQueue()
{
    if (Services().clearAccelerometerQueue != nullptr)
        Services().clearAccelerometerQueue();
}
} // namespace

void SetTouchGameView(const TouchView* view)
{
    s_GameView = view;
}

// Scales from view to screen size and turns y over: in a 100 by 200 view on a 1000 by 2000 screen,
// (25, 50) becomes (250, 1500).
void TouchPointToScreen(float x, float y, const TouchView& view, float* outX, float* outY)
{
    int width = 0;
    int height = 0;
    ScreenSize(&width, &height);
    // A view without a size maps every point to its origin rather than dividing by zero.
    *outX = view.width > 0.0f ? x / view.width * float(width) : 0.0f;
    *outY = view.height > 0.0f ? (1.0f - y / view.height) * float(height) : float(height);
}

void ProcessTouches(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                    size_t allCount)
{
    // Slots that finished in an earlier frame are freed here and not at the tick, which leaves
    // scripts a frame to see the end. It comes before the lookup so that new touches can take
    // these slots.
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.lastFrame < s_InputFrame && slot.platformTouch != nullptr && IsFinished(slot.record.phase))
            slot.platformTouch = nullptr;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const PlatformTouch* touch = touches[i];
        if (touch == nullptr || s_IgnoredAdViews.count(touch->view) != 0)
            continue;
        // With all 16 slots taken the touch is dropped until one frees.
        TouchSlot* slot = FindSlot(touch);
        if (slot != nullptr)
            UpdateSlotFromTouch(*slot, *touch);
    }
    CancelStaleTouches(allTouches, allCount);
}

void SendTouchesBegin(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                      size_t allCount)
{
    ProcessTouches(touches, count, allTouches, allCount);
}

void SendTouchesMoved(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                      size_t allCount)
{
    ProcessTouches(touches, count, allTouches, allCount);
}

void SendTouchesEnded(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                      size_t allCount)
{
    ProcessTouches(touches, count, allTouches, allCount);
}

void SendTouchesCancelled(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                          size_t allCount)
{
    ProcessTouches(touches, count, allTouches, allCount);
}

void InitTouches()
{
    // Starts at 1 so that the slots' lastFrame of 0 lies in the past.
    s_InputFrame = 1;
    ResetSlots();
    s_Mouse = MouseSimulationState();
    ClearAccelerometerQueue();
}

// A tap that begins and ends within frame 5 is shown as began after that tick. At the next tick
// its slot is still stamped 5, so the pending end becomes its phase and the stamp becomes 6.
void UpdateTouchesForFrame()
{
    const uint32_t frame = s_InputFrame;
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.lastFrame < frame && slot.platformTouch != nullptr && !IsFinished(slot.record.phase) &&
            IsFinished(slot.pendingPhase))
        {
            slot.record.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
            slot.record.deltaPosition[0] = 0.0f;
            slot.record.deltaPosition[1] = 0.0f;
            slot.lastFrame = frame;
        }
    }
    // Runs after the pending ends, which count as finished by now and are not overwritten. A
    // finger without an event is still down, and the new stamp keeps it active.
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.lastFrame < frame && slot.platformTouch != nullptr && !IsFinished(slot.record.phase))
        {
            slot.record.phase = kTouchStationary;
            slot.record.deltaPosition[0] = 0.0f;
            slot.record.deltaPosition[1] = 0.0f;
            slot.lastFrame = frame;
        }
    }
    // Closing the frame first lets the mouse step see its touches as active.
    s_InputFrame = frame + 1;
    SimulateMouseWithTouches();
    if (Services().pollGameControllers != nullptr)
        Services().pollGameControllers();
}

void ShutdownTouches()
{
    ResetSlots();
    ClearAccelerometerQueue();
    if (Services().endOrientationNotifications != nullptr)
        Services().endOrientationNotifications();
}

int GetActiveTouchCount()
{
    int count = 0;
    for (const TouchSlot& slot : s_Slots)
    {
        if (IsActive(slot))
            ++count;
    }
    return count;
}

// The index counts active touches in slot order, so a touch's index can change when a lower slot
// empties, while its fingerId stays. Without such a touch, out is left as it was.
bool GetActiveTouch(int index, ScriptTouch& out)
{
    int seen = 0;
    for (const TouchSlot& slot : s_Slots)
    {
        if (!IsActive(slot))
            continue;
        if (seen == index)
        {
            out = slot.record;
            return true;
        }
        ++seen;
    }
    return false;
}

// Ignores the frame stamp, so a touch counts as soon as its batch arrives, and one with a pending
// end counts until a tick applies it. Touches that have just ended are active but not counted
// here.
int GetFingersDownCount()
{
    int count = 0;
    for (const TouchSlot& slot : s_Slots)
    {
        if (slot.platformTouch != nullptr && !IsFinished(slot.record.phase))
            ++count;
    }
    return count;
}

void SetMultiTouchEnabled(bool enabled)
{
    if (Services().setMultipleTouchEnabled != nullptr)
        Services().setMultipleTouchEnabled(enabled);
}

void RegisterAdViewForTouches(const TouchView* view, int mode)
{
    // Removing first keeps a view in one set at most; an unknown mode leaves it in neither.
    UnregisterAdViewForTouches(view);
    if (mode == kRegisterAdViewMeasure)
        s_MeasuredAdViews.insert(view);
    else if (mode == kRegisterAdViewIgnore)
        s_IgnoredAdViews.insert(view);
}

void UnregisterAdViewForTouches(const TouchView* view)
{
    s_MeasuredAdViews.erase(view);
    s_IgnoredAdViews.erase(view);
}

// The index must lie between 0 and kMaxTouchCount - 1; the slot is returned whether or not it is
// in use.
const TouchSlot& GetTouchSlot(int index)
{
    return s_Slots[index];
}

uint32_t GetTouchInputFrame()
{
    return s_InputFrame;
}
