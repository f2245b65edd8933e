#include "Runtime/Mono/ScriptUpdatePass.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingMethodHandle.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// A slot's state in the shared array, as the managed loop reads it. Slot 0 of
// the array is not a behaviour: the engine sets it when some game object's
// activity changed during the pass, and the loop then asks for the states of
// the slots still to come (Refresh).
constexpr int32_t kLeftThePass = 0;
constexpr int32_t kCallDirectly = 1;
constexpr int32_t kCallThroughEngine = 2;

class ScriptUpdatePassRunner;
// The runners in the middle of their Run, innermost last (passes do not nest
// in practice; a few at most).
std::vector<ScriptUpdatePassRunner*> s_RunningPasses;
bool s_InternalCallsRegistered = false;

class ScriptUpdatePassRunner final : public BehaviourPassRunner
{
public:
    explicit ScriptUpdatePassRunner(int methodIndex) : m_MethodIndex(methodIndex) {}
    ~ScriptUpdatePassRunner() override
    {
        ReleaseCells();
        FreeScriptingGCHandle(m_StatesHandle);
        FreeScriptingGCHandle(m_PassHandle);
        for (auto& [method, handle] : m_MethodObjects)
            FreeScriptingGCHandle(handle);
    }
    ScriptUpdatePassRunner(const ScriptUpdatePassRunner&) = delete;
    ScriptUpdatePassRunner& operator=(const ScriptUpdatePassRunner&) = delete;

    bool Prepare(const std::vector<BehaviourListNode*>& nodes) override;
    void Run() override;

    // The slot's call through the behaviour's own checks (first Start, active
    // game object, instance); its state becomes direct when they now hold.
    void CallThroughEngine(int slot)
    {
        if (slot < 1 || size_t(slot) > m_Behaviours.size() || m_States[slot] == kLeftThePass)
            return;
        m_Behaviours[size_t(slot - 1)]->CallUpdateMethod(m_MethodIndex);
        if (m_States[slot] != kLeftThePass)
            m_States[slot] = StateOf(size_t(slot));
    }
    // The states of the slots from first on, looked at again.
    void Refresh(int first)
    {
        m_States[0] = 0;
        for (size_t slot = size_t(std::max(first, 1)); slot <= m_Behaviours.size(); ++slot)
            if (m_States[slot] != kLeftThePass)
                m_States[slot] = StateOf(slot);
    }
    void NoteActivityChange() { m_States[0] = 1; }

private:
    bool CanCallDirectly(MonoBehaviour& behaviour)
    {
        return behaviour.DidStart() && behaviour.GetInstance() != nullptr &&
               behaviour.GetMethod(m_MethodIndex) != nullptr && behaviour.IsGameObjectActiveForScripts();
    }
    int32_t StateOf(size_t slot)
    {
        return m_Directs[slot - 1] && CanCallDirectly(*m_Behaviours[slot - 1]) ? kCallDirectly : kCallThroughEngine;
    }
    // The managed pass object of the engine assembly loaded now; false without one.
    bool EnsureManagedPass();
    MonoObject* MethodObject(ScriptingMethodHandle& method);
    void ReleaseCells()
    {
        for (size_t i = 0; i < m_Nodes.size(); ++i)
            if (m_States != nullptr && m_States[i + 1] != kLeftThePass)
                m_Nodes[i]->SetPassCell(nullptr);
        m_Nodes.clear();
        m_Behaviours.clear();
        m_Directs.clear();
    }

    int m_MethodIndex;
    MonoClass* m_PassClass = nullptr;
    MonoMethod* m_PrepareMethod = nullptr;
    MonoMethod* m_RunMethod = nullptr;
    uint32_t m_PassHandle = 0;
    uint32_t m_StatesHandle = 0;
    int32_t* m_States = nullptr;
    std::vector<BehaviourListNode*> m_Nodes;
    std::vector<MonoBehaviour*> m_Behaviours;
    // Whether the managed loop could bind the slot's method (false: every call
    // goes through the engine).
    std::vector<bool> m_Directs;
    uint32_t m_ActivityChanges = 0;
    // Reflection objects of the methods, kept alive for the loop's bindings.
    std::unordered_map<MonoMethod*, uint32_t> m_MethodObjects;
    // Scratch of Prepare: each node's slot in the last snapshot, or -1.
    std::vector<int32_t> m_PreviousSlots;
};

