#pragma once

// Enters the animation classes of the game's class list: the legacy Animation
// component (whose start-up makes the animation manager), the clip and its
// base, with the clip's start-up (its older stored field names); and stores
// the module's network state provider. Before Object::RegisterAllClasses.
void RegisterAnimationClasses();
// The module record: a class-registration callback that the core records but
// does not run, and the network state provider stored with
// SetIAnimationStateNetworkProvider.
void RegisterAnimationModule();
