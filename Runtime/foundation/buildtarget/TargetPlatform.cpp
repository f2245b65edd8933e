/*
 * Checks the platform number against a fixed list; unlisted numbers give false.
 */
#include "Runtime/foundation/buildtarget/TargetPlatform.h"

bool TargetUsesWidePointers(int targetPlatform)
{
    switch (targetPlatform)
    {
    case 19:
    case 20:
    case 22:
    case 24:
    case 25:
        return true;
    default:
        return false;
    }
}
