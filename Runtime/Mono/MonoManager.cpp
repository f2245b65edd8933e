/*
 * Loads the game's managed assemblies once and keeps the tables that link engine class IDs to
 * managed classes. AwakeAfterLoad drives the sequence: ReloadAssembly drops old managed state and
 * loads the engine assembly, then EndReloadAssembly loads the script assemblies and rebuilds the
 * class, vtable and engine type tables. Class lookups search the image slots, which run parallel
 * to the assembly name list and hold null where nothing is loaded. The vtable table is also
 * published through file-level atomics, which NewScriptingObjectForClassID reads without asking
 * for the manager. The free functions at the end reach the manager through its slot.
 */
#include "Runtime/Mono/MonoManager.h"

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-gc.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
constexpr const char* kManagedFolder = "Managed";
constexpr const char* kEngineNamespace = "NexilEngine";
// Search order of FindEngineStaticMethod.
constexpr const char* kStaticMethodNamespaces[] = {"NexilEngine", "NexilEditor", "NexilEditorInternal"};
// Where the assembly-load failure is reported from: the texts the log
// consumers already match on.
constexpr const char* kLoadFailureSource = "Runtime/Mono/MonoManager";
constexpr int kLoadFailureLine = 1077;
constexpr int kLoadFailureMode = 68;

// The vtable table of the live manager, for wrapper creation without a manager
// lookup. Published by the main thread after each rebuild; read by loading threads.
std::atomic<MonoVTable* const*> s_VTableTable{nullptr};
std::atomic<size_t> s_VTableTableSize{0};

// Stays null until SetBehaviourInstanceReleaser is called; ReloadAssembly then falls back to
// dropping the cached wrapper.
BehaviourInstanceReleaser s_BehaviourReleaser = nullptr;

// Stores the address of the vector's own buffer, not a copy, so the vector has to be published
// again after a change that moves or frees its elements. A null or empty vector gives a null
// pointer and size 0, with which NewScriptingObjectForClassID returns null for every class ID.
void PublishVTables(const std::vector<MonoVTable*>* vtables)
{
    s_VTableTableSize.store(0, std::memory_order_release);
    s_VTableTable.store(vtables != nullptr && !vtables->empty() ? vtables->data() : nullptr,
                        std::memory_order_release);
    s_VTableTableSize.store(vtables != nullptr ? vtables->size() : 0, std::memory_order_release);
}

// A name from serialized data must stay a plain file name inside the Managed folder.
bool IsSafeAssemblyFileName(const std::string& name)
{
    // "Game.dll" passes. "../Game.dll" and "sub\Game.dll" are refused for their separators, and
    // "a..b.dll" is refused too because two dots are rejected anywhere in the name.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

int ExecutionOrderOf(Object* behaviour)
{
    // Without an installed hook every behaviour counts as order 0, so the reload sorts by instance
    // ID alone.
    const ScriptingHooks& hooks = GetScriptingHooks();
    return hooks.getScriptExecutionOrder != nullptr ? hooks.getScriptExecutionOrder(behaviour) : 0;
}
} // namespace

void SetBehaviourInstanceReleaser(BehaviourInstanceReleaser releaser)
{
    s_BehaviourReleaser = releaser;
}

MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode)
    : ScriptingManager(label, mode, *this, std::make_unique<ScriptingMethodFactory_Mono>())
{
    PublishVTables(nullptr);
    SetManagerInSlot(ManagerContext::kMonoManager, this);
}

MonoManager::~MonoManager()
{
    // The published pointer refers to the buffer of m_VTables, which is destroyed right after this
    // body, so it has to be withdrawn here.
    PublishVTables(nullptr);
}

template <class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Scripts, "m_Scripts");
    // A remap pass deals with object references only; the names are plain strings and hold none.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

ScriptingClassPtr MonoManager::LookupNativeType(const char*, const char* nameSpace, const char* className)
{
    // The assembly argument takes no part in the search: a class of the same full name in an
    // earlier image wins, whichever assembly the caller named.
    return GetScriptingClass(nameSpace, className);
}

ScriptingClassPtr MonoManager::GetScriptingClass(const char* nameSpace, const char* className) const
{
    // The core library has no slot in the image list, so it is asked separately; its classes can
    // be found even while the slots are empty.
    if (MonoImage* corlib = mono_get_corlib())
    {
        if (ScriptingClassPtr klass = mono_class_from_name(corlib, nameSpace, className))
            return klass;
    }
    for (ScriptingImagePtr image : m_AssemblyImages)
    {
        // Slots are null for assemblies that were not requested or failed to load, such as the
        // editor assembly at index 1.
        if (image == nullptr)
            continue;
        if (ScriptingClassPtr klass = mono_class_from_name(image, nameSpace, className))
            return klass;
    }
    return nullptr;
}

