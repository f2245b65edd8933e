#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>
#include <string>

class AwakeAfterLoadQueue;
class Object;

// Fills the five slots the start-up needs before graphics exist (player,
// input, build, graphics and quality settings) from the main data file, which
// the persistent store must have loaded. Returns an error text, empty on success.
std::string PreloadGlobalGameManagers(const char* path);
// Fills every global slot from the file, creating a missing manager from code,
// then re-checks the whole table. Returns an error text, empty on success.
std::string LoadGlobalGameManagers(const char* path);

// After a level's objects were loaded and registered: wakes and clears the
// queue's manager bucket, then points every slot at its loaded manager,
// creating the missing ones from code.
void InstallLevelGameManagers(AwakeAfterLoadQueue& queue);
// Instance IDs of the level managers in the table, in slot order.
void CollectLevelGameManagerIDs(dynamic_array<int32_t>& out);
// Destroys the level managers through the checked destruction; each destruction clears its slot.
void DestroyLevelGameManagers();
