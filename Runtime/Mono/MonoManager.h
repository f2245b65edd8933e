#pragma once

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/objects/ManagerContext.h"

#include <string>
#include <vector>


// The script manager of the managed runtime (class 116, manager slot 5),
// loaded from the global settings. Its AwakeAfterLoad loads the build's
// assemblies once: index 0 the engine assembly, index 1 the editor assembly
// (never loaded by the player), 2 and up the script assemblies, all from the
// "Managed" folder of the data folder.
class MonoManager : public ScriptingManager, public IScriptingTypeProvider
{
    NEXIL_DECLARE_OBJECT_CLASS(MonoManager, ScriptingManager, 116, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // What the reload answers.
    enum ReloadResult : int
    {
        kReloadSucceeded = 0,
        kReloadFailed = 2,
    };

    static constexpr int kEngineAssemblyIndex = 0;
    static constexpr int kEditorAssemblyIndex = 1;
    static constexpr int kFirstScriptAssemblyIndex = 2;

    MonoManager(MemoryLabel label, ObjectCreationMode mode);
    ~MonoManager() override;

    void AwakeAfterLoad(int awakeMode) override;
    void RebuildClassTables() override;
    // Fills the engine scripting types, then tells the scripts the project folder.
    virtual void RebuildEngineScriptingTypes();

    // IScriptingTypeProvider: the GetScriptingClass search.
    ScriptingClassPtr LookupNativeType(const char* assembly, const char* nameSpace, const char* className) override;
    ScriptingClassPtr TypeFromNativeType(ScriptingClassPtr nativeType) override { return nativeType; }
    void ReleaseProvidedType(ScriptingClassPtr) override {}

    // The core library first, then each loaded image in list order; first hit wins.
    ScriptingClassPtr GetScriptingClass(const char* nameSpace, const char* className) const;
    ScriptingClassPtr GetScriptingClass(const char* assembly, const char* nameSpace, const char* className)
    {
        return LookupNativeType(assembly, nameSpace, className);
    }
    ScriptingClassPtr GetScriptingClassFromAssembly(const std::string& assemblyFileName, const char* nameSpace,
                                                    const char* className) const;
    // The class of that name in namespace "NexilEngine" of the engine assembly;
    // a missing required class is logged.
    ScriptingClassPtr GetEngineClass(const char* className, bool optional = false) const;
    // The class in "NexilEngine", "NexilEditor" or "NexilEditorInternal", then
    // its method of that name with any parameter count.
    ScriptingMethodPtr FindEngineStaticMethod(const char* className, const char* methodName) const;

    int GetAssemblyIndex(const std::string& fileName) const;
    int GetImageIndex(ScriptingImagePtr image) const;
    ScriptingImagePtr GetAssemblyImage(int index) const;
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    // Only before the reload (tests and the build writer).
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }
    // The assembly's file in the "Managed" folder of the data folder, absolute;
    // empty for a name that could leave that folder.
    std::string GetAssemblyPath(const std::string& fileName) const;

    // Loads the assemblies whose bits are set, clears the image slots of the
    // clear ones; answers true when a load failed.
    bool LoadAssemblies(const std::vector<bool>& assemblyBits);
    // Unloads everything and loads the engine assembly again; kReloadFailed
    // when it could not be loaded.
    int ReloadAssembly();
    // Loads the script assemblies of the set, rebuilds the tables; answers the failed flag.
    bool EndReloadAssembly(const std::vector<bool>& assemblyBits, double startTime);

    // True after the player's reload when the engine assembly or a script
    // assembly the data lists is not loaded (missing on disk or failed): the
    // game cannot run.
    bool FailedToLoadAnAssembly() const { return m_FailedToLoadAnAssembly; }

    // The runtime vtable for fast wrapper creation; null when none.
    MonoVTable* GetVTableForClassID(int classID) const;

    // Registers the class's callbacks with the class registry (the generated class list).
    static void ClassRegistrationStub();

private:
    void ClearVTables();

    std::vector<ScriptingImagePtr> m_AssemblyImages;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoVTable*> m_VTables;
    bool m_DidReload = false;
    bool m_FailedToLoadAnAssembly = false;
    double m_ReloadStartTime = 0.0;
};

// Slot 5 of the manager table: GetMonoManager expects it filled, GetMonoManagerPtr
// answers null while it is empty.
MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();

// Null when the class ID has no managed class (or no manager exists).
ScriptingClassPtr GetScriptingClassForClassID(int classID);
// -1 when the class is not an exact entry of the class-ID map.
int GetClassIDForRegisteredClass(ScriptingClassPtr klass);
// A new managed object of the class's runtime vtable, no constructor run; null
// when the class has no vtable. One array index and one allocation.
MonoObject* NewScriptingObjectForClassID(int classID);

// The method by assembly, namespace, class and name through the script
// manager's method cache (base classes searched unless the flags say not to);
// null without a manager.
ScriptingMethodHandle* GetScriptingMethod(const char* assembly, const char* nameSpace, const char* className,
                                          const char* methodName, int flags);

// Formats a raw managed stack trace through StackTraceUtility.PostprocessStacktrace;
// the out text is left alone when that is unavailable or throws.
void PostprocessStackTrace(const char* rawStackTrace, std::string& out);

// Releases one behaviour's managed instance during the reload (its wrapper's
// pointer cleared, its method table and script cache released). The script
// behaviours install it; without it the reload only drops the cached wrapper.
using BehaviourInstanceReleaser = void (*)(Object* behaviour);
void SetBehaviourInstanceReleaser(BehaviourInstanceReleaser releaser);
