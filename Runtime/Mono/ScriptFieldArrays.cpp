/*
 * Lets script field transfer treat a managed array and a generic list alike, and converts between
 * instance IDs and managed references. MakeArrayAccessor decides which of the two a field is,
 * GetArray reads its array and count, GetArrayElementContext gives access to one element, and
 * WriteBack stores the result in the field. A list is handled through its inner item array and
 * size field. The accessor keeps a pointer to the transfer command, so the command must outlive
 * it.
 */
#include "Runtime/Mono/ScriptFieldArrays.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/PersistentStore.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

ScriptArrayAccessor MakeArrayAccessor(const TransferCommand& command, const ScriptTransferContext& context)
{
    ScriptArrayAccessor accessor;
    accessor.command = &command;
    accessor.owner = context;
    accessor.elementClass = command.klass;
    accessor.hasOwner = context.instance != nullptr;
    // For a plain array the accessor's list stays unset, which GetArray and WriteBack take as the
    // sign to use the field itself as the array.
    if (!accessor.hasOwner || !IsGenericList(command.fieldClass))
        return accessor;
    accessor.itemsField = GetListItemsField(command.fieldClass);
    accessor.sizeField = GetListSizeField(command.fieldClass);
    accessor.list = LoadScriptFieldReference(command, context);
    // A null list field gets a new, constructed list. It reaches the owner's field only when
    // WriteBack stores it.
    if (accessor.list == nullptr)
    {
        accessor.list = NewScriptingObject(command.fieldClass);
        CallDefaultConstructorLogged(accessor.list);
    }
    return accessor;
}

ArrayHandle GetArray(const ScriptArrayAccessor& accessor)
{
    ArrayHandle handle;
    if (!accessor.hasOwner)
        return handle;
    if (accessor.list != nullptr)
    {
        if (accessor.itemsField == nullptr || accessor.sizeField == nullptr)
            return handle;
        mono_field_get_value(accessor.list, accessor.itemsField, &handle.array);
        if (handle.array == nullptr)
            return handle;
        int32_t size = 0;
        mono_field_get_value(accessor.list, accessor.sizeField, &size);
        // The count never exceeds the item array's capacity.
        const int capacity = GetScriptingArrayLength(handle.array);
        // A size of 10 over a capacity of 4 gives 4, and -1 gives 0, so indexes below the count
        // stay inside the array.
        handle.count = size < 0 ? 0 : (size > capacity ? capacity : size);
        return handle;
    }
    handle.array = reinterpret_cast<MonoArray*>(LoadScriptFieldReference(*accessor.command, accessor.owner));
    if (handle.array != nullptr)
        handle.count = GetScriptingArrayLength(handle.array);
    return handle;
}

void WriteBack(const ScriptArrayAccessor& accessor, const ArrayHandle& handle)
{
    if (!accessor.hasOwner)
        return;
    if (accessor.list != nullptr)
    {
        if (accessor.itemsField == nullptr || accessor.sizeField == nullptr)
            return;
        // A reference is passed to mono_field_set_value as it is, while the integer size below is
        // passed by address.
        mono_field_set_value(accessor.list, accessor.itemsField, handle.array);
        int32_t count = handle.count < 0 ? 0 : handle.count;
        mono_field_set_value(accessor.list, accessor.sizeField, &count);
        // The field is stored even for an existing list, because the list may be one that
        // MakeArrayAccessor created.
        StoreScriptFieldReference(*accessor.command, accessor.owner, accessor.list);
        return;
    }
    StoreScriptFieldReference(*accessor.command, accessor.owner, reinterpret_cast<MonoObject*>(handle.array));
}

// The index must lie within the array. Value types are edited in place inside the array; classes
// are reached through the object the slot refers to.
ScriptTransferContext GetArrayElementContext(const ArrayHandle& handle, ScriptingClassPtr elementClass, int index)
{
    ScriptTransferContext element;
    if (mono_class_is_valuetype(elementClass))
    {
        // The stride between elements: with 12-byte elements, index 2 starts 24 bytes into the
        // data.
        const int size = mono_class_array_element_size(elementClass);
        // The pointer leads to the raw value with no object header before it, so the context must
        // not be treated as boxed.
        element.boxed = false;
        element.instance = static_cast<char*>(GetScriptingArrayElementPtr(handle.array, index, size));
        element.valueClass = elementClass;
        return element;
    }
    MonoObject* object = GetScriptingArrayObject(handle.array, index);
    if (object == nullptr)
    {
        object = NewScriptingObject(elementClass);
        CallDefaultConstructorLogged(object);
        // Stored in the array so that the element belongs to it and stays reachable for the
        // collector.
        SetScriptingArrayElementPtr(handle.array, index, object);
    }
    element.instance = reinterpret_cast<char*>(object);
    return element;
}

// Looks among the loaded objects first and asks the persistent store only for positive IDs; a
// negative ID that is not loaded resolves to null. The threaded flag selects the locked lookup and
// the store's threaded read.
MonoObject* ResolveScriptReference(int32_t instanceID, ScriptingClassPtr expectedClass, bool threaded)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = nullptr;
    if (threaded)
    {
        // Takes the object registry lock around the lookup only; loading runs without it.
        object = Object::FindLoadedObjectLocked(instanceID);
        if (object == nullptr && instanceID > 0)
        {
            IPersistentStore* store = GetPersistentStore();
            object = store != nullptr ? store->ReadObjectThreaded(instanceID) : nullptr;
        }
    }
    else
    {
        object = Object::FindLoadedObject(instanceID);
        if (object == nullptr && instanceID > 0)
        {
            IPersistentStore* store = GetPersistentStore();
            object = store != nullptr ? store->LoadObject(instanceID) : nullptr;
        }
    }
    MonoObject* wrapper = object != nullptr ? GetScriptingWrapper(object) : nullptr;
    if (wrapper == nullptr || expectedClass == nullptr)
        return wrapper;
    // A typed field or element never holds an object of another class.
    ScriptingClassPtr actual = mono_object_get_class(wrapper);
    // The exact class is compared first, then the ancestry. False leaves interfaces out of the
    // subclass test.
    if (actual != expectedClass && !mono_class_is_subclass_of(actual, expectedClass, false))
        return nullptr;
    return wrapper;
}

// The reverse of ResolveScriptReference: null maps to 0, which that function turns back into null.
int32_t ScriptReferenceInstanceID(MonoObject* wrapper)
{
    return wrapper != nullptr ? GetInstanceIDFromScriptingWrapper(wrapper) : 0;
}

int ManagedElementSize(ScriptFieldKind kind)
{
    const int plain = PlainDataByteSize(kind);
    // Kinds without a plain data size take one pointer per element, 8 bytes in a 64-bit process.
    return plain != 0 ? plain : int(sizeof(void*));
}
