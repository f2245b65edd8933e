#pragma once

// Enters the state-machine animation's classes into the class list: the
// avatar, the abstract runtime controller, the animator controller (whose
// class set-up registers the older stored field names of the animation
// blobs and builds the humanoid name tables) and the Animator (whose set-up
// creates the animator manager and the animation interface). Before
// Object::RegisterAllClasses.
void RegisterAnimatorClasses();

// The stored asset classes alone (the avatar and the two controllers), for
// tools that read assets without running animators.
void RegisterAnimatorAssetClasses();
