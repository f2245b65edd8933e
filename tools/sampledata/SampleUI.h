#pragma once

#include "tools/sampledata/PlayerDataAuthoring.h"

#include <cstdint>
#include <map>
#include <vector>

class Object;
class Transform;

// The camera the game's windows are seen and touched through: orthographic,
// one unit a pixel of the 720 x 1280 screen the windows are laid out on (its
// height fills the screen), drawn after the sample view over it, seeing only
// the user interface's layer, with the UI toolkit's input on it, which sends
// the clicks, presses and drags of the touches and the mouse to the widgets
// under them.
namespace SampleUI
{
// The layer of every window and cell prefab the sample data stores.
constexpr int kLayer = 8;
// The layer of the models a window shows (a hero's in its detail); the
// camera draws it, its input leaves it to the widgets' layer.
constexpr int kModelLayer = 9;
constexpr float kDesignHeight = 1280.0f;
// The windows stand between the camera and the screen plane (z 0), nearer
// ones drawn over farther ones.
constexpr float kCameraZ = -1000.0f;
constexpr float kCameraNear = -10.0f;
constexpr float kCameraDepth = 10.0f;

// Appends the camera object (a child of parent) to `objects`, and the field
// values of its toolkit input to `fields`; false (with a message) when the
// toolkit's class is missing.
bool AddCamera(const char* tool, std::vector<Object*>& objects, Transform* parent,
               std::map<const Object*, ScriptFieldBytes>& fields);
} // namespace SampleUI
