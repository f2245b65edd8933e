#pragma once

// Registers the internal calls of the managed math value types (Quaternion
// and Matrix4x4) with the managed runtime. Call once, before any managed
// code runs.
void RegisterMathBindings();