bool ScriptUpdatePassRunner::EnsureManagedPass()
{
    RegisterScriptUpdatePassInternalCalls();
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->GetScriptingClass("NexilEngine", "ScriptUpdatePass") : nullptr;
    if (klass == nullptr)
        return false;
    if (klass == m_PassClass && m_PassHandle != 0)
        return true;
    m_PrepareMethod = mono_class_get_method_from_name(klass, "Prepare", 5);
    m_RunMethod = mono_class_get_method_from_name(klass, "Run", 0);
    if (m_PrepareMethod == nullptr || m_RunMethod == nullptr)
        return false;
    MonoObject* pass = mono_object_new(mono_domain_get(), klass);
    if (pass == nullptr)
        return false;
    mono_runtime_object_init(pass);
    FreeScriptingGCHandle(m_PassHandle);
    m_PassHandle = mono_gchandle_new(pass, 0);
    m_PassClass = klass;
    return true;
}

MonoObject* ScriptUpdatePassRunner::MethodObject(ScriptingMethodHandle& method)
{
    auto found = m_MethodObjects.find(method.method);
    if (found != m_MethodObjects.end())
        return mono_gchandle_get_target(found->second);
    MonoObject* object = reinterpret_cast<MonoObject*>(
        mono_method_get_object(mono_domain_get(), method.method, mono_method_get_class(method.method)));
    if (object != nullptr)
        m_MethodObjects.emplace(method.method, mono_gchandle_new(object, 0));
    return object;
}

bool ScriptUpdatePassRunner::Prepare(const std::vector<BehaviourListNode*>& nodes)
{
    // Where each node sat in the last snapshot, read from the cell it was
    // given (a node that left its list since has none): the managed loop
    // takes those slots' calls over and binds only the newcomers.
    const uintptr_t count = nodes.size();
    std::vector<int32_t>& previous = m_PreviousSlots;
    previous.assign(count, -1);
    const bool samePass = m_PassClass != nullptr && m_PassHandle != 0 && m_States != nullptr;
    if (samePass)
    {
        const int32_t* firstCell = m_States + 1;
        for (uintptr_t i = 0; i < count; ++i)
        {
            const int32_t* cell = nodes[i]->GetPassCell();
            if (cell < firstCell || cell >= firstCell + m_Nodes.size())
                continue;
            const size_t slot = size_t(cell - firstCell);
            if (m_Nodes[slot] == nodes[i])
                previous[i] = int32_t(slot);
        }
    }
    ReleaseCells();
    for (BehaviourListNode* node : nodes)
    {
        Behaviour* owner = node->GetOwner();
        if (owner == nullptr || !Object::IsDerivedFromClassID(owner->GetCachedClassID(), MonoBehaviour::kClassID))
            return false;
    }
    MonoClass* passClass = m_PassClass;
    if (!EnsureManagedPass())
        return false;
    // A new managed pass (the engine assembly loaded again) knows no slot.
    if (m_PassClass != passClass)
        previous.assign(count, -1);

    MonoDomain* domain = mono_domain_get();
    MonoArray* targets = mono_array_new(domain, mono_get_object_class(), count);
    MonoArray* methods = mono_array_new(domain, mono_get_object_class(), count);
    MonoArray* states = mono_array_new(domain, mono_get_int32_class(), count + 1);
    MonoArray* ids = mono_array_new(domain, mono_get_int32_class(), count);
    MonoArray* slots = mono_array_new(domain, mono_get_int32_class(), count);
    if (targets == nullptr || methods == nullptr || states == nullptr || ids == nullptr || slots == nullptr)
        return false;
    for (uintptr_t i = 0; i < count; ++i)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(nodes[i]->GetOwner());
        mono_array_set(ids, int32_t, i, behaviour->GetInstanceID());
        mono_array_set(slots, int32_t, i, previous[i]);
        if (previous[i] >= 0)
            continue;
        MonoObject* instance = behaviour->GetInstance();
        ScriptingMethodHandle* method = behaviour->GetMethod(m_MethodIndex);
        if (instance != nullptr && method != nullptr && method->isInstance && method->method != nullptr)
        {
            mono_array_setref(targets, i, instance);
            mono_array_setref(methods, i, MethodObject(*method));
        }
    }

    MonoException* exception = nullptr;
    void* arguments[] = {targets, methods, states, ids, slots};
    mono_runtime_invoke(m_PrepareMethod, mono_gchandle_get_target(m_PassHandle), arguments,
                        reinterpret_cast<MonoObject**>(&exception));
    if (exception != nullptr)
    {
        LogScriptingException(reinterpret_cast<MonoObject*>(exception));
        return false;
    }

    // The managed loop marked with -1 the slots whose method it could not bind.
    FreeScriptingGCHandle(m_StatesHandle);
    m_StatesHandle = mono_gchandle_new(reinterpret_cast<MonoObject*>(states), 1);
    m_States = mono_array_addr(states, int32_t, 0);
    m_Nodes = nodes;
    m_Behaviours.resize(count);
    m_Directs.resize(count);
    for (uintptr_t i = 0; i < count; ++i)
    {
        m_Behaviours[i] = static_cast<MonoBehaviour*>(nodes[i]->GetOwner());
        m_Directs[i] = m_States[i + 1] != -1;
        m_States[i + 1] = StateOf(i + 1);
        nodes[i]->SetPassCell(&m_States[i + 1]);
    }
    m_States[0] = 0;
    m_ActivityChanges = GameObject::ActivityChangeCount();
    return true;
}

