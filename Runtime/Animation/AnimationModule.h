#pragma once

// Enters the animation classes of the game's class list: the clip and its
// base, with the clip's start-up (its older stored field names). Before
// Object::RegisterAllClasses.
void RegisterAnimationClasses();
