#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstddef>
#include <cstdint>

// The player's touches: a fixed table of 16 slots fed by the game view's touch
// batches and closed once per display tick, and the mouse simulated from them.
// Everything runs on the main thread (touch batches and the display tick both
// arrive there), so the table has no lock.

constexpr int kMaxTouchCount = 16;

// Touch phases, as the platform delivers them.
enum TouchPhase : int
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCancelled = 4,
};

// A view that touches arrive in: its frame in window points (origin top-left).
struct TouchView
{
    float originX = 0.0f;
    float originY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// One platform touch as the shell keeps it for as long as the finger is down;
// its address is its identity. Locations are window points, origin top-left.
struct PlatformTouch
{
    const TouchView* view = nullptr;
    int phase = kTouchBegan;
    float x = 0.0f;
    float y = 0.0f;
    float previousX = 0.0f;
    float previousY = 0.0f;
    // Seconds since boot.
    double timestamp = 0.0;
    int tapCount = 0;
};

// The touch record scripts receive (NexilEngine.Touch), 40 bytes.
struct ScriptTouch
{
    int32_t fingerId;
    float position[2];
    float rawPosition[2];
    float deltaPosition[2];
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
};
static_assert(sizeof(ScriptTouch) == 40, "scripts read the touch record by its layout");

// One tracked touch. The record comes first: its bytes are what scripts get.
struct TouchSlot
{
    // fingerId is the slot index; position in screen pixels, origin bottom-left;
    // rawPosition in reference-view points, origin top-left; deltaPosition over
    // this input frame; deltaTime accumulated between processed events.
    ScriptTouch record;
    // Null means the slot is free.
    const PlatformTouch* platformTouch;
    // The input frame of the slot's last update.
    uint32_t lastFrame;
    float lastTimestamp;
    // 0, or an end phase parked while the slot still shows began.
    int32_t pendingPhase;
};

// A mouse event for the GUI's event queue, built from the simulated mouse.
enum TouchMouseEventType : int
{
    kTouchMouseDown = 0,
    kTouchMouseUp = 1,
    kTouchMouseMove = 2,
    kTouchMouseDrag = 3,
};

struct TouchMouseEvent
{
    int type = 0;
    int button = 0;
    // Screen pixels, origin top-left.
    float position[2] = {};
    float delta[2] = {};
    float pressure = 0.0f;
    int clickCount = 0;
};

// What the touch layer needs of its neighbours; empty entries are skipped.
struct TouchInputServices
{
    // The screen manager's current size in pixels.
    void (*getScreenSize)(int* width, int* height) = nullptr;
    // The GUI's input event queue.
    void (*pushMouseEvent)(const TouchMouseEvent& event) = nullptr;
    void (*clearAccelerometerQueue)() = nullptr;
    void (*pollGameControllers)() = nullptr;
    // Ends the device's orientation notifications when it generates them.
    void (*endOrientationNotifications)() = nullptr;
    // The game view's multiple-touch flag.
    void (*setMultipleTouchEnabled)(bool enabled) = nullptr;
};
// The touch layer's link to them (ServiceLink.h), made by the player's
// modules at start-up; tests make their own.
using TouchInputLink = ServiceLink<TouchInputServices>;

// The game view: touches on "measure" ad views are reported in its coordinates.
void SetTouchGameView(const TouchView* view);

// Shell entry points: each batch of the game view's touch handlers with all touches of its event.
void SendTouchesBegin(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                      size_t allCount);
void SendTouchesMoved(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                      size_t allCount);
void SendTouchesEnded(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                      size_t allCount);
void SendTouchesCancelled(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                          size_t allCount);
void ProcessTouches(const PlatformTouch* const* touches, size_t count, const PlatformTouch* const* allTouches,
                    size_t allCount);

// Input frame 1 and every slot free with phase cancelled; then the accelerometer queue is cleared.
void InitTouches();
// Once per display tick while the player runs: parked ends, stationary
// touches, the next input frame, the simulated mouse, the game controllers.
void UpdateTouchesForFrame();
// Every slot free again (the input frame stays), the accelerometer queue
// cleared, the orientation notifications ended.
void ShutdownTouches();

// Slots in use that were updated in the frame just closed.
int GetActiveTouchCount();
// The index-th such slot's record; false (record untouched) when there is none.
bool GetActiveTouch(int index, ScriptTouch& out);
// Slots in use whose phase is not ended or cancelled.
int GetFingersDownCount();
void SetMultiTouchEnabled(bool enabled);

// Ad views: mode 1 measures the view's touches against the game view, mode 0
// drops them; any other mode only removes the view from both sets.
void RegisterAdViewForTouches(const TouchView* view, int mode);
void UnregisterAdViewForTouches(const TouchView* view);

// Screen pixels (origin bottom-left) of a point in a view (origin top-left).
void TouchPointToScreen(float x, float y, const TouchView& view, float* outX, float* outY);

// The slot table and input frame as they stand, for tests and diagnostics.
const TouchSlot& GetTouchSlot(int index);
uint32_t GetTouchInputFrame();
