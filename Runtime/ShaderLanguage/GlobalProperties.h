#pragma once

namespace Prismal
{
class PropertySheet;
class TexEnv;

// The one sheet of values set for every shader, and the six default texture
// environments (one per dimension 0-5) that lookups answer when nothing holds a
// texture. They live from CreateGlobalProperties to DestroyGlobalProperties
// (InitPrismal and CleanupPrismal). Main thread only.
void CreateGlobalProperties();
void DestroyGlobalProperties();
// Forgets every global value (textures included) when the sheet exists: the
// deletion of every object leaves no global naming a deleted texture. Holders
// of the old sheet keep it until they release it.
void ResetGlobalProperties();
// Null before CreateGlobalProperties.
PropertySheet* GetGlobalProperties();
// Made on first use when the globals do not exist yet; dimensions outside 0-5 answer the "any" one.
TexEnv& GetDefaultTexEnv(int dimension);
}
