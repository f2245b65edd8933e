// Natives of NexilEngine.Gradient: the managed gradient owns one engine
// gradient through its pointer field, made by Init and freed by Cleanup.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/PendingScriptingException.h"

#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/foundation/curves/Gradient.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// A class of the engine assembly, found next to the class of the object.
MonoClass* EngineClassBeside(MonoObject* self, const char* name)
{
    // The image is taken from the class of self, so self must be non-null and its class must live
    // in the same assembly as the named one. Mono returns null when the image has no such class.
    return mono_class_from_name(mono_class_get_image(mono_object_get_class(self)), "NexilEngine", name);
}

// Text of the null reference exception. It is passed as the argument of "%s", not as the format
// itself.
constexpr const char* kMissingGradient = "GetRef";
// Turns a byte channel into a 0..1 float: 51 reads as 51 / 255 = 0.2.
constexpr float kByteScale = 255.0f;
// Turns a stored key time into a 0..1 float: 65535 reads as 1.0 and 13107 as 0.2.
constexpr float kTimeScale = 65535.0f;

// Four floats r, g, b, a: the managed Color returned by value.
struct ScriptColor
{
    // The order and size of these fields are the layout the managed side receives, so a reordered
    // or added field would shift the channels.
    float r, g, b, a;
};

// The exception is only left pending: control comes back here and null is returned, so a caller
// must test the result and leave without touching the gradient.
Gradient* GradientOrRaise(MonoObject* self)
{
    auto* gradient = static_cast<Gradient*>(GetScriptingNativePointer(self));
    if (gradient == nullptr)
        SetPendingNullReferenceException("%s", kMissingGradient);
    return gradient;
}

// The keys of a managed array, or none (logged) for a null array or more than eight keys.
template <class Key> bool ConvertKeys(MonoArray* array, std::vector<Key>& keys)
{
    // Chosen at compile time and used for the wording of the messages only; the checks are the
    // same for both key types.
    constexpr bool kColor = std::is_same_v<Key, GradientColorKey>;
    if (array == nullptr)
    {
        ErrorString(kColor ? "SetKeys: Invalid input ColorKey array" : "SetKeys: Invalid input AlphaKey array");
        return false;
    }
    const int count = GetScriptingArrayLength(array);
    // Tested before anything is resized or copied, so a refused array leaves keys as it was. Eight
    // keys pass, nine are logged and refused.
    if (count > Gradient::kMaxKeys)
    {
        const std::string message =
            kColor ? FormatString("Max number of color keys is %d (given %d)", Gradient::kMaxKeys, count)
                   : FormatString("Max number of alpha keys is %d (given %d)", Gradient::kMaxKeys, count);
        ErrorString(message.c_str());
        return false;
    }
    keys.resize(size_t(count));
    // An empty array has no element 0 to point at, so it skips the copy and still counts as
    // converted, with no keys. The raw copy relies on the managed key struct having the same size
    // and field order as Key.
    if (count > 0)
        std::memcpy(keys.data(), GetScriptingArrayElementPtr(array, 0, int(sizeof(Key))), size_t(count) * sizeof(Key));
    return true;
}

bool ConvertColorKeys(MonoArray* array, std::vector<GradientColorKey>& keys)
{
    return ConvertKeys(array, keys);
}

bool ConvertAlphaKeys(MonoArray* array, std::vector<GradientAlphaKey>& keys)
{
    return ConvertKeys(array, keys);
}

void Gradient_Init(MonoObject* self)
{
    auto* gradient = new Gradient;
    SetScriptingNativePointer(self, gradient);
    // Pairs with ReleaseManagedOwnedRecord in Cleanup, which must run before the gradient is
    // deleted.
    AdoptManagedOwnedRecord(gradient);
}

// The pointer is cleared as well, so that a second call frees nothing twice.
void Gradient_Cleanup(MonoObject* self)
{
    // Read directly rather than through GradientOrRaise, so cleaning up an object without a
    // gradient does nothing and raises nothing.
    auto* gradient = static_cast<Gradient*>(GetScriptingNativePointer(self));
    if (gradient == nullptr)
        return;
    SetScriptingNativePointer(self, nullptr);
    // Released while the gradient still exists, so the record is never left pointing at freed
    // memory.
    ReleaseManagedOwnedRecord(gradient);
    delete gradient;
}