ScriptingClassPtr MonoManager::GetScriptingClassFromAssembly(const std::string& assemblyFileName,
                                                             const char* nameSpace, const char* className) const
{
    // A listed assembly is answered from its slot alone: if that slot is empty the result is null,
    // and the runtime is not asked.
    const int index = GetAssemblyIndex(assemblyFileName);
    MonoImage* image = nullptr;
    if (index < 0)
    {
        // For an assembly outside the list, the runtime is asked by simple name, so
        // "System.Core.dll" becomes "System.Core". The query finds an assembly that is already
        // loaded and does not load one.
        std::string assemblyName = assemblyFileName;
        const size_t extension = assemblyName.rfind(".dll");
        if (extension != std::string::npos)
            assemblyName.erase(extension);
        MonoAssemblyName* parsed = mono_assembly_name_new(assemblyName.c_str());
        if (parsed == nullptr)
            return nullptr;
        MonoAssembly* assembly = mono_assembly_loaded(parsed);
        mono_assembly_name_free(parsed);
        image = assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
    }
    else if (size_t(index) < m_AssemblyImages.size())
        image = m_AssemblyImages[size_t(index)];
    return image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
}

ScriptingClassPtr MonoManager::GetEngineClass(const char* className, bool optional) const
{
    MonoImage* engine = GetAssemblyImage(kEngineAssemblyIndex);
    ScriptingClassPtr klass = engine != nullptr ? mono_class_from_name(engine, kEngineNamespace, className) : nullptr;
    // The error is only logged; the caller still gets null and has to handle it.
    if (klass == nullptr && !optional)
    {
        const std::string message = std::string("Mono Class ") + className +
                                    " couldn't be found! This might lead to random crashes later on!";
        ErrorString(message.c_str());
    }
    return klass;
}

