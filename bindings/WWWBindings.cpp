// Natives of NexilEngine.WWW: the managed request owns one reference on an
// engine web request through its pointer field. Every instance native on a
// disposed request (or a null one) raises System.NullReferenceException
// "WWW class has already been disposed.", never "GetRef".
#include "bindings/WWWBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/WWWCached.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/www/WWW.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kNoPostData = -1;

struct DroppedRequest
{
    WWW* request;
    bool cancel;
};

// Requests let go of off the main thread, in the order they were dropped.
Mutex s_DroppedMutex;
// Guarded by s_DroppedMutex.
std::vector<DroppedRequest> s_Dropped;

void EndRequest(WWW* request, bool cancel)
{
    if (cancel)
        request->Cancel();
    request->Release();
}

WWW* RequestOrRaise(MonoObject* self)
{
    if (Thread::CurrentThreadIsMainThread())
        ReleaseWWWRequestsDroppedOffMainThread();
    auto* request = static_cast<WWW*>(GetScriptingNativePointer(self));
    if (request == nullptr)
        SetPendingNullReferenceException("WWW class has already been disposed.");
    return request;
}

bool RefuseCachedDownload(WWW& request)
{
    if (request.GetType() != WWWCached::kRequestType)
        return false;
    ErrorString("WWWCached data can only be accessed using the assetBundle property!");
    return true;
}

// Name 0, value 0, name 1, value 1, ...: a later pair of the same name wins;
// a trailing name without a value is ignored.
WWWHeaders HeadersFromPairs(MonoArray* pairs)
{
    WWWHeaders headers;
    const int length = GetScriptingArrayLength(pairs);
    for (int i = 0; i + 1 < length; i += 2)
    {
        const std::string name =
            ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(pairs, i)));
        headers[name] =
            ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(pairs, i + 1)));
    }
    return headers;
}

void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* iHeaders)
{
    if (self == nullptr)
    {
        SetPendingNullReferenceException("WWW class has already been disposed.");
        return;
    }
    if (Thread::CurrentThreadIsMainThread())
        ReleaseWWWRequestsDroppedOffMainThread();
    const std::string address = ScriptingStringToStdString(url);
    const WWWHeaders headers = HeadersFromPairs(iHeaders);
    const char* data = nullptr;
    int length = kNoPostData;
    if (postData != nullptr)
    {
        length = GetScriptingArrayLength(postData);
        data = length > 0 ? static_cast<const char*>(GetScriptingArrayElementPtr(postData, 0, 1)) : "";
    }
    // The platform request copies the body before Create returns.
    WWW* request = WWW::Create(address.c_str(), data, length, headers, false, 0, 0);
    // A second initialisation of the same object lets go of the first request.
    if (auto* previous = static_cast<WWW*>(GetScriptingNativePointer(self)))
        EndRequest(previous, true);
    SetScriptingNativePointer(self, request);
}

// An asset-bundle download through the download cache; it starts at once
// (from the cache on the preload thread, else over the network).
void WWW_CachedConstructor(MonoObject* self, MonoString* url, int version, uint32_t crc)
{
    if (self == nullptr)
    {
        SetPendingNullReferenceException("WWW class has already been disposed.");
        return;
    }
    if (Thread::CurrentThreadIsMainThread())
        ReleaseWWWRequestsDroppedOffMainThread();
    const std::string address = ScriptingStringToStdString(url);
    // The managed object holds the request's first reference.
    WWW* request = new WWWCached(address.c_str(), version, crc);
    if (auto* previous = static_cast<WWW*>(GetScriptingNativePointer(self)))
        EndRequest(previous, true);
    SetScriptingNativePointer(self, request);
}

void WWW_DestroyWWW(MonoObject* self, MonoBoolean cancel)
{
    if (self == nullptr)
        return;
    auto* request = static_cast<WWW*>(GetScriptingNativePointer(self));
    SetScriptingNativePointer(self, nullptr);
    if (request == nullptr)
        return;
    if (Thread::CurrentThreadIsMainThread())
    {
        ReleaseWWWRequestsDroppedOffMainThread();
        EndRequest(request, cancel != 0);
        return;
    }
    MutexLock lock(s_DroppedMutex);
    s_Dropped.push_back({request, cancel != 0});
}

