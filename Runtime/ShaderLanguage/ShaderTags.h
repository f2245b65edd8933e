#pragma once

#include <string>

namespace Prismal
{
// Tag names and tag values (LightMode, Queue, ForwardBase, true ...) share one
// process-wide registry of small integers, compared without regard to ASCII
// case; an entry keeps the spelling it was first registered with. IDs are 0, 1,
// 2 ... in order of first registration. Main thread only: nothing is locked.
int GetShaderTagID(const std::string& name);
// A copy of the first spelling; "<unknown tag>" when no entry has the ID.
std::string GetShaderTagName(int id);
// Empties the registry: the next tag registered gets ID 0 again.
void ClearShaderTags();
}
