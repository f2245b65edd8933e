#pragma once

// Enters the state-machine animation's asset classes into the class list:
// the avatar, the abstract runtime controller and the animator controller,
// whose class set-up registers the older stored field names of the
// animation blobs and builds the humanoid name tables. Before
// Object::RegisterAllClasses.
void RegisterAnimatorClasses();
