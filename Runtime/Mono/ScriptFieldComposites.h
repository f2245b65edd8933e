#pragma once

#include "Runtime/Mono/TransferCommand.h"
#include "Runtime/serialize/SerializationTypes.h"

class BinaryReadTransfer;
class TypeTreeTransfer;

// The AnimationCurve, Gradient, RectOffset and GUIStyle kinds: each value
// crosses as its native value (the curve, the gradient, the offset or style
// record) in that value's own stored form, single or as array elements.
void AddCompositeReadHandlers(ScriptFieldHandlers& handlers);
void AddCompositeWriteHandlers(ScriptFieldHandlers& handlers);
// The node of one value of a composite kind, under the open node.
void AddCompositeTypeTreeNode(TypeTreeTransfer& tree, ScriptFieldKind kind, const char* name, int metaFlags);
bool IsCompositeKind(ScriptFieldKind kind);

// Shared with the read handlers of the other kinds.
// The stored count, or 0 (with the corrupted-data error) when count ×
// minimum element bytes does not fit in what is left of the object.
int ReadStoredCount(BinaryReadTransfer& transfer, UInt64 minimumBytesPerElement);
// A new array of count elements replaces the handle's unless the lengths already agree.
void FitScriptArray(const TransferCommand& command, ArrayHandle& handle, int count);