ScriptColor Gradient_Evaluate(MonoObject* self, float time)
{
    Gradient* gradient = GradientOrRaise(self);
    if (gradient == nullptr)
        return {};
    // The gradient answers in bytes, so the floats returned are steps of 1/255: a channel of 128
    // becomes about 0.502.
    const ColorRGBA32 color = gradient->Evaluate(time);
    return {color.r / kByteScale, color.g / kByteScale, color.b / kByteScale, color.a / kByteScale};
}

MonoArray* Gradient_get_colorKeys(MonoObject* self)
{
    Gradient* gradient = GradientOrRaise(self);
    if (gradient == nullptr)
        return nullptr;
    const int count = gradient->GetNumColorKeys();
    MonoArray* array = CreateScriptingArray(EngineClassBeside(self, "GradientColorKey"), count);
    for (int i = 0; i < count; ++i)
    {
        // Slot i holds r, g, b for colour key i and, in the same value, the alpha of alpha key i.
        // The two kinds have their own counts and times.
        const ColorRGBA32 key = gradient->GetKey(i);
        // The alpha of a colour key reads 255, not 1: colour keys carry no alpha.
        const GradientColorKey element{
            ColorRGBAf(key.r / kByteScale, key.g / kByteScale, key.b / kByteScale, kByteScale),
            gradient->GetColorTime(i) / kTimeScale};
        std::memcpy(GetScriptingArrayElementPtr(array, i, int(sizeof(GradientColorKey))), &element, sizeof(element));
    }
    return array;
}

void Gradient_set_colorKeys(MonoObject* self, MonoArray* value)
{
    std::vector<GradientColorKey> keys;
    // The array is checked before the gradient, so a bad array is logged and returns without
    // raising, even when the gradient is missing.
    if (!ConvertColorKeys(value, keys))
        return;
    if (Gradient* gradient = GradientOrRaise(self))
        gradient->SetColorKeys(keys.data(), int(keys.size()));
}

MonoArray* Gradient_get_alphaKeys(MonoObject* self)
{
    Gradient* gradient = GradientOrRaise(self);
    if (gradient == nullptr)
        return nullptr;
    const int count = gradient->GetNumAlphaKeys();
    MonoArray* array = CreateScriptingArray(EngineClassBeside(self, "GradientAlphaKey"), count);
    for (int i = 0; i < count; ++i)
    {
        const GradientAlphaKey element{gradient->GetKey(i).a / kByteScale, gradient->GetAlphaTime(i) / kTimeScale};
        std::memcpy(GetScriptingArrayElementPtr(array, i, int(sizeof(GradientAlphaKey))), &element, sizeof(element));
    }
    return array;
}

void Gradient_set_alphaKeys(MonoObject* self, MonoArray* value)
{
    std::vector<GradientAlphaKey> keys;
    if (!ConvertAlphaKeys(value, keys))
        return;
    if (Gradient* gradient = GradientOrRaise(self))
        gradient->SetAlphaKeys(keys.data(), int(keys.size()));
}

void Gradient_SetKeys(MonoObject* self, MonoArray* colorKeys, MonoArray* alphaKeys)
{
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    // Both arrays are converted before either is applied, so a bad alpha array leaves the colour
    // keys unchanged too. When the colour array fails, the alpha array is not looked at and only
    // one error is logged.
    if (!ConvertColorKeys(colorKeys, colors) || !ConvertAlphaKeys(alphaKeys, alphas))
        return;
    if (Gradient* gradient = GradientOrRaise(self))
        gradient->SetKeys(colors.data(), int(colors.size()), alphas.data(), int(alphas.size()));
}

NEXIL_REGISTER_INTERNAL_CALL(Gradient, Init)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, Cleanup)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, Evaluate)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, get_colorKeys)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, set_colorKeys)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, get_alphaKeys)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, set_alphaKeys)
NEXIL_REGISTER_INTERNAL_CALL(Gradient, SetKeys)
} // namespace

void RegisterGradientBindings()
{
    Register_Gradient_Init();
    Register_Gradient_Cleanup();
    Register_Gradient_Evaluate();
    Register_Gradient_get_colorKeys();
    Register_Gradient_set_colorKeys();
    Register_Gradient_get_alphaKeys();
    Register_Gradient_set_alphaKeys();
    Register_Gradient_SetKeys();
}
