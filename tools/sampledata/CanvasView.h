#pragma once

#include <cstdint>
#include <vector>

class Object;
class Transform;

// A camera that clears to a solid background and an overlay canvas over it:
// the canvas's rect transform covers the screen, a panel anchored to its
// lower-left corner shows one quad, and a canvas nested in it at half alpha,
// anchored to the upper-right corner, shows another. The panel is a mask: a
// quad of its child, shifted towards the upper right by half the panel, shows
// only where it lies over the panel. The quads draw with the canvas's shader
// over a white texture, so they show their vertex colours. The values are the
// scene's, so that tests can tell what its frame must show.
namespace CanvasView
{
constexpr uint8_t kBackground[3] = {30, 30, 60};
constexpr uint8_t kPanelColor[3] = {220, 60, 20};
constexpr uint8_t kNestedColor[3] = {0, 255, 0};
constexpr float kNestedAlpha = 0.5f;
// Pixels from the screen's lower-left corner to the panel's, and its size.
constexpr float kPanelOffset[2] = {8.0f, 8.0f};
constexpr float kPanelSize = 16.0f;
// Pixels from the screen's upper-right corner to the nested quad's, and its size.
constexpr float kNestedOffset[2] = {8.0f, 8.0f};
constexpr float kNestedSize = 16.0f;
constexpr uint8_t kMaskedColor[3] = {40, 80, 230};
// Pixels from the panel's lower-left corner to its masked child's; the child
// is as large as the panel.
constexpr float kMaskedShift = 8.0f;

// Appends the view's assets and game objects to `objects`; its game objects
// are children of `parent`, or roots for null. Runs in the authoring engine.
void Add(std::vector<Object*>& objects, Transform* parent);
} // namespace CanvasView