ScriptingMethodPtr MonoManager::FindEngineStaticMethod(const char* className, const char* methodName) const
{
    for (const char* nameSpace : kStaticMethodNamespaces)
    {
        // The first namespace that contains the class decides. If the class there lacks the
        // method, the result is null and the remaining namespaces are not tried.
        if (ScriptingClassPtr klass = GetScriptingClass(nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return nullptr;
}

int MonoManager::GetAssemblyIndex(const std::string& fileName) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        // Exact, case-sensitive match including the extension; with duplicate names the lowest
        // index is returned.
        if (m_AssemblyNames[i] == fileName)
            return int(i);
    }
    return -1;
}

int MonoManager::GetImageIndex(ScriptingImagePtr image) const
{
    for (size_t i = 0; i < m_AssemblyImages.size(); ++i)
    {
        if (m_AssemblyImages[i] == image)
            return int(i);
    }
    return -1;
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int index) const
{
    // The image list grows on demand in LoadAssemblies and can be shorter than the name list, so a
    // valid name index may still lie past its end.
    if (index < 0 || size_t(index) >= m_AssemblyImages.size())
        return nullptr;
    return m_AssemblyImages[size_t(index)];
}

std::string MonoManager::GetAssemblyPath(const std::string& fileName) const
{
    // The empty path tells callers the name was refused: LoadAssemblies counts it as a failed
    // load, and AwakeAfterLoad leaves the assembly's bit clear.
    if (!IsSafeAssemblyFileName(fileName))
        return std::string();
    // The engine's current directory is the data folder.
    return PathToAbsolutePath(AppendPathName(kManagedFolder, fileName));
}

bool MonoManager::LoadAssemblies(const std::vector<bool>& assemblyBits)
{
    bool failed = false;
    bool attemptedEngineOrEditor = false;
    // Entries past the shorter list are left untouched. ReloadAssembly passes two bits, so with
    // five names only slots 0 and 1 are visited and the script slots keep their state.
    const size_t count = std::min(assemblyBits.size(), m_AssemblyNames.size());
    for (size_t i = 0; i < count; ++i)
    {
        if (!assemblyBits[i])
        {
            // Only the slot is cleared; this does not unload the assembly from the runtime.
            if (i < m_AssemblyImages.size())
                m_AssemblyImages[i] = nullptr;
            continue;
        }
        if (m_AssemblyImages.size() < i + 1)
            m_AssemblyImages.resize(i + 1, nullptr);
        if (i < size_t(kFirstScriptAssemblyIndex))
        {
            // An engine or editor image that is already loaded is kept. EndReloadAssembly relies
            // on this: its set has the engine bit on again, and loading a second engine image
            // would invalidate the wrapper layout and classes taken from the first. Script
            // assemblies have no such check and are loaded on each call.
            if (m_AssemblyImages[i] != nullptr)
                continue;
            attemptedEngineOrEditor = true;
        }
        // Emptied before the attempt, so a failed load leaves null and not an image from an
        // earlier pass.
        m_AssemblyImages[i] = nullptr;

        const std::string& name = m_AssemblyNames[i];
        const std::string path = GetAssemblyPath(name);
        bool loaded = false;
        std::string bytes;
        if (!path.empty() && ReadStringFromFile(bytes, path))
        {
            MonoImageOpenStatus status = MONO_IMAGE_OK;
            // The argument 1 makes the runtime copy the data, which is needed because bytes is
            // destroyed at the end of this iteration.
            MonoImage* image = mono_image_open_from_data_with_name(bytes.data(), uint32_t(bytes.size()), 1, &status, 0,
                                                                   path.c_str());
            if (status != MONO_IMAGE_OK || image == nullptr)
                PrintConsole("Failed loading assembly %s\n", path.c_str());
            else
            {
                PrintConsole("Loading %s into Nexil Child Domain\n", path.c_str());
                MonoAssembly* assembly = mono_assembly_load_from_full(image, path.c_str(), &status, 0);
                if (assembly == nullptr)
                {
                    // No assembly took over the image, so the reference from opening it is given
                    // back here.
                    mono_image_close(image);
                    PrintConsole("Failed loading assembly '%s'\n", path.c_str());
                }
                else
                {
                    // The assembly keeps its own reference to the image.
                    mono_image_close(image);
                    m_AssemblyImages[i] = mono_assembly_get_image(assembly);
                    loaded = true;
                }
            }
        }
        // Every kind of failure ends up here: a refused name, an unreadable file, a bad image or
        // an assembly the runtime rejects. The loop goes on, so one call reports each failing
        // assembly.
        if (!loaded)
        {
            failed = true;
            const std::string shown = path.empty() ? name : path;
            const std::string message = "Loading script assembly \"" + shown + "\" failed!";
            LogString(message.c_str(), 0, kLoadFailureSource, kLoadFailureLine, kLoadFailureMode, 0, GetInstanceID());
        }
        else if (i == size_t(kEngineAssemblyIndex))
        {
            // The layout is read as soon as the engine image exists, before later steps of the
            // reload bind wrappers through the two fields named in the message.
            if (!ReadScriptingWrapperLayout(mono_class_from_name(m_AssemblyImages[i], kEngineNamespace, "Object")))
                ErrorString("NexilEngine.Object lacks m_InstanceID or m_CachedPtr: wrappers cannot be bound");
        }
    }
    // Runs in the pass that tried to load the engine. In the later script pass the engine slot is
    // already filled, the flag stays false and the handler is not registered twice.
    if (attemptedEngineOrEditor)
        CallStaticMethodByName("UnhandledExceptionHandler", "RegisterUECatcher", nullptr);
    return failed;
}

void MonoManager::ClearVTables()
{
    m_VTables.clear();
    PublishVTables(nullptr);
}

// First half of the reload. It releases managed instances while their classes are still known,
// then clears everything that points into the old images, and only then loads the engine assembly.
// Script assemblies follow in EndReloadAssembly.
int MonoManager::ReloadAssembly()
{
    PrintConsole("Begin MonoManager ReloadAssembly\n");
    const double startTime = GetMonotonicSeconds();
    // Kept for AwakeAfterLoad, which hands it to EndReloadAssembly so that the logged duration
    // covers both halves.
    m_ReloadStartTime = startTime;
    if (!m_AssemblyImages.empty())
        ErrorString("Reload Assembly may not be called multiple times in the player");

    // Release the script instances, in execution order, then instance ID.
    std::vector<int32_t> behaviourIDs;
    Object::FindAllDerivedObjects(kMonoBehaviourClassID, &behaviourIDs, false);
    std::vector<std::pair<int, int32_t>> ordered;
    for (int32_t instanceID : behaviourIDs)
    {
        Object* behaviour = Object::FindLoadedObject(instanceID);
        ordered.emplace_back(behaviour != nullptr ? ExecutionOrderOf(behaviour) : 0, instanceID);
    }
    // Pairs compare by order first, then by ID: (0, 9), (-100, 12), (0, 4) are released as 12, 4,
    // 9.
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [order, instanceID] : ordered)
    {
        // Looked up again by ID because releasing an earlier behaviour may have removed this one;
        // a pointer kept from the first loop could dangle.
        Object* behaviour = Object::FindLoadedObject(instanceID);
        if (behaviour == nullptr)
            continue;
        if (s_BehaviourReleaser != nullptr)
            s_BehaviourReleaser(behaviour);
        else
            behaviour->SetCachedScriptingObject(nullptr);
    }

    std::vector<Object*> objects;
    // The second sweep covers objects that are not script behaviours but still hold a wrapper.
    Object::FindAllDerivedObjectPointers(0, &objects, false);
    for (Object* object : objects)
    {
        if (object->GetCachedScriptingObject() != nullptr)
            object->SetCachedScriptingObject(nullptr);
    }

    // These caches hold classes and methods of the old images, so they are emptied before new ones
    // are loaded.
    ClearEngineScriptingTypes(m_EngineTypes);
    m_MethodCache->Clear();
    m_TypeCache->ClearTypeCache();
    // Emptying the slots also defeats the already-loaded check in LoadAssemblies, which would
    // otherwise skip the engine assembly.
    std::fill(m_AssemblyImages.begin(), m_AssemblyImages.end(), nullptr);

    InstallRuntimeHooksBeforeLoading();
    // Engine on, editor off.
    const bool failed = LoadAssemblies({true, false});
    mono_gc_collect(mono_gc_max_generation());
    if (!failed)
        return kReloadSucceeded;

    // After a failure no table may keep entries, so that lookups answer null instead of a partly
    // built state. AwakeAfterLoad stops at this result and does not call EndReloadAssembly.
    for (size_t i = 0; i < m_AssemblyImages.size() && i < size_t(kFirstScriptAssemblyIndex); ++i)
        m_AssemblyImages[i] = nullptr;
    ClearClassTables();
    ClearVTables();
    ClearEngineScriptingTypes(m_EngineTypes);
    return kReloadFailed;
}

