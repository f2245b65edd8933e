/*
 * Answers questions about managed classes, methods, fields and attributes by asking Mono's
 * metadata API on each call, keeping no state of its own. Names come back as pointers into the
 * runtime's own data, so callers must not free them. The queries that yield method handles pass
 * the raw methods through the caller's method cache. The attribute queries share one helper, which
 * also releases what the lookup returned.
 */
#include "Runtime/Mono/ScriptingClassQueries.h"

#include "Runtime/Mono/ScriptingMethodCache.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <mono/metadata/reflection.h>

#include <cstring>

const char* GetScriptingClassName(ScriptingClassPtr klass)
{
    return mono_class_get_name(klass);
}

const char* GetScriptingClassNamespace(ScriptingClassPtr klass)
{
    return mono_class_get_namespace(klass);
}

const char* GetScriptingClassAssemblyName(ScriptingClassPtr klass)
{
    const char* path = mono_image_get_filename(mono_class_get_image(klass));
    if (path == nullptr)
        return "";
    // Cuts the directories off: "/data/Managed/Game.dll" gives "Game.dll", and a name without a
    // slash is returned whole. The result points into the image's own string, so nothing is
    // allocated.
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

ScriptingClassPtr GetScriptingParentClass(ScriptingClassPtr klass, ScriptingTypeCache&)
{
    return mono_class_get_parent(klass);
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr other)
{
    if (klass == nullptr || other == nullptr)
        return false;
    if (klass == other)
        return true;
    return mono_class_is_subclass_of(klass, other, 1) != 0;
}

bool ScriptingClassIsEnum(ScriptingClassPtr klass)
{
    return mono_class_is_enum(klass) != 0;
}

const char* GetScriptingMethodName(ScriptingMethodPtr method)
{
    return mono_method_get_name(method);
}

int GetScriptingMethodParameterCount(ScriptingMethodPtr method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    // The -1 keeps an unreadable signature apart from a method that takes no parameters, which
    // gives 0.
    return signature == nullptr ? -1 : int(mono_signature_get_param_count(signature));
}

ScriptingClassPtr GetScriptingMethodReturnClass(ScriptingMethodPtr method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr)
        return nullptr;
    MonoType* returnType = mono_signature_get_return_type(signature);
    // Mono has a class for void as well, so without this test a void method would seem to return a
    // value of class System.Void.
    if (returnType == nullptr || mono_type_get_type(returnType) == MONO_TYPE_VOID)
        return nullptr;
    return mono_class_from_mono_type(returnType);
}

ScriptingClassPtr GetScriptingMethodParameterClass(ScriptingMethodPtr method, ScriptingTypeCache&, int index)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr || index < 0)
        return nullptr;
    // Mono hands out parameter types one by one through an iterator that must start as null. For
    // index 1 the first pass compares position 0 and goes on, and the second compares 1 and
    // returns; an index past the last parameter ends the loop and gives null.
    void* iterator = nullptr;
    int position = 0;
    while (MonoType* parameter = mono_signature_get_params(signature, &iterator))
    {
        if (position++ == index)
            return mono_class_from_mono_type(parameter);
    }
    return nullptr;
}

ScriptingMethodHandle* GetScriptingVirtualMethod(MonoObject* object, ScriptingMethodPtr method,
                                                 ScriptingMethodCache& methodCache)
{
    // The lookup goes by the object's actual class: for a base class method and an object of a
    // class that overrides it, the override is found.
    MonoMethod* actual = mono_object_get_virtual_method(object, method);
    return actual == nullptr ? nullptr : methodCache.GetMethod(actual);
}

void CollectScriptingMethods(ScriptingClassPtr klass, ScriptingMethodCache& methodCache,
                             std::vector<ScriptingMethodHandle*>& out)
{
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        // Methods for which the cache gives no handle are left out, so the list can be shorter
        // than the class's method list. Handles are appended, and what the caller already had in
        // the vector stays.
        if (ScriptingMethodHandle* handle = methodCache.GetMethod(method))
            out.push_back(handle);
    }
}

namespace
{
// Takes over the attribute info and frees it, so callers must not use it afterwards. Null means
// that there are no attributes to search.
bool AttributesHold(MonoCustomAttrInfo* attributes, ScriptingClassPtr attributeClass)
{
    if (attributes == nullptr)
        return false;
    const bool found = mono_custom_attrs_has_attr(attributes, attributeClass) != 0;
    mono_custom_attrs_free(attributes);
    return found;
}
} // namespace

bool ClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    if (klass == nullptr || attributeClass == nullptr)
        return false;
    return AttributesHold(mono_custom_attrs_from_class(klass), attributeClass);
}

bool FieldHasAttribute(ScriptingClassPtr klass, ScriptingFieldPtr field, ScriptingClassPtr attributeClass)
{
    if (klass == nullptr || field == nullptr || attributeClass == nullptr)
        return false;
    return AttributesHold(mono_custom_attrs_from_field(klass, field), attributeClass);
}

bool MethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass)
{
    if (method == nullptr || attributeClass == nullptr)
        return false;
    return AttributesHold(mono_custom_attrs_from_method(method), attributeClass);
}

bool IsGenericList(ScriptingClassPtr klass)
{
    // A constructed type such as List<int> keeps the name "List`1", so the element type does not
    // matter. The image test rules out a class of the same name from another assembly.
    return klass != nullptr && std::strcmp(mono_class_get_name(klass), "List`1") == 0 &&
           mono_class_get_image(klass) == mono_get_corlib();
}

// The runtime's List<T> has a constant before its instance fields, so the
// fields are found by name rather than by position.
ScriptingFieldPtr GetListSizeField(ScriptingClassPtr klass)
{
    return IsGenericList(klass) ? mono_class_get_field_from_name(klass, "_size") : nullptr;
}

ScriptingFieldPtr GetListItemsField(ScriptingClassPtr klass)
{
    return IsGenericList(klass) ? mono_class_get_field_from_name(klass, "_items") : nullptr;
}

ScriptingClassPtr GetScriptingFieldClass(ScriptingFieldPtr field)
{
    return mono_class_from_mono_type(mono_field_get_type(field));
}

void FormatUnsupportedEnumMessage(std::string& out, ScriptingFieldPtr field)
{
    ScriptingClassPtr fieldClass = GetScriptingFieldClass(field);
    // For a field "mode" of enum type "Mode" declared in "Player" the text ends in "'Mode' used
    // for field 'mode' in class 'Player'". The last name is the declaring class, which may be a
    // base of the class being examined.
    out = FormatString("Unsupported enum type '%s' used for field '%s' in class '%s'",
                       fieldClass != nullptr ? mono_class_get_name(fieldClass) : "", mono_field_get_name(field),
                       mono_class_get_name(mono_field_get_parent(field)));
}
