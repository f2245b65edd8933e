#pragma once

#include "Runtime/Mono/ScriptingMethodHandle.h"

#include <cstdint>
#include <string>
#include <vector>

class ScriptingMethodCache;
class ScriptingTypeCache;

// Classes, methods, fields and attributes as the runtime describes them.

const char* GetScriptingClassName(ScriptingClassPtr klass);
const char* GetScriptingClassNamespace(ScriptingClassPtr klass);
// The file name of the class's image.
const char* GetScriptingClassAssemblyName(ScriptingClassPtr klass);
ScriptingClassPtr GetScriptingParentClass(ScriptingClassPtr klass, ScriptingTypeCache& typeCache);
// The class is the other, derives from it or implements it (interfaces included).
bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other);
bool ScriptingClassIsEnum(ScriptingClassPtr klass);

const char* GetScriptingMethodName(ScriptingMethodPtr method);
// -1 when the signature cannot be read.
int GetScriptingMethodParameterCount(ScriptingMethodPtr method);
inline bool GetScriptingMethodIsInstance(const ScriptingMethodHandle& method)
{
    return method.isInstance;
}
// Null for none (void).
ScriptingClassPtr GetScriptingMethodReturnClass(ScriptingMethodPtr method);
// The class of parameter index (the first by default); null without it.
ScriptingClassPtr GetScriptingMethodParameterClass(ScriptingMethodPtr method, ScriptingTypeCache& typeCache,
                                                   int index = 0);
// The handle of the object's override of the method.
ScriptingMethodHandle* GetScriptingVirtualMethod(MonoObject* object, ScriptingMethodPtr method,
                                                 ScriptingMethodCache& methodCache);
// Handles of all methods declared by the class itself, in declaration order.
void CollectScriptingMethods(ScriptingClassPtr klass, ScriptingMethodCache& methodCache,
                             std::vector<ScriptingMethodHandle*>& out);

bool ClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
bool FieldHasAttribute(ScriptingClassPtr klass, ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
bool MethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);

// Named "List`1" and from the core library.
bool IsGenericList(ScriptingClassPtr klass);
// A generic list's element count field ("_size"); null for other classes.
ScriptingFieldPtr GetListSizeField(ScriptingClassPtr klass);
// A generic list's item array field ("_items"); null for other classes.
ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass);
// The low four bits of the field's attributes are 6 (public).
inline bool IsPublicFieldAccess(uint32_t fieldAttributes)
{
    return (fieldAttributes & 0xF) == 6;
}
ScriptingClassPtr GetScriptingFieldClass(ScriptingFieldPtr field);
// "Unsupported enum type '%s' used for field '%s' in class '%s'"; the caller logs it.
void FormatUnsupportedEnumMessage(std::string& out, ScriptingFieldPtr field);
