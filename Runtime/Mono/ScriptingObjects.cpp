/*
 * Wraps the Mono embedding calls for making objects, holding them by GC handle, invoking methods
 * and reading or writing fields. Creation and construction are separate steps: NewScriptingObject
 * only allocates, and CallDefaultConstructor then runs the constructor, which
 * GetOrCreateFieldObject chains for a field that is still null. Objects are created in the calling
 * thread's current domain, so that thread must be attached to the runtime first. Exceptions come
 * back through a caller's slot, except in the Logged form, which reports them itself.
 */
#include "Runtime/Mono/ScriptingObjects.h"

#include "Runtime/Mono/ScriptingArgumentBlock.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>

#include <cstring>

MonoObject* NewScriptingObject(ScriptingClassPtr klass)
{
    return mono_object_new(mono_domain_get(), klass);
}

MonoObject* NewScriptingObjectOrNull(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : NewScriptingObject(klass);
}

uint32_t NewScriptingGCHandle(MonoObject* object)
{
    // The 1 asks for a pinned handle, so the object keeps its address as well as staying alive
    // until the handle is freed.
    return object == nullptr ? 0 : mono_gchandle_new(object, 1);
}

void FreeScriptingGCHandle(uint32_t handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
}

MonoObject* GetScriptingGCHandleTarget(uint32_t handle)
{
    return handle == 0 ? nullptr : mono_gchandle_get_target(handle);
}

ScriptingClassPtr GetScriptingObjectClass(MonoObject* object)
{
    return mono_object_get_class(object);
}

MonoObject* GetScriptingTypeObject(ScriptingClassPtr klass)
{
    return reinterpret_cast<MonoObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
}

MonoObject* InvokeScriptingMethod(const ScriptingMethodHandle& method, MonoObject* object,
                                  ScriptingArgumentBlock* arguments, MonoException** exception)
{
    // Direct entries exist only for instance methods without parameters, so the argument block can
    // be ignored on this path.
    if (const ScriptingDirectEntry entry = DirectEntryOf(method))
    {
        MonoObject* result = entry(object, exception);
        // A method that returns nothing leaves a meaningless word as its result, which must not
        // reach the caller as an object pointer.
        return method.directEntryReturnsObject ? result : nullptr;
    }
    void** argumentPointers = arguments != nullptr ? arguments->GetArgumentPointers() : nullptr;
    return mono_runtime_invoke(method.method, object, argumentPointers, reinterpret_cast<MonoObject**>(exception));
}

void CallDefaultConstructor(MonoObject* object, MonoException** exception)
{
    *exception = nullptr;
    ScriptingClassPtr klass = mono_object_get_class(object);
    void* iterator = nullptr;
    // Mono lists just the methods the class itself declares, so a base class's constructor is not
    // found here.
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (std::strcmp(mono_method_get_name(method), ".ctor") != 0)
            continue;
        MonoMethodSignature* signature = mono_method_signature(method);
        if (signature == nullptr)
        {
            const std::string message = FormatString("Error looking up signature for method %s.%s",
                                                     mono_class_get_name(klass), mono_method_get_name(method));
            ErrorString(message.c_str());
            continue;
        }
        if (mono_signature_get_param_count(signature) != 0)
            continue;
        // Checked only once a constructor is found: a class without a parameterless one returns
        // quietly, with no error logged.
        if (!IsCurrentThreadAttachedToScripting())
        {
            LogThreadNotAttached();
            return;
        }
        mono_runtime_invoke(method, object, nullptr, reinterpret_cast<MonoObject**>(exception));
        return;
    }
}

void CallDefaultConstructorLogged(MonoObject* object)
{
    if (object == nullptr)
        return;
    MonoException* exception = nullptr;
    CallDefaultConstructor(object, &exception);
    if (exception != nullptr)
        LogScriptingException(reinterpret_cast<MonoObject*>(exception), 0, "");
}

MonoObject* GetOrCreateFieldObject(ScriptingFieldPtr field, MonoObject* instance, int store)
{
    MonoObject* value = nullptr;
    // Copies the field's bytes into one pointer-sized local, so the field must be of a reference
    // type.
    mono_field_get_value(instance, field, &value);
    if (value != nullptr)
        return value;
    ScriptingClassPtr fieldClass = mono_class_from_mono_type(mono_field_get_type(field));
    if (fieldClass == nullptr)
        return nullptr;
    value = NewScriptingObject(fieldClass);
    CallDefaultConstructorLogged(value);
    // With any other store value the field stays null, and the next call makes another object.
    if (store == 1)
        mono_field_set_value(instance, field, value);
    return value;
}

bool IsBoxedBooleanTrue(MonoObject* object)
{
    // The class must match exactly before unboxing, since the unboxed bytes are read as a
    // MonoBoolean.
    if (object == nullptr || mono_object_get_class(object) != mono_get_boolean_class())
        return false;
    return *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
}

void SetScriptingFieldByName(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}

// Subtracting the header turns a boxed offset into an unboxed one: with a 16-byte header, a field
// at offset 20 is written at byte 4 of value. The copy is raw, so size must fit the field.
void SetUnboxedFieldByName(ScriptingClassPtr klass, void* value, const char* name, const void* data, size_t size)
{
    // A value type's field offsets count the object header of its boxed form.
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        std::memcpy(static_cast<char*>(value) + mono_field_get_offset(field) - sizeof(MonoObject), data, size);
}