void ScriptUpdatePassRunner::Run()
{
    if (m_Nodes.empty())
        return;
    if (m_ActivityChanges != GameObject::ActivityChangeCount())
    {
        Refresh(1);
        m_ActivityChanges = GameObject::ActivityChangeCount();
    }
    s_RunningPasses.push_back(this);
    MonoException* exception = nullptr;
    mono_runtime_invoke(m_RunMethod, mono_gchandle_get_target(m_PassHandle), nullptr,
                        reinterpret_cast<MonoObject**>(&exception));
    s_RunningPasses.pop_back();
    // Changes made during the pass were seen by its loop; the next pass starts from here.
    m_ActivityChanges = GameObject::ActivityChangeCount();
    if (exception != nullptr)
        LogScriptingException(reinterpret_cast<MonoObject*>(exception));
}

int MethodIndexOf(BehaviourPass pass)
{
    switch (pass)
    {
    case BehaviourPass::kFixedUpdate:
        return kFixedUpdate;
    case BehaviourPass::kLateUpdate:
        return kLateUpdate;
    case BehaviourPass::kUpdate:
        break;
    }
    return kUpdate;
}

std::unique_ptr<BehaviourPassRunner> MakeScriptUpdatePassRunner(BehaviourPass pass)
{
    return std::make_unique<ScriptUpdatePassRunner>(MethodIndexOf(pass));
}

void NoteActivityChangeToRunningPasses()
{
    for (ScriptUpdatePassRunner* runner : s_RunningPasses)
        runner->NoteActivityChange();
}

// The internal calls of NexilEngine.ScriptUpdatePass.
void ScriptUpdatePass_CallThroughEngine(intptr_t runner, int32_t slot)
{
    reinterpret_cast<ScriptUpdatePassRunner*>(runner)->CallThroughEngine(slot);
}

void ScriptUpdatePass_Refresh(intptr_t runner, int32_t first)
{
    reinterpret_cast<ScriptUpdatePassRunner*>(runner)->Refresh(first);
}

void ScriptUpdatePass_LogException(MonoObject* exception, int32_t instanceID)
{
    LogScriptingException(exception, instanceID, "");
}

intptr_t ScriptUpdatePass_RunningPass()
{
    return s_RunningPasses.empty() ? 0 : reinterpret_cast<intptr_t>(s_RunningPasses.back());
}
} // namespace

void RegisterScriptUpdatePassInternalCalls()
{
    if (!s_InternalCallsRegistered)
    {
        AddInternalCall("NexilEngine.ScriptUpdatePass::CallThroughEngine",
                        reinterpret_cast<const void*>(&ScriptUpdatePass_CallThroughEngine));
        AddInternalCall("NexilEngine.ScriptUpdatePass::Refresh", reinterpret_cast<const void*>(&ScriptUpdatePass_Refresh));
        AddInternalCall("NexilEngine.ScriptUpdatePass::LogException",
                        reinterpret_cast<const void*>(&ScriptUpdatePass_LogException));
        AddInternalCall("NexilEngine.ScriptUpdatePass::RunningPass",
                        reinterpret_cast<const void*>(&ScriptUpdatePass_RunningPass));
        s_InternalCallsRegistered = true;
    }
}

void InstallScriptUpdatePasses()
{
    GameObject::SetActivityChangeHook(&NoteActivityChangeToRunningPasses);
    SetBehaviourPassRunnerFactory(&MakeScriptUpdatePassRunner);
}

void UninstallScriptUpdatePasses()
{
    SetBehaviourPassRunnerFactory(nullptr);
    GameObject::SetActivityChangeHook(nullptr);
}
