/*
 * Builds and shares one record per script class, which says whether the class can be a script and
 * which of its methods answer the engine's calls. CreateOrFindScriptCache looks in the script
 * manager's table by a hash of the class's key; on a miss it classifies the class and, for a valid
 * script type, fills the method table after checking each signature. A new record enters the table
 * only through RetainScriptCache, so callers find or create, then retain, and later release.
 * Methods with a wrong signature are logged and leave their entry null, so callers must expect
 * null entries.
 */
#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/Mono/TransferCommand.h"

#include "Runtime/Mono/MonoManager.h"

#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Object.h"

#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>

#include <cstring>
#include <new>
#include <vector>

// Entries 10 and 11 are the coroutine forms of Start and Main.
const char* const kScriptMethodNames[kMessageMethodsStart] = {
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "Awake",
    "Start",
    "Main",
    "OnRenderObject",
    "OnEnable",
    "OnDisable",
    "OnDisableINTERNAL",
    "Start",
    "Main",
    "OnRenderImage",
    "OnDrawGizmos",
    "OnGUI",
    "OnValidate",
    "OnSerializeNetworkView",
    "OnNetworkInstantiate",
    "OnDestroy",
    "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

namespace
{
constexpr uint32_t kScriptCacheHashSeed = 0xd00dd00d;
constexpr const char* kScriptCacheSourceName = "Runtime/Mono/MonoScriptCache";
// The type attribute of abstract classes (interfaces carry it too).
constexpr uint32_t kTypeAttributeAbstract = 0x80;
// Contains no colon, so it cannot equal the key of a real class, which has at least two.
constexpr const char* kClassNotFoundKey = "ClassNotFound";
constexpr const char* kUnknownClassName = "Unknown";
constexpr const char* kFunctionIgnored = "The function will be ignored.";
constexpr const char* kMessageIgnored = "The message will be ignored.";


// Everything one build needs, so the checks below take one argument.
struct BuildContext
{
    // References to the caller's objects: a context is valid only during the build that made it.
    MonoManager& manager;
    const EngineScriptingTypes& types;
    MonoClass* klass;
    const char* className;
    int32_t contextInstanceID;

    void Log(const std::string& message) const
    {
        LogString(message.c_str(), 0, kScriptCacheSourceName, __LINE__, kLogModeScriptCompileError, contextInstanceID,
                  manager.GetInstanceID());
    }
};

// A class is generic when it or any class it is nested in has generic
// parameters (nested classes of generic classes carry their parameters
// without the arity mark in their own name), or when it is an instance of a
// generic type.
bool IsGenericClass(MonoClass* klass)
{
    // Catches an instance such as List<int>, whose type code already marks it as generic.
    if (mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST)
        return true;
    // Walks outwards through the enclosing classes. For Inner nested in Outer`1, the name "Inner"
    // has no mark, but the next step finds it in "Outer`1".
    for (MonoClass* current = klass; current != nullptr; current = mono_class_get_nesting_type(current))
        if (std::strchr(mono_class_get_name(current), '`') != nullptr)
            return true;
    return false;
}

bool IsOrDerivesFrom(MonoClass* klass, MonoClass* base)
{
    // A null base means that the engine class was not found, and then nothing counts as derived
    // from it. The last argument leaves interfaces out of the test.
    return base != nullptr && (klass == base || mono_class_is_subclass_of(klass, base, false) != 0);
}

// The first matching reason wins, so the order matters: an abstract class derived from
// MonoBehaviour gives -4, not 0, and a generic one gives -6. C# static classes are abstract in
// metadata and also give -4.
int ClassifyScriptClass(const EngineScriptingTypes& types, MonoClass* klass)
{
    if (klass == nullptr)
        return kScriptTypeClassNotFound;
    if ((mono_class_get_flags(klass) & kTypeAttributeAbstract) != 0)
        return kScriptTypeClassIsAbstract;
    if (IsGenericClass(klass))
        return kScriptTypeClassIsGeneric;
    if (IsOrDerivesFrom(klass, types.monoBehaviour))
        return kScriptTypeMonoBehaviourDerived;
    if (IsOrDerivesFrom(klass, types.scriptableObject))
        return kScriptTypeScriptableObjectDerived;
    return kScriptTypeClassNotDerived;
}

std::vector<MonoType*> ParameterTypes(MonoMethodSignature* signature)
{
    std::vector<MonoType*> types;
    // The runtime keeps its place in this variable; it must start as null, and a null type ends
    // the list.
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
        types.push_back(type);
    return types;
}

const char* ClassNameOrEmpty(MonoClass* klass)
{
    // An engine class that was not found gives an empty name, so error messages can still be put
    // together.
    return klass != nullptr ? mono_class_get_name(klass) : "";
}

// A fixed entry that takes parameters of fixed classes.
bool CheckFixedSignature(const BuildContext& build, const char* methodName, MonoMethodSignature* signature,
                         const std::vector<MonoClass*>& expected)
{
    const std::vector<MonoType*> parameters = ParameterTypes(signature);
    if (parameters.size() != expected.size())
    {
        std::string message = std::string("Script error (") + build.className + "): " + methodName + ".\n";
        message += "The function must have exactly " + std::to_string(expected.size()) + " parameters.\n";
        message += kFunctionIgnored;
        build.Log(message);
        return false;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        MonoClass* declared = mono_class_from_mono_type(parameters[i]);
        MonoClass* wanted = expected[i];
        // The method may declare the expected class itself, a base class or interface of it, or
        // object; a class derived from the expected one fails. When the expected class is null,
        // only object passes.
        const bool passes = declared == mono_get_object_class() ||
                            (wanted != nullptr && declared != nullptr &&
                             (wanted == declared || mono_class_is_subclass_of(wanted, declared, true) != 0));
        if (passes)
            continue;
        std::string message = std::string("Script error(") + build.className + "): " + methodName + ".\n";
        message += "The function parameters have to be of type: ";
        for (size_t j = 0; j < expected.size(); ++j)
        {
            message += ClassNameOrEmpty(expected[j]);
            // Two expected classes A and B read "A and B.", and a single one reads "A.".
            message += j + 1 < expected.size() ? " and " : ".";
        }
        message += "\n";
        message += kFunctionIgnored;
        build.Log(message);
        return false;
    }
    return true;
}

bool CheckMessageSignature(const BuildContext& build, const MessageIdentifier& message, MonoMethodSignature* signature)
{
    const std::string prefix = std::string("Script error: ") + message.messageName + "\n";
    const std::vector<MonoType*> parameters = ParameterTypes(signature);
    if (parameters.size() >= 2)
    {
        build.Log(prefix + "The message must have 0 or 1 parameters.\n" + kMessageIgnored);
        return false;
    }
    // A method may leave out the parameter, even when the message carries one.
    if (parameters.empty())
        return true;
    const int expectedCode = message.parameterClassId;
    // Tested before the object case below, so a message without a parameter refuses even a
    // parameter of type object.
    if (expectedCode == MessageIdentifier::kNoParameter)
    {
        build.Log(prefix + "The message may not have any parameters.\n" + kMessageIgnored);
        return false;
    }

    MonoClass* declared = mono_class_from_mono_type(parameters[0]);
    const int typeCode = mono_type_get_type(parameters[0]);
    const EngineScriptingTypes& types = build.types;
    MonoImage* engineImage = build.manager.GetAssemblyImage(MonoManager::kEngineAssemblyIndex);
    // Used only for the error text; the cases below replace it where they know a better name.
    std::string expectedName = message.scriptParameterName != nullptr ? message.scriptParameterName : "";

    if (message.scriptParameterName != nullptr && engineImage != nullptr &&
        declared == mono_class_from_name(engineImage, "NexilEngine", message.scriptParameterName))
        return true;
    // A parameter of type object can take any payload, so the expected code no longer matters.
    if (declared == mono_get_object_class())
        return true;
    switch (expectedCode)
    {
    case MessageIdentifier::kCollision2DParameter:
        // Compared for identity, so unlike the class ID case below, a base class is not accepted
        // here.
        if (declared != nullptr && declared == types.collision2D)
            return true;
        expectedName = "Collision2D";
        break;
    case MessageIdentifier::kCollisionParameter:
        if (declared != nullptr && declared == types.collision)
            return true;
        expectedName = "Collision";
        break;
    case MessageIdentifier::kScriptObjectParameter:
        // Checked against the payload when the message is delivered.
        return true;
    case MessageIdentifier::kBoolParameter:
        if (typeCode == MONO_TYPE_BOOLEAN)
            return true;
        break;
    // The type codes must match exactly: a double parameter (R8) fails here, as a uint (U4) fails
    // for the int case.
    case MessageIdentifier::kFloatParameter:
        if (typeCode == MONO_TYPE_R4)
            return true;
        break;
    case MessageIdentifier::kIntParameter:
        if (typeCode == MONO_TYPE_I4)
            return true;
        break;
    default:
    {
        MessageHandler* handler = GetMessageHandlerPointer();
        // Codes from 0 up to this count are engine class IDs. Any other code that gets here skips
        // the class test and ends in the error below.
        const int classCount = handler != nullptr ? handler->GetClassCount() : ClassIDCount;
        if (expectedCode >= 0 && expectedCode < classCount)
        {
            // A handler may declare a base class of the message's parameter class.
            const int declaredClassID = declared != nullptr ? build.manager.ClassIDForScriptingClass(declared) : -1;
            // The expected class comes first and must derive from the declared one. For a payload
            // of class MonoScript, a parameter that maps to its base TextAsset would pass; the
            // reverse would not.
            if (declaredClassID >= 0 && Object::IsDerivedFromClassID(expectedCode, declaredClassID))
                return true;
            expectedName = Object::ClassIDToString(expectedCode);
        }
        break;
    }
    }
    build.Log(prefix + "This message parameter has to be of type: " + expectedName + "\n" + kMessageIgnored);
    return false;
}

std::vector<MonoClass*> ExpectedParameters(const EngineScriptingTypes& types, int index, size_t actualCount)
{
    switch (index)
    {
    case kOnRenderImage:
        return {types.renderTexture, types.renderTexture};
    case kOnSerializeNetworkView:
        // The second parameter is optional here. One declared parameter is checked against the
        // stream alone; any other count is checked against two, so a method with none or three is
        // told that it needs exactly 2.
        if (actualCount == 1)
            return {types.bitStream};
        return {types.bitStream, types.networkMessageInfo};
    case kOnNetworkInstantiate:
        return {types.networkMessageInfo};
    case kOnAudioFilterRead:
        // In C# terms float[] and int.
        return {mono_array_class_get(mono_get_single_class(), 1), mono_get_int32_class()};
    default:
        return {};
    }
}

// Has to name the same entries as ExpectedParameters. An entry listed only here would get the
// empty list and so be required to take no parameters.
bool HasFixedParameterList(int index)
{
    return index == kOnRenderImage || index == kOnSerializeNetworkView || index == kOnNetworkInstantiate ||
           index == kOnAudioFilterRead;
}

// Gives the method for one fixed entry, or null. A class that lacks the method gives null without
// a message, as these methods are optional; a wrong signature is logged.
ScriptingMethodHandle* FixedEntry(const BuildContext& build, const ScriptMethodCache& cache, int index)
{
    const char* name = kScriptMethodNames[index];
    const auto found = cache.methodsByName.find(name);
    if (found == cache.methodsByName.end())
        return nullptr;
    ScriptingMethodHandle* handle = found->second;
    MonoMethodSignature* signature = mono_method_signature(handle->method);
    if (signature == nullptr)
        return nullptr;
    const size_t parameterCount = mono_signature_get_param_count(signature);

    // These entries return from this block, so their return type is not looked at.
    if (HasFixedParameterList(index))
    {
        const std::vector<MonoClass*> expected = ExpectedParameters(build.types, index, parameterCount);
        return CheckFixedSignature(build, name, signature, expected) ? handle : nullptr;
    }
    if (parameterCount != 0)
    {
        build.Log(std::string("Script error (") + build.className + "): " + name + "() can not take parameters.");
        return nullptr;
    }
    MonoClass* returned = mono_class_from_mono_type(mono_signature_get_return_type(signature));
    // Only a return type of exactly the IEnumerator class counts; a class that implements it does
    // not.
    const bool isCoroutine = returned != nullptr && returned == build.types.iEnumerator;
    // Start and Main each have two entries under one name, so both look at the same method. A
    // plain Start lands in entries 4 and 10, while a coroutine Start is refused for 4 below and
    // lands only in 10.
    if (!isCoroutine)
        return handle;
    // No message here, because the coroutine entry of the same name takes the method.
    if (index == kStart || index == kMain)
        return nullptr;
    if (index == kCoroutineStart || index == kCoroutineMain)
        return handle;
    build.Log(std::string("Script error (") + build.className + "): " + name + "() can not be a coroutine.");
    return nullptr;
}

void BuildMethodTable(const BuildContext& build, ScriptMethodCache& cache)
{
    std::vector<ScriptingMethodHandle*> methods;
    // Static methods are not asked for, so a static Update is never found as an entry.
    build.manager.GetScriptingMethodCache().GetAllMethods(build.klass, methods, kScriptingMethodInstanceOnly);
    // The class's own methods come first, so a derived method hides a base one of the same name.
    cache.methodsByName.clear();
    // emplace keeps the first handle stored under a name. This is what makes the order above
    // count, and it also means that of several overloads only the first listed can be found.
    for (ScriptingMethodHandle* handle : methods)
        cache.methodsByName.emplace(mono_method_get_name(handle->method), handle);

    MessageHandler* handler = GetMessageHandlerPointer();
    // The count is read once per build and a built record is not extended, so a message added
    // later has no entry in it. Without a handler the table has just the 21 fixed entries.
    const int messageCount = handler != nullptr ? handler->GetMessageCount() : 0;
    // Entries start as null, since the loops below skip some. With 3 messages the table has 24
    // entries, and message 2 sits at 21 + 2 = 23.
    cache.methods.resize_initialized(size_t(kMessageMethodsStart + messageCount), nullptr);

    // Reads methodsByName, so the map must be complete by now.
    for (int index = 0; index < kMessageMethodsStart; ++index)
        cache.methods[size_t(index)] = FixedEntry(build, cache, index);

    for (int messageID = 0; messageID < messageCount; ++messageID)
    {
        const MessageIdentifier message = handler->GetMessageId(messageID);
        if ((message.options & MessageIdentifier::kSendToScripts) == 0 || message.messageName == nullptr)
            continue;
        const auto found = cache.methodsByName.find(message.messageName);
        if (found == cache.methodsByName.end())
            continue;
        MonoMethodSignature* signature = mono_method_signature(found->second->method);
        // A method that fails the check stays in methodsByName; only its table entry remains null.
        if (signature != nullptr && CheckMessageSignature(build, message, signature))
            cache.methods[size_t(kMessageMethodsStart + messageID)] = found->second;
    }
}

void DestroyScriptCache(ScriptMethodCache* cache)
{
    // The record holds a raw pointer that its destructor does not free, so the commands have to go
    // first.
    if (cache->serializationCommands != nullptr)
        FreeSerializationCommandCache(cache->serializationCommands);
    // The record was made by placement new in memory from MemAlloc, so it is destroyed by hand and
    // freed under the same label; delete would not match.
    cache->~ScriptMethodCache();
    MemFree(cache, kMemScriptManager);
}
} // namespace

// Lets a holder that knows the record only as a ScriptCacheRecord give up its reference. The
// record may be gone when this returns.
void ScriptMethodCache::ReleaseScriptCacheReference()
{
    ReleaseScriptCache(this);
}


std::string ScriptCacheKey(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return kClassNotFoundKey;
    const char* assembly = mono_image_get_name(mono_class_get_image(klass));
    // Class Player in namespace Game of image "Main" gives "Main:Game:Player"; without a namespace
    // it gives "Main::Player".
    return std::string(assembly != nullptr ? assembly : "") + ":" + mono_class_get_namespace(klass) + ":" +
           mono_class_get_name(klass);
}

uint32_t ScriptCacheHash(const std::string& key)
{
    return MurmurHash2(key.data(), key.size(), kScriptCacheHashSeed);
}

ScriptMethodCache* CreateOrFindScriptCache(ScriptingClassPtr klass, Object* context)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    const uint32_t hash = ScriptCacheHash(ScriptCacheKey(klass));
    // An existing record comes back with its count unchanged and without a new build, so signature
    // errors are not logged again.
    if (ScriptCacheRecord* existing = manager->FindScriptCache(hash))
        return static_cast<ScriptMethodCache*>(existing);

    void* memory = MemAlloc(sizeof(ScriptMethodCache), kMemScriptManager);
    if (memory == nullptr)
        return nullptr;
    // Starts with a count of 1, which stands for the table's reference. The record is not in the
    // table yet: RetainScriptCache registers it, and until then another call for the same class
    // would build a second one.
    auto* cache = new (memory) ScriptMethodCache();
    cache->klass = klass;
    cache->hash = hash;
    const EngineScriptingTypes& types = manager->GetCommonClasses();
    cache->scriptType = ClassifyScriptClass(types, klass);
    // Leaves the method table empty, so callers must check scriptType before they index methods.
    // It also keeps a null class away from the name lookup and the build below.
    if (!IsValidScriptType(cache->scriptType))
        return cache;

    const BuildContext build{*manager, types, klass, mono_class_get_name(klass),
                             context != nullptr ? context->GetInstanceID() : 0};
    BuildMethodTable(build, *cache);
    return cache;
}

