#pragma once

// The texts every ConstantString shares instead of copying: "" (entry 0, the
// shared empty text) and "TextMesh". The table is built by a start-up record
// that runs before any other, and on first use by a ConstantString made before
// that (a static object); it is only read once built. Its texts are never freed
// while the process runs its start-up records, and they are 16-byte aligned, so
// bit 0 of their address is clear.

// The table's copy of text (exact comparison, in table order), or null.
const char* FindCommonString(const char* text);

// Entry 0.
const char* GetCommonEmptyString();

// The order of the table's start-up record: below every other record, so the
// table exists before the first initializer runs and is released after the
// last cleanup.
constexpr int kCommonStringTableInitializeOrder = -1000;
