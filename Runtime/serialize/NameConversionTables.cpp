/*
 * Keeps one heap-allocated record of type and field renames, reached through a single static
 * pointer. Start-up creates it and cleanup destroys it, but a registration that comes earlier
 * creates it on demand, and the later start-up call then leaves it alone. The registering
 * functions store the caller's pointers, and do nothing if the tables could not be allocated.
 */
#include "Runtime/serialize/NameConversionTables.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include <new>

namespace
{
// Main thread only, between the start-up and cleanup passes.
NameConversionTables* s_NameConversionTables = nullptr;

// One old name may have several new ones, as "PPtr<FileTexture>" does, and a new name may itself
// be an old one: "vector_set" leads to "set" and "set" to "vector". These stay separate entries;
// nothing here joins them.
struct TypeNameConversion
{
    const char* oldName;
    const char* newName;
};

// In registration order.
constexpr TypeNameConversion kBuiltinTypeNameConversions[] = {
    {"PPtr<TransformComponent>", "PPtr<Transform>"},
    {"PPtr<FileTexture>", "PPtr<Texture2D>"},
    {"PPtr<FileTexture>", "PPtr<Texture>"},
    {"PPtr<Animation>", "PPtr<AnimationClip>"},
    {"PPtr<GOComponent>", "PPtr<Component>"},
    {"PPtr<Script>", "PPtr<TextAsset>"},
    {"UniqueIdentifier", "GUID"},
    {"Vector3f", "Vector2f"},
    {"Vector3f", "Vector4f"},
    {"vector_set", "set"},
    {"vector_map", "map"},
    {"map", "vector"},
    {"set", "vector"},
    {"list", "vector"},
    {"deque", "vector"},
    {"dynamic_array", "vector"},
    {"TypelessData", "dynamic_array"},
    {"tricky_vector", "vector"},
    {"PPtr<DataTemplate>", "PPtr<Prefab>"},
    {"PPtr<EditorExtension>", "PPtr<Object>"},
    {"GUIStyle", "vector"},
    {"Generic Mono", "GUIStyle"},
    {"Generic Mono", "RectOffset"},
    {"Generic Mono", "GUIStyleState"},
    {"PPtr<$Texture2D>", "PPtr<Texture2D>"},
    {"PPtr<$Font>", "PPtr<Font>"},
    {"PPtr<AvatarBodyMask>", "PPtr<AvatarMask>"},
    {"PPtr<AnimationSet>", "PPtr<AnimatorOverrideController>"},
    {"AvatarSkeletonMaskElement", "TransformMaskElement"},
    {"HumanLayerConstant", "LayerConstant"},
    {"PPtr<AnimatorController>", "PPtr<RuntimeAnimatorController>"},
};

// Null only when memory could not be had (already reported).
NameConversionTables* EnsureTables()
{
    // The pointer is null before dynamic initialisation runs, so a registration from another
    // static initialiser can rely on this test.
    if (s_NameConversionTables == nullptr)
        CreateNameConversionTables();
    return s_NameConversionTables;
}
} // namespace

NameConversionTables* GetNameConversionTables()
{
    return s_NameConversionTables;
}

void CreateNameConversionTables()
{
    if (s_NameConversionTables != nullptr)
        return;
    void* memory = MemAlloc(sizeof(NameConversionTables), kMemSerialization);
    if (memory == nullptr)
        return;
    s_NameConversionTables = new (memory) NameConversionTables();
}

void DestroyNameConversionTables()
{
    if (s_NameConversionTables == nullptr)
        return;
    // The tables were built with placement new in MemAlloc memory, so the destructor is called by
    // hand before the memory goes back under the same label.
    s_NameConversionTables->~NameConversionTables();
    MemFree(s_NameConversionTables, kMemSerialization);
    // Back to null, so a repeated destroy does nothing and a later create starts with empty
    // tables.
    s_NameConversionTables = nullptr;
}

void RegisterTypeNameConversion(const char* oldTypeName, const char* newTypeName)
{
    // A multimap inserts after the equal keys already there.
    if (NameConversionTables* tables = EnsureTables())
        tables->typeNameConversions.emplace(oldTypeName, newTypeName);
}

void RegisterFieldNameConversion(const char* typeName, const char* oldFieldName, const char* newFieldName)
{
    // Keyed by the new name: renaming a field of type T from "a" to "b" and later to "c" takes two
    // calls, both with "c", which leave {"a", "b"} under (T, "c"). Repeating a call adds nothing.
    if (NameConversionTables* tables = EnsureTables())
        tables->fieldNameConversions[std::make_pair(typeName, newFieldName)].insert(oldFieldName);
}

void RegisterBuiltinTypeNameConversions()
{
    // The multimap keeps duplicates, so a second call without ClearNameConversions() between would
    // list each pair twice.
    for (const TypeNameConversion& conversion : kBuiltinTypeNameConversions)
        RegisterTypeNameConversion(conversion.oldName, conversion.newName);
}

void ClearNameConversions()
{
    if (s_NameConversionTables == nullptr)
        return;
    s_NameConversionTables->typeNameConversions.clear();
    s_NameConversionTables->fieldNameConversions.clear();
}

RegisterRuntimeInitializeAndCleanup s_NameConversionTablesRecord(CreateNameConversionTables,
                                                                  DestroyNameConversionTables, 0);
