/*
 * Calls a static C# counter through Mono's embedding API and turns a mismatch into a failed
 * benchmark. ExpectUpdateCount takes the count and hands it to ExpectUpdates, so the -1 of a
 * failed lookup is reported like a wrong count.
 */
#include "bench/UpdateCount.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

long long TakeCount(MonoImage* image, const char* nameSpace, const char* className, const char* methodName)
{
    MonoClass* klass = image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
    // The 0 asks for the overload without parameters, so the invoke below passes no arguments.
    MonoMethod* take = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, 0) : nullptr;
    if (take == nullptr)
        return -1;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(take, nullptr, nullptr, &exception);
    if (exception != nullptr || result == nullptr)
        return -1;
    // Read as a 32-bit int and then widened: the C# method must return int.
    return *static_cast<int*>(mono_object_unbox(result));
}

long long TakeUpdateCount(MonoImage* image)
{
    return TakeCount(image, "NexilEngine.Benchmarks", "UpdateCount", "Take");
}

void ExpectUpdates(benchmark::State& state, long long counted, long long expected)
{
    if (counted != expected)
    {
        const std::string message = "the scripts ran " + std::to_string(counted) + " Updates, not " +
                                    std::to_string(expected) + " (one per script and frame)";
        state.SkipWithError(message.c_str());
    }
}

void ExpectUpdateCount(benchmark::State& state, MonoImage* image, long long expected)
{
    ExpectUpdates(state, TakeUpdateCount(image), expected);
}
