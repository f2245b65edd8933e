#pragma once

#include <cstdint>
#include <vector>

class Object;
class Transform;

// A camera whose GUI layer draws a GUI texture and a GUI text over its solid
// background. The GUI texture stands at kTexturePosition of the screen with
// scale 0, so its pixel inset alone gives its rectangle; its 4 x 4 texture is
// one colour, and its own colour is the default one, with which the texture
// shows as it is. The GUI text, in the built-in font, is centred on
// kTextPosition. The values are the scene's, so that tests can tell what its
// frame must show.
namespace GUIElementsView
{
// The camera's solid background, in bytes.
constexpr uint8_t kBackground[3] = {20, 40, 80};
constexpr uint8_t kTextureColor[3] = {200, 120, 40};
// Fractions of the screen, origin bottom-left.
constexpr float kTexturePosition[2] = {0.25f, 0.5f};
// Pixels about the position: x, y, width, height.
constexpr float kTextureInset[4] = {-8.0f, -8.0f, 16.0f, 16.0f};
constexpr float kTextPosition[2] = {0.75f, 0.5f};
constexpr const char* kText = "Hi";

// Appends the view's assets and game objects to `objects`; its game objects
// are children of `parent`, or roots for null. Runs in the authoring engine.
void Add(std::vector<Object*>& objects, Transform* parent);
} // namespace GUIElementsView
