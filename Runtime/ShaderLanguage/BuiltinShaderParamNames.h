#pragma once

// The graphics device's vocabulary of built-in shader values: five tables of
// names with their slot index. Property names that appear in the vector, matrix
// and texture tables address the device's built-in value block directly; the
// per-draw matrices and the per-draw vector are filled by the device at every
// draw and are not property slots.
//
// The tables are built on first use (or by InitBuiltinShaderParamNames) and
// freed by CleanupBuiltinShaderParamNames; a lookup scans its table for an
// exactly equal name, and an alias answers the index of the name it stands for.
// Main thread only: the tables are not locked.

constexpr int kBuiltinInstanceMatrixParamCount = 15;
constexpr int kBuiltinInstanceVectorParamCount = 1;
constexpr int kBuiltinVectorParamCount = 118;
constexpr int kBuiltinMatrixParamCount = 15;
constexpr int kBuiltinTexEnvParamCount = 14;

void InitBuiltinShaderParamNames();
void CleanupBuiltinShaderParamNames();
// Whether the tables exist now (they are rebuilt by the next lookup).
bool AreBuiltinShaderParamNamesBuilt();

// Each answers whether the name is in its table; index receives the slot (may be null).
bool IsBuiltinInstanceMatrixParam(const char* name, int* index);
bool IsBuiltinInstanceVectorParam(const char* name, int* index);
bool IsBuiltinVectorParam(const char* name, int* index);
bool IsBuiltinMatrixParam(const char* name, int* index);
bool IsBuiltinTexEnvParam(const char* name, int* index);
// The slot of a built-in vector or matrix; -1 for a name not in the table.
int FindBuiltinVectorParam(const char* name);
int FindBuiltinMatrixParam(const char* name);

// The primary name of a slot; the index must lie inside its table.
const char* GetBuiltinInstanceMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);
