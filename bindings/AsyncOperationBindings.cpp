// Natives of NexilEngine.AsyncOperation: the managed operation owns one
// reference on an engine AsyncOperation through its pointer field.
#include "bindings/AsyncOperationBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Loading/AsyncOperation.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldValues.h"

#include <mono/metadata/appdomain.h>

namespace
{
constexpr const char* kMissingOperation = "GetRef";

// Releases the reference and clears the field, so that a second call (the
// finalizer after an explicit call) cannot release it again; an empty field
// is ignored, since the finalizer must never throw.
void AsyncOperation_InternalDestroy(MonoObject* self)
{
    if (self == nullptr)
    {
        SetPendingNullReferenceException("%s", kMissingOperation);
        return;
    }
    auto* operation = static_cast<AsyncOperation*>(GetScriptingNativePointer(self));
    if (operation == nullptr)
        return;
    SetScriptingNativePointer(self, nullptr);
    operation->Release();
}

MonoBoolean AsyncOperation_get_isDone(MonoObject* self)
{
    auto* operation = static_cast<AsyncOperation*>(GetScriptingNativePointer(self));
    if (operation == nullptr)
    {
        SetPendingNullReferenceException("%s", kMissingOperation);
        return 0;
    }
    return operation->IsDone();
}

NEXIL_REGISTER_INTERNAL_CALL(AsyncOperation, InternalDestroy)
NEXIL_REGISTER_INTERNAL_CALL(AsyncOperation, get_isDone)
} // namespace

MonoObject* CreateScriptingAsyncOperation(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClasses().asyncOperation : nullptr;
    MonoObject* wrapper = klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
    if (wrapper == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    SetScriptingNativePointer(wrapper, operation);
    return wrapper;
}

void RegisterAsyncOperationBindings()
{
    Register_AsyncOperation_InternalDestroy();
    Register_AsyncOperation_get_isDone();
}
