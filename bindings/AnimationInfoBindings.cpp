// Natives of the small animation-info types: a clip named by instance ID and
// the name hash the animator's state and transition records compare.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/objects/PPtr.h"

#include <mono/metadata/object.h>

#include <cstddef>
#include <cstdint>

namespace
{
MonoObject* AnimationInfo_ClipInstanceToScriptingObject(int instanceID)
{
    AnimationClip* clip = PPtr<AnimationClip>(instanceID);
    return clip != nullptr ? GetScriptingWrapper(clip) : nullptr;
}

// CRC-32 of the name's UTF-8 bytes; null hashes as the empty text (0). Plain
// ASCII names are hashed straight from their characters, in chunks, without
// converting the whole string.
int Animator_StringToHash(MonoString* name)
{
    if (name == nullptr)
        return 0;
    const mono_unichar2* chars = mono_string_chars(name);
    const size_t length = size_t(mono_string_length(name));
    for (size_t i = 0; i < length; ++i)
    {
        if (chars[i] >= 0x80)
            return int(ComputeCRC32(ScriptingStringToStdString(name)));
    }
    constexpr size_t kChunk = 256;
    char bytes[kChunk];
    uint32_t crc = ComputeCRC32({});
    for (size_t start = 0; start < length; start += kChunk)
    {
        const size_t count = length - start < kChunk ? length - start : kChunk;
        for (size_t i = 0; i < count; ++i)
            bytes[i] = char(chars[start + i]);
        crc = UpdateCRC32(crc, {bytes, count});
    }
    return int(crc);
}

NEXIL_REGISTER_INTERNAL_CALL(AnimationInfo, ClipInstanceToScriptingObject)
NEXIL_REGISTER_INTERNAL_CALL(Animator, StringToHash)
} // namespace

void RegisterAnimationInfoBindings()
{
    Register_AnimationInfo_ClipInstanceToScriptingObject();
    Register_Animator_StringToHash();
}
