// Natives of NexilEngine.AnimationState: each reads or sets the engine state
// the object stands for; once the state is gone the object reads zeros and
// takes nothing.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"

namespace
{
// Maps each property of a script's animation state onto the engine state behind it. Every native
// resolves the managed object again on each call and keeps no pointer between calls, so a state
// that has gone away is noticed the next time it is used. Most getters pass a small reader to Get,
// which supplies the zero value when there is no state. Setters test the pointer themselves and do
// nothing without one. No exception is set here in either case.
AnimationState* StateOf(MonoObject* self)
{
    return AnimationState::FromScriptWrapper(self);
}

// The caller names Value, while Read is deduced from the lambda. The lambda runs only when a state
// was found, so it can take a reference without a check of its own. With no state, Get<float>
// returns 0.0 and Get<bool> returns false.
template <class Value, class Read> Value Get(MonoObject* self, Read read)
{
    const AnimationState* state = StateOf(self);
    return state != nullptr ? read(*state) : Value();
}

MonoBoolean AnimationState_get_enabled(MonoObject* self)
{
    // The value is read as a bool and then widened to MonoBoolean, so the script sees exactly 0 or
    // 1.
    return Get<bool>(self, [](const AnimationState& s) { return s.IsEnabled(); });
}

void AnimationState_set_enabled(MonoObject* self, MonoBoolean value)
{
    // Any nonzero value counts as true: 2 enables the state just as 1 does.
    if (AnimationState* state = StateOf(self))
        state->SetEnabled(value != 0);
}

float AnimationState_get_weight(MonoObject* self)
{
    return Get<float>(self, [](const AnimationState& s) { return s.GetWeight(); });
}

void AnimationState_set_weight(MonoObject* self, float value)
{
    // The weight is passed on as given, with no clamping at this level.
    if (AnimationState* state = StateOf(self))
        state->SetWeightImmediate(value, false);
}

int AnimationState_get_wrapMode(MonoObject* self)
{
    // As with clips, the mode is a plain int that both sides must number alike.
    return Get<int>(self, [](const AnimationState& s) { return s.GetWrapMode(); });
}

void AnimationState_set_wrapMode(MonoObject* self, int value)
{
    if (AnimationState* state = StateOf(self))
        state->SetWrapMode(value);
}

float AnimationState_get_time(MonoObject* self)
{
    // The cast narrows the time to the float the script expects. Large times lose fine steps: near
    // 100000, neighbouring floats are about 0.008 apart.
    return Get<float>(self, [](const AnimationState& s) { return float(s.GetTime()); });
}

void AnimationState_set_time(MonoObject* self, float value)
{
    if (AnimationState* state = StateOf(self))
        state->SetTime(value);
}

float AnimationState_get_normalizedTime(MonoObject* self)
{
    // The state does the normalizing. No division by the length happens here, so a zero length is
    // not dealt with at this level.
    return Get<float>(self, [](const AnimationState& s) { return s.GetNormalizedTime(); });
}

void AnimationState_set_normalizedTime(MonoObject* self, float value)
{
    if (AnimationState* state = StateOf(self))
        state->SetNormalizedTime(value);
}

float AnimationState_get_speed(MonoObject* self)
{
    return Get<float>(self, [](const AnimationState& s) { return s.GetSpeed(); });
}

void AnimationState_set_speed(MonoObject* self, float value)
{
    if (AnimationState* state = StateOf(self))
        state->SetSpeed(value);
}

float AnimationState_get_normalizedSpeed(MonoObject* self)
{
    // Speed and normalized speed are separate calls on the state, and this layer does no
    // conversion between them.
    return Get<float>(self, [](const AnimationState& s) { return s.GetNormalizedSpeed(); });
}

void AnimationState_set_normalizedSpeed(MonoObject* self, float value)
{
    if (AnimationState* state = StateOf(self))
        state->SetNormalizedSpeed(value);
}

float AnimationState_get_length(MonoObject* self)
{
    // Length, clip and name have getters only, so scripts can't change them through these natives.
    return Get<float>(self, [](const AnimationState& s) { return s.GetLength(); });
}

int AnimationState_get_layer(MonoObject* self)
{
    return Get<int>(self, [](const AnimationState& s) { return s.GetLayer(); });
}

void AnimationState_set_layer(MonoObject* self, int value)
{
    // The layer is handed over without a range check, negative numbers included.
    if (AnimationState* state = StateOf(self))
        state->SetLayer(value);
}

MonoObject* AnimationState_get_clip(MonoObject* self)
{
    const AnimationState* state = StateOf(self);
    // A missing state and a state without a clip both read as null, so the script can't tell the
    // two apart from this value. The clip is tested before a wrapper is asked for.
    return state != nullptr && state->GetClip() != nullptr ? GetScriptingWrapper(state->GetClip()) : nullptr;
}

MonoString* AnimationState_get_name(MonoObject* self)
{
    const AnimationState* state = StateOf(self);
    // A state that is gone reads as an empty name, not null. The explicit std::string() gives both
    // arms of the choice a string type.
    return CreateScriptingStringFromStdString(state != nullptr ? state->GetName() : std::string());
}

// These lines supply the Register_ functions used below. They sit inside the unnamed namespace, so
// only this source file can call them.
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_enabled)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_enabled)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_weight)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_weight)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_wrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_wrapMode)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_time)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_time)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_normalizedTime)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_normalizedTime)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_speed)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_speed)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_normalizedSpeed)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_normalizedSpeed)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_length)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_layer)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, set_layer)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_clip)
NEXIL_REGISTER_INTERNAL_CALL(AnimationState, get_name)
} // namespace

// The one function here visible to other source files; everything above has internal linkage.
void RegisterAnimationStateBindings()
{
    Register_AnimationState_get_enabled();
    Register_AnimationState_set_enabled();
    Register_AnimationState_get_weight();
    Register_AnimationState_set_weight();
    Register_AnimationState_get_wrapMode();
    Register_AnimationState_set_wrapMode();
    Register_AnimationState_get_time();
    Register_AnimationState_set_time();
    Register_AnimationState_get_normalizedTime();
    Register_AnimationState_set_normalizedTime();
    Register_AnimationState_get_speed();
    Register_AnimationState_set_speed();
    Register_AnimationState_get_normalizedSpeed();
    Register_AnimationState_set_normalizedSpeed();
    Register_AnimationState_get_length();
    Register_AnimationState_get_layer();
    Register_AnimationState_set_layer();
    Register_AnimationState_get_clip();
    Register_AnimationState_get_name();
}