MonoArray* WWW_get_bytes(MonoObject* self)
{
    WWW* request = RequestOrRaise(self);
    if (request == nullptr || RefuseCachedDownload(*request))
        return nullptr;
    if (request->GetSecurityPolicy() != WWW::kSecurityPolicyAccessAllowed)
    {
        SetPendingSecurityException("No valid crossdomain policy available to allow access");
        return nullptr;
    }
    if (!request->IsDone())
        return CreateScriptingArray(mono_get_byte_class(), 0);
    const uint8_t* data = request->GetData();
    const size_t size = data != nullptr ? request->GetSize() : 0;
    // A managed array holds at most 2^31 - 1 bytes.
    if (size > size_t(std::numeric_limits<int32_t>::max()))
    {
        ErrorString("WWW: the downloaded data is too large for a byte array");
        return nullptr;
    }
    MonoArray* bytes = CreateScriptingArray(mono_get_byte_class(), int(size));
    if (bytes != nullptr && size > 0)
        std::memcpy(GetScriptingArrayElementPtr(bytes, 0, 1), data, size);
    return bytes;
}

MonoString* WWW_get_error(MonoObject* self)
{
    WWW* request = RequestOrRaise(self);
    if (request == nullptr)
        return nullptr;
    const char* error = request->GetError();
    return error != nullptr ? CreateScriptingString(error) : nullptr;
}

MonoBoolean WWW_get_isDone(MonoObject* self)
{
    WWW* request = RequestOrRaise(self);
    return request != nullptr && request->IsDone();
}

float WWW_get_progress(MonoObject* self)
{
    WWW* request = RequestOrRaise(self);
    return request != nullptr ? request->GetProgress() : 0.0f;
}

// The downloaded web archive opened as an asset bundle; null before the
// download ends and for responses that are not a usable bundle.
// The texture is made and decoded on the main thread, as scripts ask for it.
MonoObject* WWW_get_texture(MonoObject* self)
{
    WWW* request = RequestOrRaise(self);
    if (request == nullptr || RefuseCachedDownload(*request))
        return nullptr;
    if (request->GetSecurityPolicy() != WWW::kSecurityPolicyAccessAllowed)
    {
        SetPendingSecurityException("No valid crossdomain policy available to allow access");
        return nullptr;
    }
    if (!request->IsDone())
        return nullptr;
    const uint8_t* data = request->GetData();
    Texture2D* texture = CreateTextureFromImageBytes(data, data != nullptr ? request->GetSize() : 0);
    return texture != nullptr ? GetScriptingWrapper(texture) : nullptr;
}

MonoObject* WWW_get_assetBundle(MonoObject* self)
{
    WWW* request = RequestOrRaise(self);
    if (request == nullptr)
        return nullptr;
    AssetBundle* bundle = ExtractAssetBundle(*request);
    return bundle != nullptr ? GetScriptingWrapper(bundle) : nullptr;
}

NEXIL_REGISTER_INTERNAL_CALL(WWW, InitWWW)
NEXIL_REGISTER_INTERNAL_CALL_NAMED(WWW, CachedConstructor, ".ctor")
NEXIL_REGISTER_INTERNAL_CALL(WWW, DestroyWWW)
NEXIL_REGISTER_INTERNAL_CALL(WWW, get_bytes)
NEXIL_REGISTER_INTERNAL_CALL(WWW, get_error)
NEXIL_REGISTER_INTERNAL_CALL(WWW, get_isDone)
NEXIL_REGISTER_INTERNAL_CALL(WWW, get_progress)
NEXIL_REGISTER_INTERNAL_CALL(WWW, get_assetBundle)
NEXIL_REGISTER_INTERNAL_CALL(WWW, get_texture)
} // namespace

void ReleaseWWWRequestsDroppedOffMainThread()
{
    std::vector<DroppedRequest> dropped;
    {
        MutexLock lock(s_DroppedMutex);
        if (s_Dropped.empty())
            return;
        dropped.swap(s_Dropped);
    }
    for (const DroppedRequest& entry : dropped)
        EndRequest(entry.request, entry.cancel);
}

void RegisterWWWBindings()
{
    Register_WWW_InitWWW();
    Register_WWW_DestroyWWW();
    Register_WWW_get_bytes();
    Register_WWW_get_error();
    Register_WWW_get_isDone();
    Register_WWW_get_progress();
}

void RegisterWWWAssetBundleBindings()
{
    Register_WWW_get_assetBundle();
    Register_WWW_get_texture();
    Register_WWW_CachedConstructor();
}