void RetainScriptCache(ScriptMethodCache* cache)
{
    if (cache == nullptr)
        return;
    // A new record goes from 1 to 2 here: one for the table and one for the caller. Each further
    // holder adds one.
    cache->referenceCount.fetch_add(1, std::memory_order_seq_cst);
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->RegisterScriptCache(cache);
}

void ReleaseScriptCache(ScriptMethodCache* cache)
{
    if (cache == nullptr)
        return;
    // fetch_sub gives the count before the subtraction, so 1 means that this was the last
    // reference.
    if (cache->referenceCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        DestroyScriptCache(cache);
        // The record's memory is freed at this point, so the code below must not run: it reads the
        // hash from the record.
        return;
    }
    // Runs on each release that is not the last. With one holder the count goes from 2 to 1, only
    // the table's reference is left, and the manager can then drop the record.
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->UnregisterScriptCache(cache->hash);
}

std::string ScriptTypeMessage(int scriptType, const std::string& className)
{
    const std::string name = className.empty() ? kUnknownClassName : className;
    switch (scriptType)
    {
    case kScriptTypeClassNotDerived:
        return "The class named '" + name + "' is not derived from MonoBehaviour or ScriptableObject!";
    case kScriptTypeClassIsAbstract:
        return "The class named '" + name + "' is abstract. The script class can't be abstract!";
    case kScriptTypeClassIsGeneric:
        return "The class named '" + name + "' is generic. Generic MonoBehaviours are not supported!";
    case kScriptTypeClassNotFound:
        return "The referenced script on this Behaviour is missing!";
    // Covers the valid types 0 and 1 as well as -1, so an empty result means that there is nothing
    // to warn about.
    default:
        return std::string();
    }
}
