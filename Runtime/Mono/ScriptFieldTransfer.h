#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;
class ReferenceRemapTransfer;
class ScriptMethodCache;

// Transfers the serialized fields of a managed script instance through its
// class's cached command list (built for the one call when there is no cache record).
void TransferScriptInstance(BinaryReadTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record);
void TransferScriptInstance(BinaryWriteTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record);
void TransferScriptInstance(TypeTreeTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record);
void TransferScriptInstance(ReferenceRemapTransfer& transfer, MonoObject* instance, ScriptingClassPtr klass,
                            ScriptMethodCache* record);

