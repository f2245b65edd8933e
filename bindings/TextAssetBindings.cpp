// Natives of NexilEngine.TextAsset: its bytes as text and as a byte array.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/objects/TextAsset.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
// Text that is not well-formed UTF-8 gives "".
MonoString* TextAsset_get_text(MonoObject* self)
{
    TextAsset* asset = Bindings::ScriptingObjectToObjectOrRaise<TextAsset>(self);
    if (asset == nullptr)
        return nullptr;
    const EngineString& script = asset->GetScriptText();
    // The length is passed with the pointer, so the text's extent comes from the stored size and
    // not from a terminator.
    return CreateScriptingStringWithLength(script.data(), script.size());
}

// Returns the stored bytes with no decoding, so data that is not valid UTF-8 still arrives whole.
// Each call fills a new array, and a script that writes to it does not change the asset.
MonoArray* TextAsset_get_bytes(MonoObject* self)
{
    TextAsset* asset = Bindings::ScriptingObjectToObjectOrRaise<TextAsset>(self);
    if (asset == nullptr)
        return nullptr;
    const EngineString& script = asset->GetScriptText();
    MonoArray* bytes = CreateScriptingArray(mono_get_byte_class(), int(script.size()));
    // An empty asset gives an array of length 0 rather than null; it has no element 0 to point at,
    // so the copy is skipped.
    if (bytes != nullptr && !script.empty())
        std::memcpy(GetScriptingArrayElementPtr(bytes, 0, 1), script.data(), script.size());
    return bytes;
}

NEXIL_REGISTER_INTERNAL_CALL(TextAsset, get_text)
NEXIL_REGISTER_INTERNAL_CALL(TextAsset, get_bytes)
} // namespace

void RegisterTextAssetBindings()
{
    Register_TextAsset_get_text();
    Register_TextAsset_get_bytes();
}
