/*
 * Resolves a fixed list of managed classes and methods by name and stores each result in one
 * pointer-sized slot of a table. kSlots says what belongs at each index, kFillOrder says when it
 * is looked up, ResolveSlot turns one entry into a pointer and StoreSlot writes it by index. A
 * fill clears the table, then walks kFillOrder once; a failed lookup leaves null and the walk goes
 * on. The only dependency between slots is the float array class at 109, which is built from slot
 * 34, so 34 has to come earlier in the order.
 */
#include "Runtime/Mono/EngineScriptingTypes.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <cstring>

namespace
{
// Picks the branch ResolveSlot takes. A required and an optional lookup run the same search and
// give the same null on failure; they differ only in whether an error is logged. A new value needs
// its own case in ResolveSlot, or the final return there leaves its slot null.
enum class Lookup
{
    RequiredClass,  // "Unable to find type" when missing
    OptionalClass,  // silent
    RequiredMethod, // "Unable to find method" when missing
    OptionalMethod, // silent
    EngineClass,    // GetEngineClass, its own message when missing
    // Passes namespace and name to MonoManager::GetScriptingClass; ResolveSlot adds no message of
    // its own on failure.
    GameCenterClass,
    // Asks the Mono runtime directly, so the entry carries no names.
    EnumClass,
    // Derived from another slot instead of being looked up by name.
    SingleArrayClass,
    // Holds places 100 and 101 so that the entries after them keep their indices; kFillOrder
    // leaves both out.
    Unused,
};

// One row of kSlots. The strings are literals or null, so a row owns nothing, and lookup decides
// which of them ResolveSlot reads.
struct SlotEntry
{
    Lookup lookup;
    const char* assembly;
    const char* nameSpace;
    const char* className;
    // Null except in entries for the two method lookups.
    const char* methodName;
};

constexpr const char* kEngine = "NexilEngine.dll";
constexpr const char* kCorlib = "mscorlib.dll";
constexpr const char* kEngineNamespace = "NexilEngine";

// This helper and those below supply the constant parts of an entry, so a row of kSlots shows only
// what varies. Class("Camera") becomes a required lookup of NexilEngine.Camera in NexilEngine.dll.
constexpr SlotEntry Class(const char* name)
{
    return {Lookup::RequiredClass, kEngine, kEngineNamespace, name, nullptr};
}
constexpr SlotEntry OptionalClass(const char* name)
{
    return {Lookup::OptionalClass, kEngine, kEngineNamespace, name, nullptr};
}
constexpr SlotEntry CorlibClass(const char* nameSpace, const char* name)
{
    return {Lookup::RequiredClass, kCorlib, nameSpace, name, nullptr};
}
constexpr SlotEntry Method(const char* className, const char* method)
{
    return {Lookup::RequiredMethod, kEngine, kEngineNamespace, className, method};
}
constexpr SlotEntry OptionalMethod(const char* className, const char* method)
{
    return {Lookup::OptionalMethod, kEngine, kEngineNamespace, className, method};
}
constexpr SlotEntry CorlibMethod(const char* nameSpace, const char* className, const char* method)
{
    return {Lookup::RequiredMethod, kCorlib, nameSpace, className, method};
}
// Only the class name reaches GetEngineClass; the assembly and namespace stored here are not read
// for this kind.
constexpr SlotEntry EngineClass(const char* name)
{
    return {Lookup::EngineClass, kEngine, kEngineNamespace, name, nullptr};
}
constexpr SlotEntry GameCenterClass(const char* name)
{
    return {Lookup::GameCenterClass, kEngine, "NexilEngine.SocialPlatforms.GameCenter", name, nullptr};
}
// Fit only for kinds whose branch reads no names, since all four strings are null.
constexpr SlotEntry Special(Lookup lookup)
{
    return {lookup, nullptr, nullptr, nullptr, nullptr};
}

// One entry per slot, in slot order.
constexpr SlotEntry kSlots[EngineScriptingTypes::kSlotCount] = {
    Class("MonoBehaviour"), Class("Component"), Class("ScriptableObject"), Class("Vector2"), Class("Vector3"),
    Class("Vector4"), Class("Rect"), Class("RectOffset"), Class("Quaternion"), Class("Matrix4x4"),
    Class("Bounds"), Class("Resolution"), Class("Particle"), Class("Color"), Class("Color32"),
    OptionalClass("RaycastHit"), OptionalClass("RaycastHit2D"), OptionalClass("AnimationState"),
    OptionalClass("Collider"), Class("Camera"),
    Class("RenderTexture"), Class("LayerMask"), Class("SerializeField"), Special(Lookup::EnumClass),
    CorlibClass("System.Collections", "IEnumerator"), CorlibClass("System", "Object"),
    CorlibClass("System", "IntPtr"), CorlibClass("System", "UInt16"), CorlibClass("System", "UInt32"),
    CorlibClass("System", "Int16"),
    CorlibClass("System", "MulticastDelegate"), CorlibClass("System", "Byte"), CorlibClass("System", "Int32"),
    CorlibClass("System", "String"), CorlibClass("System", "Single"), CorlibClass("System", "Double"),
    Class("WaitForSeconds"), Class("WaitForFixedUpdate"), Class("WaitForEndOfFrame"), Class("CharacterInfo"),
    Method("Font", "InvokeFontTextureRebuildCallback_Internal"), Class("AssetBundleCreateRequest"),
    OptionalClass("WWW"), OptionalClass("Mesh"), Class("Coroutine"), OptionalClass("Collision"),
    OptionalClass("ContactPoint"), OptionalClass("ControllerColliderHit"), OptionalClass("Collision2D"),
    OptionalClass("ContactPoint2D"),
    Class("Event"), Class("Object"), EngineClass("HideInInspector"), EngineClass("SerializePrivateVariables"),
    Class("ISerializationCallbackReceiver"), Method("ISerializationCallbackReceiver", "OnBeforeSerialize"),
    Method("ISerializationCallbackReceiver", "OnAfterDeserialize"), OptionalClass("RPC"), OptionalClass("HostData"),
    OptionalClass("BitStream"),
    OptionalClass("NetworkPlayer"), OptionalClass("NetworkViewID"), OptionalClass("NetworkMessageInfo"),
    Class("GUIStyle"), Class("TextGenerator"), Class("AnimationCurve"), Class("Keyframe"), Class("BoneWeight"),
    Method("SetupCoroutine", "InvokeMember"), Method("SetupCoroutine", "InvokeStatic"),
    Method("AttributeHelperEngine", "CheckIsEditorScript"), Method("StackTraceUtility", "ExtractStackTrace"),
    Method("StackTraceUtility", "ExtractStringFromExceptionInternal"),
    Method("StackTraceUtility", "PostprocessStacktrace"), CorlibMethod("System.Collections", "IEnumerator", "MoveNext"),
    Method("Application", "CallLogCallback"), CorlibMethod("System.Collections", "IEnumerator", "get_Current"),
    CorlibMethod("System", "IDisposable", "Dispose"),
    Method("AttributeHelperEngine", "GetRequiredComponents"),
    Method("AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion"), Method("GUIUtility", "BeginGUI"),
    Method("GUIUtility", "EndGUI"), Method("GUI", "CallWindowDelegate"), OptionalClass("Terrain"),
    OptionalClass("DetailPrototype"), OptionalClass("TreePrototype"), OptionalClass("TreeInstance"),
    OptionalClass("SplatPrototype"),
    Class("AnimationEvent"), Class("AssetBundleRequest"), Class("ResourceRequest"), Class("AsyncOperation"),
    Class("CacheIndex"), OptionalClass("CachedFile"), Class("Event"), OptionalClass("ImageEffectOpaque"),
    OptionalClass("ImageEffectTransformsToLDR"), Method("Event", "Internal_MakeMasterEventCurrent"),
    Method("SendMouseEvents", "DoSendMouseEvents"), Method("StackTraceUtility", "SetProjectFolder"),
    Special(Lookup::Unused), Special(Lookup::Unused), Class("Gradient"), Class("GradientColorKey"),
    Class("GradientAlphaKey"), OptionalClass("ProceduralPropertyDescription"), Class("AnimatorStateInfo"),
    Class("AnimatorTransitionInfo"),
    Class("AnimationInfo"), Special(Lookup::SingleArrayClass), Class("SkeletonBone"), Class("HumanBone"),
    Class("UIVertex"), Class("UICharInfo"), Class("UILineInfo"), GameCenterClass("GameCenterPlatform"),
    GameCenterClass("GcScoreData"), GameCenterClass("GcAchievementData"),
    GameCenterClass("GcAchievementDescriptionData"), GameCenterClass("GcUserProfileData"),
    OptionalClass("WebCamDevice"), Class("Display"), Method("Display", "RecreateDisplayList"),
    Method("Display", "FireDisplaysUpdated"), OptionalClass("ADBannerView"), OptionalClass("ADInterstitialAd"),
    OptionalMethod("ADBannerView", "FireBannerWasClicked"), OptionalMethod("ADBannerView", "FireBannerWasLoaded"),
    OptionalMethod("ADInterstitialAd", "FireInterstitialWasLoaded"),
};

// The order the slots are resolved in (and their messages logged).
constexpr int kFillOrder[] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
    36,  37,  38,  39,  40,  42,  43,  44,  45,  46,  47,  48,  49,  51,  50,  22,  53,  52,  54,  55,  56,  57,
    58,  59,  60,  61,  62,  63,  64,  65,  67,  83,  84,  85,  86,  87,  88,  89,  90,  91,  41,  92,  93,  66,
    94,  95,  96,  24,  25,  33,  32,  34,  35,  31,  26,  27,  28,  29,  30,  78,  79,  68,  69,  70,  71,  72,
    73,  74,  75,  76,  77,  80,  81,  82,  97,  98,  99,  23,  109, 102, 103, 104, 105, 106, 107, 108, 110, 111,
    112, 113, 114, 115, 117, 118, 116, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128,
};
// 129 slots less the two unused ones gives 127 indices. Only the length is compared, so whoever
// edits the list must keep each index unique and keep 34 ahead of 109.
static_assert(sizeof(kFillOrder) / sizeof(kFillOrder[0]) == EngineScriptingTypes::kSlotCount - 2,
              "every slot but the two unused ones is filled once");

