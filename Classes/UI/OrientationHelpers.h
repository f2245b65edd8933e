#pragma once

#include "Classes/Platform/AffineTransform.h"

class View;
class ViewController;

// Engine screen orientations: the interface orientations' numbers, plus 5 for
// automatic rotation in requests.
enum EngineOrientation : int
{
    kEngineOrientationPortrait = 1,
    kEngineOrientationPortraitUpsideDown = 2,
    kEngineOrientationLandscapeRight = 3,
    kEngineOrientationLandscapeLeft = 4,
    kEngineOrientationAutoRotation = 5,
};

// Both keep the number; anything outside 1..4 becomes 1.
int ConvertToIosOrientation(int engineOrientation);
// The mask is 1 << (orientation - 1): 1, 2, 4 or 8 (1 for out-of-range input).
int ConvertToEngineOrientation(int interfaceOrientation, int* mask = nullptr);

// 2: a half turn, 3: a quarter turn by pi/2, 4: by -pi/2, anything else: identity.
AffineTransform TransformForOrientation(int orientation);
// The inverse of from's transform, followed by to's.
AffineTransform TransformBetweenOrientations(int from, int to);

// Turns the view from the controller's interface orientation to the target
// and swaps its bounds' sides for a quarter turn.
void OrientView(const ViewController& controller, View& view, int targetOrientation);
