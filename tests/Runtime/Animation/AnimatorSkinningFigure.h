#pragma once

// The animated side of the skinning pixel test, apart from the drawing side
// (whose headers and the scripting ones cannot share a translation unit):
// a figure whose Animator plays a two-state controller over one clip that
// moves its "Hips", half-way through the clip to (lift, 0, lift).
class Transform;

void RegisterSwayingFigureClasses();
void StartSwayingFigureServices();
void StopSwayingFigureServices();
// The figure's hips; the animator is in the manager's frame list.
Transform* MakeSwayingFigure(float clipSeconds, float lift);
// The same clip on a generic avatar over the humanoid figure's skeleton, whose bones are skeleton
// nodes only (no transform hierarchy): the figure's root, and the hips
// node's identifier (a mesh's bone name hash).
Transform* MakeOptimizedSwayingFigure(float clipSeconds, float lift, unsigned& hipsID);
// Frames of dt seconds through both passes of every listed animator.
void StepAnimators(int frames, float dt);