// Every slot is one pointer of the same representation, so a slot is written as bytes.
void StoreSlot(EngineScriptingTypes& table, int index, void* value)
{
    // The offset is the index times the pointer size: with 8-byte pointers, slot 109 starts at
    // byte 872. There is no range check, so the index must be from 0 to kSlotCount - 1, as the
    // values in kFillOrder are.
    std::memcpy(reinterpret_cast<char*>(&table) + size_t(index) * sizeof(void*), &value, sizeof(value));
}

// Turns one entry into the pointer for its slot, or null when the lookup fails. The result is
// void* because classes and methods share the table. The table is only read here, for the one
// entry derived from an earlier slot; the caller does the writing.
void* ResolveSlot(const SlotEntry& entry, EngineScriptingTypes& table, MonoManager& manager)
{
    ScriptingTypeCache& types = manager.GetScriptingTypeCache();
    switch (entry.lookup)
    {
    case Lookup::RequiredClass:
    case Lookup::OptionalClass: {
        ScriptingClassPtr klass = types.GetType(entry.assembly, entry.nameSpace, entry.className);
        // A missing optional class returns the same null without a message. A missing Camera logs
        // "Unable to find type [NexilEngine.dll]NexilEngine.Camera".
        if (klass == nullptr && entry.lookup == Lookup::RequiredClass)
        {
            const std::string message =
                FormatString("Unable to find type [%s]%s.%s", entry.assembly, entry.nameSpace, entry.className);
            ErrorString(message.c_str());
        }
        return klass;
    }
    case Lookup::RequiredMethod:
    case Lookup::OptionalMethod: {
        // The search goes by assembly, namespace and class name, not through a class slot of the
        // table, so a method entry does not depend on its class having been resolved first.
        ScriptingMethodHandle* method = manager.GetScriptingMethodCache().FindMethodInType(
            entry.assembly, entry.nameSpace, entry.className, entry.methodName, 0);
        if (method == nullptr && entry.lookup == Lookup::RequiredMethod)
        {
            const std::string message = FormatString("Unable to find method %s in [%s]%s.%s", entry.methodName,
                                                     entry.assembly, entry.nameSpace, entry.className);
            ErrorString(message.c_str());
        }
        return method;
    }
    case Lookup::EngineClass:
        return manager.GetEngineClass(entry.className, false);
    case Lookup::GameCenterClass:
        return manager.GetScriptingClass(entry.nameSpace, entry.className);
    case Lookup::EnumClass:
        return mono_get_enum_class();
    case Lookup::SingleArrayClass:
        // Rank 1 gives the class of a one-dimensional float array. When System.Single was not
        // found, this slot stays null too and logs nothing more, as slot 34 has already reported
        // the cause.
        return table.floatSingle != nullptr ? mono_array_class_get(table.floatSingle, 1) : nullptr;
    case Lookup::Unused:
        return nullptr;
    }
    // Reached only by a lookup value without a case above.
    return nullptr;
}
} // namespace

void* EngineScriptingTypes::GetSlot(int index) const
{
    // Indices -1 and 129 both give null, so a null result alone does not tell a bad index from an
    // unresolved slot.
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    void* slot;
    std::memcpy(&slot, reinterpret_cast<const char*>(this) + size_t(index) * sizeof(void*), sizeof(slot));
    return slot;
}

void ClearEngineScriptingTypes(EngineScriptingTypes& table)
{
    // The empty parentheses value-initialize the struct, which nulls every pointer because it has
    // no constructor of its own.
    table = EngineScriptingTypes();
}

void FillEngineScriptingTypes(EngineScriptingTypes& table, MonoManager& manager)
{
    // Clearing first means that slots 100 and 101 end up null, and that a slot whose turn has not
    // come reads as null instead of a class from an earlier fill.
    ClearEngineScriptingTypes(table);
    // The position in kFillOrder decides the order of the messages, not the index: slot 41 is
    // resolved after slot 91, and slots 117 and 118 before 116.
    for (int index : kFillOrder)
        StoreSlot(table, index, ResolveSlot(kSlots[index], table, manager));
}
