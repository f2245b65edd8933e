#pragma once

#include "Runtime/foundation/math/AABB.h"

class GameObject;

// The box of what the game object shows, in its own local space (scale
// included): its first renderer's bounds while that renderer is visible on an
// active object, else its mesh filter's mesh's bounds. False, and a zero box,
// when it has neither. Colliders size themselves by it when they are reset.
bool CalculateLocalAABB(GameObject& gameObject, AABB& box);
