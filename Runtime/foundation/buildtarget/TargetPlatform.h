#pragma once

// Whether data built for the target platform (by its platform number) stores
// offset pointers 8 bytes wide: true for 19, 20, 22, 24 and 25 only.
bool TargetUsesWidePointers(int targetPlatform);
