#pragma once

namespace Prismal
{
// No limit on the shader level of detail.
constexpr int kNoShaderLODLimit = 0x7FFFFFFF;

// The shader language's process-wide set-up: the global shader level of detail
// (no limit), the global property sheet and the six default texture
// environments. The engine's start-up and the creation of a shader call it;
// calls after the first do nothing until CleanupPrismal.
void InitPrismal();
// Releases the global sheet and the default environments, frees the parser's
// tables (property names, tags, keywords), empties the current shader name and
// the parser's state stack.
void CleanupPrismal();

// The global shader level of detail: subshaders above it are not used.
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);
}
