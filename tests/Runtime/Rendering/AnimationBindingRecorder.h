#pragma once

#include <vector>

// Records what classes register with the animation binding cache's seam
// while installed. Kept apart from the scene headers, whose scripting class
// pointer the script headers declare differently.
struct AnimationBindingRegistration
{
    int classID, type;
    bool present;
    bool operator==(const AnimationBindingRegistration&) const = default;
};
void InstallAnimationBindingRecorder(std::vector<AnimationBindingRegistration>* log);
// Puts the seam back as it was before the install.
void RemoveAnimationBindingRecorder();
