/*
 * Schedules script methods by name as delayed calls and cancels them again. Each entry carries its
 * own copy of the name, which the callback resolves when it fires and which cancelling compares by
 * content.
 */
#include "Runtime/Mono/MonoBehaviourInvokes.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"

#include <string>

const char* const kInvokeRepeatRateError = "Invoke repeat rate has to be larger than 0.00001F)";

namespace
{
constexpr float kMinimumInvokeRepeatRate = 0.00001f;
// Due in both the fixed and the dynamic delayed-call passes of the frame.
constexpr int kInvokeCallMode = kRunFixedFrameRate | kRunDynamicFrameRate;

// The user data of a pending invoke: the method name as UTF-8, owned by the entry.
void FreeInvokeName(void* userData)
{
    delete static_cast<std::string*>(userData);
}

void InvokeCallback(Object* object, void* userData)
{
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    // The method is looked up only now, so a name without a matching method is accepted when
    // scheduled and does nothing when due.
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallMethodInactiveByName(static_cast<std::string*>(userData)->c_str());
}

bool InvokeNameEquals(void* callUserData, void* matchData)
{
    return *static_cast<std::string*>(callUserData) == *static_cast<const std::string*>(matchData);
}

bool MatchEveryInvoke(void*, void*)
{
    return true;
}
} // namespace

bool InvokeRepeating(MonoBehaviour& behaviour, MonoString* methodName, float delay, float repeatRate)
{
    // NaN is refused too.
    if (!(repeatRate > kMinimumInvokeRepeatRate) && repeatRate != 0.0f)
        return false;
    // Allocated only after the rate was accepted; the entry takes it over together with
    // FreeInvokeName.
    auto* name = new std::string(ScriptingStringToStdString(methodName));
    GetDelayedCallManager().CallDelayed(&InvokeCallback, PPtr<Object>(&behaviour), delay, name, repeatRate,
                                        &FreeInvokeName, kInvokeCallMode);
    return true;
}

void MonoBehaviour::CancelInvoke(const char* methodName)
{
    std::string name(methodName != nullptr ? methodName : "");
    // The behaviour and InvokeCallback narrow the match to this object's invokes, whose user data
    // InvokeNameEquals can read as a string. The local name only has to last for this call.
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(this), &InvokeCallback, &InvokeNameEquals, &name);
}

void MonoBehaviour::CancelAllInvokes()
{
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(this), &InvokeCallback, &MatchEveryInvoke, nullptr);
}