bool MonoManager::EndReloadAssembly(const std::vector<bool>& assemblyBits, double startTime)
{
    // The order matters: the class tables are resolved from the images loaded here, and the engine
    // types are filled after both. The rebuild also runs when a load failed, so the assemblies
    // that did load stay usable.
    const bool failed = LoadAssemblies(assemblyBits);
    RebuildClassTables();
    RebuildEngineScriptingTypes();
    // No script behaviour or script object is expected to be loaded at this point. A nonzero count
    // is logged and does not change the result.
    if (Object::FindAllDerivedObjects(kMonoBehaviourClassID, nullptr, false) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
    if (Object::FindAllDerivedObjects(kMonoScriptClassID, nullptr, false) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0");
    PrintConsole("- Completed reload, in %6.3f seconds\n", GetMonotonicSeconds() - startTime);
    return failed;
}

void MonoManager::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The player loads its assemblies once; there is no second reload.
    if (m_DidReload)
        return;
    // Set before the work starts, so a failed reload is not tried again on a later awake.
    m_DidReload = true;
    if (ReloadAssembly() == kReloadFailed)
    {
        m_FailedToLoadAnAssembly = true;
        return;
    }
    // With the names engine, editor, "Game.dll" and "Extra.dll", where "Extra.dll" is not on disk,
    // the set becomes true, false, true, false.
    std::vector<bool> userAssemblies(m_AssemblyNames.size(), false);
    // The engine bit has to stay on, since a clear bit would empty the slot ReloadAssembly just
    // filled. The check keeps the index valid for an empty name list.
    if (!userAssemblies.empty())
        userAssemblies[kEngineAssemblyIndex] = true;
    for (size_t i = kFirstScriptAssemblyIndex; i < m_AssemblyNames.size(); ++i)
    {
        const std::string path = GetAssemblyPath(m_AssemblyNames[i]);
        userAssemblies[i] = !path.empty() && IsFileCreated(path);
    }
    // This result covers only assemblies whose bit was set. The loop below adds listed script
    // assemblies that have no image, passing over entries with an empty name.
    m_FailedToLoadAnAssembly = EndReloadAssembly(userAssemblies, m_ReloadStartTime);
    // A script assembly missing on disk is skipped without a word here; the
    // player, which cannot run its game without it, names it.
    for (size_t i = kFirstScriptAssemblyIndex; i < m_AssemblyNames.size(); ++i)
        if (!m_AssemblyNames[i].empty() && GetAssemblyImage(int(i)) == nullptr)
            m_FailedToLoadAnAssembly = true;
}

void MonoManager::RebuildClassTables()
{
    // The base call comes first because the loop below reads the m_ClassTable it rebuilds.
    ScriptingManager::RebuildClassTables();
    // Both tables are indexed by class ID and have equal length; an ID without a managed class
    // keeps a null vtable.
    m_VTables.assign(m_ClassTable.size(), nullptr);
    MonoDomain* domain = mono_domain_get();
    for (size_t i = 0; i < m_ClassTable.size(); ++i)
    {
        if (m_ClassTable[i] != nullptr)
            m_VTables[i] = mono_class_vtable(domain, m_ClassTable[i]);
    }
    // Published once filled; the assign above may have moved the buffer, so the earlier address
    // cannot be reused.
    PublishVTables(&m_VTables);
}

void MonoManager::RebuildEngineScriptingTypes()
{
    FillEngineScriptingTypes(m_EngineTypes, *this);
    ScriptingMethodHandle* setProjectFolder = m_EngineTypes.stackTraceUtility_SetProjectFolder;
    // An engine assembly without this method is accepted, and the scripts are then not told the
    // folder.
    if (setProjectFolder == nullptr)
        return;
    // Managed code may run only on a thread the runtime knows, and creating the string argument
    // already needs that.
    if (!IsCurrentThreadAttachedToScripting())
    {
        LogThreadNotAttached();
        return;
    }
    std::string folder = GetCurrentDirectory();
    // The trailing slash is part of what the script receives: "/games/demo" is passed as
    // "/games/demo/".
    if (!folder.empty())
        folder += '/';
    void* arguments[] = {CreateScriptingStringFromStdString(folder)};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(setProjectFolder->method, nullptr, arguments, &exception);
    // The exception is caught through the out argument and logged, so a throwing script method
    // does not fail the reload.
    if (exception != nullptr)
        LogScriptingException(exception, 0, "");
}

MonoVTable* MonoManager::GetVTableForClassID(int classID) const
{
    if (classID < 0 || size_t(classID) >= m_VTables.size())
        return nullptr;
    return m_VTables[size_t(classID)];
}

MonoManager& GetMonoManager()
{
    return *static_cast<MonoManager*>(GetManagerFromSlot(ManagerContext::kMonoManager));
}

MonoManager* GetMonoManagerPtr()
{
    return static_cast<MonoManager*>(GetManagerPtrFromSlot(ManagerContext::kMonoManager));
}

ScriptingClassPtr GetScriptingClassForClassID(int classID)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

int GetClassIDForRegisteredClass(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->ClassIDForScriptingClass(klass) : -1;
}

MonoObject* NewScriptingObjectForClassID(int classID)
{
    // Reads the published table and not the manager, which lets loading threads create wrappers.
    // The acquire loads pair with the release stores in PublishVTables, making the vtable entries
    // written before publishing visible here.
    MonoVTable* const* table = s_VTableTable.load(std::memory_order_acquire);
    const size_t size = s_VTableTableSize.load(std::memory_order_acquire);
    if (table == nullptr || classID < 0 || size_t(classID) >= size)
        return nullptr;
    MonoVTable* vtable = table[classID];
    return vtable != nullptr ? mono_object_new_specific(vtable) : nullptr;
}

ScriptingMethodHandle* GetScriptingMethod(const char* assembly, const char* nameSpace, const char* className,
                                          const char* methodName, int flags)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    return manager->GetScriptingMethodCache().FindMethodInType(assembly, nameSpace, className, methodName, flags);
}

void PostprocessStackTrace(const char* rawStackTrace, std::string& out)
{
    MonoManager* manager = GetMonoManagerPtr();
    // The handle comes from the engine types filled during the reload, so before that, or after a
    // failed engine load, there is none and the caller's text stays as it was.
    ScriptingMethodHandle* postprocess =
        manager != nullptr ? manager->GetCommonClasses().stackTraceUtility_PostprocessStacktrace : nullptr;
    if (postprocess == nullptr)
        return;
    if (!IsCurrentThreadAttachedToScripting())
    {
        LogThreadNotAttached();
        return;
    }
    MonoBoolean hideInternalFrames = 1;
    // The runtime takes a reference argument as the object itself and a value type by address,
    // hence the plain string and the pointer to the flag.
    void* arguments[] = {CreateScriptingString(rawStackTrace), &hideInternalFrames};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(postprocess->method, nullptr, arguments, &exception);
    // The result is not a usable string when the method threw, so this returns before the
    // conversion.
    if (exception != nullptr)
    {
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    out = ScriptingStringToStdString(reinterpret_cast<MonoString*>(result));
}

void MonoManager::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &MonoManager::RegisterClass, nullptr, nullptr, nullptr);
}
