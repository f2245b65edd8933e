// Natives of NexilEngine.AssetBundleCreateRequest: the managed request owns
// one reference on an engine AssetBundleCreateOperation through the pointer
// field it inherits from AsyncOperation.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleCreateOperation.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/PPtr.h"

#include <mono/metadata/object.h>

namespace
{
constexpr const char* kMissingOperation = "GetRef";

// The engine makes every request together with its operation; a request made
// any other way has none and raises System.NullReferenceException "GetRef".
AssetBundleCreateOperation* OperationOrRaise(MonoObject* self)
{
    auto* operation = static_cast<AsyncOperation*>(GetScriptingNativePointer(self));
    if (operation == nullptr)
    {
        SetPendingNullReferenceException("%s", kMissingOperation);
        return nullptr;
    }
    return static_cast<AssetBundleCreateOperation*>(operation);
}

// The created bundle, loaded on demand through its instance ID; null while
// the operation runs, when it failed, and once the bundle is unloaded.
MonoObject* AssetBundleCreateRequest_get_assetBundle(MonoObject* self)
{
    AssetBundleCreateOperation* operation = OperationOrRaise(self);
    if (operation == nullptr)
        return nullptr;
    AssetBundle* bundle = PPtr<AssetBundle>(operation->GetAssetBundleInstanceID());
    return bundle != nullptr ? GetScriptingWrapper(bundle) : nullptr;
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(MonoObject* self)
{
    if (AssetBundleCreateOperation* operation = OperationOrRaise(self))
        operation->DisableCompatibilityChecks();
}

NEXIL_REGISTER_INTERNAL_CALL(AssetBundleCreateRequest, get_assetBundle)
NEXIL_REGISTER_INTERNAL_CALL(AssetBundleCreateRequest, DisableCompatibilityChecks)
} // namespace

void RegisterAssetBundleCreateRequestBindings()
{
    Register_AssetBundleCreateRequest_get_assetBundle();
    Register_AssetBundleCreateRequest_DisableCompatibilityChecks();
}
