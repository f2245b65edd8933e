#pragma once

// Connects the managed-object liveness walk to the unused-asset collection:
// what the static fields of the loaded script classes, the instances of the
// visited script behaviours and their running coroutines reach keeps its engine
// objects; an instance of a class registered for asset collection keeps what its
// serialized fields reference. Fills those entries of the loading table the
// application builds.
struct LoadingHooks;
void AddManagedAssetReach(LoadingHooks& hooks);
