// Natives of the older particle components: NexilEngine.ParticleEmitter,
// ParticleAnimator and ParticleRenderer. Almost all read or write one stored
// field; the emitter's ranges are kept at 0 or above, its particles are
// copied between the engine's packed array and managed Particle records, and
// it emits on request.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include <algorithm>

namespace
{
// Shared by the emitter natives, which must test the result before using it. On null the getters
// return a zero, false or null default and the setters do nothing.
ParticleEmitter* Emitter(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<ParticleEmitter>(self);
}

// A range setting a script sets: never below 0 (NaN becomes 0 too, so that no
// count drawn from it can turn huge).
float AtLeastZero(float value)
{
    // The form of the comparison matters: NaN > 0 is false, so NaN takes the 0 branch, whereas
    // "value < 0 ? 0 : value" would let it through. For example, -2 becomes 0, 1.5 stays 1.5, and
    // positive infinity passes unchanged.
    return value > 0.0f ? value : 0.0f;
}

// Makes one getter and one setter. Name is pasted into the function names, Field is the emitter
// member they use, and Store is the function that filters a value on its way in. Only the setter
// filters: the getter returns the member as it stands, so with AtLeastZero a script that sets -3
// reads back 0.
#define NEXIL_EMITTER_FLOAT(Name, Field, Store)                                                                        \
    float ParticleEmitter_get_##Name(MonoObject* self)                                                                 \
    {                                                                                                                  \
        ParticleEmitter* emitter = Emitter(self);                                                                      \
        return emitter != nullptr ? emitter->Field : 0.0f;                                                             \
    }                                                                                                                  \
    void ParticleEmitter_set_##Name(MonoObject* self, float value)                                                     \
    {                                                                                                                  \
        if (ParticleEmitter* emitter = Emitter(self))                                                                  \
            emitter->Field = Store(value);                                                                             \
    }

// Fills the Store place of NEXIL_EMITTER_FLOAT for the members that keep whatever the script
// gives, negative values included.
float AsIs(float value)
{
    return value;
}

// The last argument decides how negatives are treated: angularVelocity set to -90 stays -90, while
// rndAngularVelocity set to -90 is stored as 0. The first argument must match the name used in the
// registration list below, since that list refers to the functions generated here.
NEXIL_EMITTER_FLOAT(minSize, minSize, AtLeastZero)
NEXIL_EMITTER_FLOAT(maxSize, maxSize, AtLeastZero)
NEXIL_EMITTER_FLOAT(minEnergy, minEnergy, AtLeastZero)
NEXIL_EMITTER_FLOAT(maxEnergy, maxEnergy, AtLeastZero)
NEXIL_EMITTER_FLOAT(minEmission, minEmission, AtLeastZero)
NEXIL_EMITTER_FLOAT(maxEmission, maxEmission, AtLeastZero)
NEXIL_EMITTER_FLOAT(emitterVelocityScale, emitterVelocityScale, AsIs)
NEXIL_EMITTER_FLOAT(angularVelocity, angularVelocity, AsIs)
NEXIL_EMITTER_FLOAT(rndAngularVelocity, rndAngularVelocity, AtLeastZero)
#undef NEXIL_EMITTER_FLOAT

#define NEXIL_EMITTER_VECTOR(Name)                                                                                     \
    void ParticleEmitter_INTERNAL_get_##Name(MonoObject* self, Vector3f* value)                                        \
    {                                                                                                                  \
        ParticleEmitter* emitter = Emitter(self);                                                                      \
        *value = emitter != nullptr ? emitter->Name : Vector3f(0, 0, 0);                                               \
    }                                                                                                                  \
    void ParticleEmitter_INTERNAL_set_##Name(MonoObject* self, const Vector3f* value)                                  \
    {                                                                                                                  \
        if (ParticleEmitter* emitter = Emitter(self))                                                                  \
            emitter->Name = *value;                                                                                    \
    }

NEXIL_EMITTER_VECTOR(worldVelocity)
NEXIL_EMITTER_VECTOR(localVelocity)
NEXIL_EMITTER_VECTOR(rndVelocity)
#undef NEXIL_EMITTER_VECTOR

bool ParticleEmitter_get_enabled(MonoObject* self)
{
    ParticleEmitter* emitter = Emitter(self);
    // A missing emitter reads as disabled. The stored flag is returned on its own; nothing else
    // about the object is consulted here.
    return emitter != nullptr && emitter->m_Enabled;
}

bool ParticleEmitter_get_emit(MonoObject* self)
{
    ParticleEmitter* emitter = Emitter(self);
    // Goes through the emitter's accessor, as the setter does, rather than reading a member
    // directly like most of the properties here.
    return emitter != nullptr && emitter->GetEmit();
}

void ParticleEmitter_set_emit(MonoObject* self, bool value)
{
    if (ParticleEmitter* emitter = Emitter(self))
        emitter->SetEmit(value);
}

bool ParticleEmitter_get_useWorldSpace(MonoObject* self)
{
    ParticleEmitter* emitter = Emitter(self);
    return emitter != nullptr && emitter->useWorldSpace;
}

void ParticleEmitter_set_useWorldSpace(MonoObject* self, bool value)
{
    // Only the flag is stored by this native; it does not itself touch the particles already in
    // the emitter.
    if (ParticleEmitter* emitter = Emitter(self))
        emitter->useWorldSpace = value;
}

int ParticleEmitter_get_particleCount(MonoObject* self)
{
    ParticleEmitter* emitter = Emitter(self);
    // The same count sizes the array in ParticleEmitter_get_particles, so the two agree as long as
    // the emitter does not change between the calls.
    return emitter != nullptr ? emitter->GetParticleCount() : 0;
}

MonoArray* ParticleEmitter_get_particles(MonoObject* self)
{
    // The emitter is resolved before the manager is looked at, so a bad object is reported even
    // when no manager exists.
    ParticleEmitter* emitter = Emitter(self);
    MonoManager* manager = GetMonoManagerPtr();
    // The managed Particle class is cached by the Mono manager. Without a manager, or without that
    // class, no array can be made and the result is null.
    ScriptingClassPtr klass = manager != nullptr ? manager->GetCommonClasses().particle : nullptr;
    if (emitter == nullptr || klass == nullptr)
        return nullptr;
    const int count = emitter->GetParticleCount();
    // Each call makes a new array and fills it with copies. A script that edits the elements
    // changes nothing in the emitter until it assigns the array back through
    // ParticleEmitter_set_particles.
    MonoArray* particles = CreateScriptingArray(klass, count);
    // With no particles there is no element 0 to point at, so the empty array is returned as it
    // is, not replaced by null. Otherwise the engine writes straight into the array's storage,
    // which requires ScriptLegacyParticle to match the managed Particle in size and field order.
    if (particles != nullptr && count > 0)
        emitter->ReadParticles(static_cast<ScriptLegacyParticle*>(GetScriptingArrayElementPtr(
                                   particles, 0, int(sizeof(ScriptLegacyParticle)))),
                               0, count);
    return particles;
}

void ParticleEmitter_set_particles(MonoObject* self, MonoArray* particles)
{
    ParticleEmitter* emitter = Emitter(self);
    if (emitter == nullptr)
        return;
    // A null array is treated like an empty one: both reach WriteParticles with a null pointer and
    // a count of 0, and neither raises.
    const int count = particles != nullptr ? GetScriptingArrayLength(particles) : 0;
    // The address of element 0 is taken only when there is one. The count is in elements, not
    // bytes, and the records are read in place, so the layout must match the managed Particle here
    // as well.
    const auto* records = count > 0 ? static_cast<const ScriptLegacyParticle*>(GetScriptingArrayElementPtr(
                                          particles, 0, int(sizeof(ScriptLegacyParticle))))
                                    : nullptr;
    emitter->WriteParticles(records, count);
}

void ParticleEmitter_Emit2(MonoObject* self, int count)
{
    if (ParticleEmitter* emitter = Emitter(self))
    {
        // Done before emitting, so that the emission starts from the position as just reset;
        // swapping the two calls would emit from the earlier state.
        emitter->ResetEmitterPosition();
        emitter->Emit(count, 0.0f);
    }
}

// Does for the animator natives what Emitter does for the emitter ones: the result may be null and
// each caller tests it.
ParticleAnimator* Animator(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<ParticleAnimator>(self);
}

void ParticleAnimator_INTERNAL_get_rndForce(MonoObject* self, Vector3f* value)
{
    // The result is written through the pointer on both paths, so the caller's vector holds zeros,
    // not stale data, when there is no animator.
    ParticleAnimator* animator = Animator(self);
    *value = animator != nullptr ? animator->rndForce : Vector3f(0, 0, 0);
}

void ParticleAnimator_INTERNAL_set_rndForce(MonoObject* self, const Vector3f* value)
{
    // Stored as given, with no lower bound on the components, unlike the emitter's ranges. The
    // pointer is read only when the animator was found.
    if (ParticleAnimator* animator = Animator(self))
        animator->rndForce = *value;
}

void ParticleAnimator_INTERNAL_get_force(MonoObject* self, Vector3f* value)
{
    // Follows the same pattern as rndForce: a missing animator still yields a written zero vector.
    ParticleAnimator* animator = Animator(self);
    *value = animator != nullptr ? animator->force : Vector3f(0, 0, 0);
}

void ParticleAnimator_INTERNAL_set_force(MonoObject* self, const Vector3f* value)
{
    // Negative components are kept, so a force of (0, -9, 0) is stored with its sign.
    if (ParticleAnimator* animator = Animator(self))
        animator->force = *value;
}

void ParticleAnimator_set_autodestruct(MonoObject* self, bool value)
{
    // Set through the animator's method, not by writing a member as the force setters do; keep it
    // that way so that whatever the method does besides storing still happens.
    if (ParticleAnimator* animator = Animator(self))
        animator->SetAutodestruct(value);
}

float ParticleRenderer_get_lengthScale(MonoObject* self)
{
    // The renderer is resolved in place, without a helper of its own, but under the same rule: a
    // null result must be tested before use.
    ParticleRenderer* renderer = Bindings::ScriptingObjectToObjectOrRaise<ParticleRenderer>(self);
    return renderer != nullptr ? renderer->m_LengthScale : 0.0f;
}

void ParticleRenderer_set_lengthScale(MonoObject* self, float value)
{
    // The scale is stored without a lower bound, so a negative value reads back as it was set.
    if (ParticleRenderer* renderer = Bindings::ScriptingObjectToObjectOrRaise<ParticleRenderer>(self))
        renderer->m_LengthScale = value;
}

// Each line defines a function that registers one native: (ParticleEmitter, get_minSize) gives
// Register_ParticleEmitter_get_minSize, which adds "NexilEngine.ParticleEmitter::get_minSize" with
// the address of ParticleEmitter_get_minSize. A name with no such native fails to compile, but the
// text is not checked against the managed declaration. Many of these natives exist only as
// expansions of the two emitter macros, so a search for their full names finds no written
// definition.
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_enabled)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_emit)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_emit)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_minSize)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_minSize)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_maxSize)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_maxSize)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_minEnergy)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_minEnergy)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_maxEnergy)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_maxEnergy)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_minEmission)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_minEmission)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_maxEmission)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_maxEmission)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_emitterVelocityScale)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_emitterVelocityScale)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, INTERNAL_get_worldVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, INTERNAL_set_worldVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, INTERNAL_get_localVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, INTERNAL_set_localVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, INTERNAL_get_rndVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, INTERNAL_set_rndVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_useWorldSpace)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_useWorldSpace)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_angularVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_angularVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_rndAngularVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_rndAngularVelocity)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_particles)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, set_particles)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, get_particleCount)
NEXIL_REGISTER_INTERNAL_CALL(ParticleEmitter, Emit2)
NEXIL_REGISTER_INTERNAL_CALL(ParticleAnimator, INTERNAL_get_rndForce)
NEXIL_REGISTER_INTERNAL_CALL(ParticleAnimator, INTERNAL_set_rndForce)
NEXIL_REGISTER_INTERNAL_CALL(ParticleAnimator, INTERNAL_get_force)
NEXIL_REGISTER_INTERNAL_CALL(ParticleAnimator, INTERNAL_set_force)
NEXIL_REGISTER_INTERNAL_CALL(ParticleAnimator, set_autodestruct)
NEXIL_REGISTER_INTERNAL_CALL(ParticleRenderer, get_lengthScale)
NEXIL_REGISTER_INTERNAL_CALL(ParticleRenderer, set_lengthScale)
} // namespace

// Nothing is registered until this runs; the macro lines above only define the functions. A native
// listed there but not called here compiles yet stays unknown to the registry, so the two lists
// must be changed together. They are kept in the same order, which makes a missing entry easy to
// spot.
void RegisterLegacyParticleBindings()
{
    Register_ParticleEmitter_get_enabled();
    Register_ParticleEmitter_get_emit();
    Register_ParticleEmitter_set_emit();
    Register_ParticleEmitter_get_minSize();
    Register_ParticleEmitter_set_minSize();
    Register_ParticleEmitter_get_maxSize();
    Register_ParticleEmitter_set_maxSize();
    Register_ParticleEmitter_get_minEnergy();
    Register_ParticleEmitter_set_minEnergy();
    Register_ParticleEmitter_get_maxEnergy();
    Register_ParticleEmitter_set_maxEnergy();
    Register_ParticleEmitter_get_minEmission();
    Register_ParticleEmitter_set_minEmission();
    Register_ParticleEmitter_get_maxEmission();
    Register_ParticleEmitter_set_maxEmission();
    Register_ParticleEmitter_get_emitterVelocityScale();
    Register_ParticleEmitter_set_emitterVelocityScale();
    Register_ParticleEmitter_INTERNAL_get_worldVelocity();
    Register_ParticleEmitter_INTERNAL_set_worldVelocity();
    Register_ParticleEmitter_INTERNAL_get_localVelocity();
    Register_ParticleEmitter_INTERNAL_set_localVelocity();
    Register_ParticleEmitter_INTERNAL_get_rndVelocity();
    Register_ParticleEmitter_INTERNAL_set_rndVelocity();
    Register_ParticleEmitter_get_useWorldSpace();
    Register_ParticleEmitter_set_useWorldSpace();
    Register_ParticleEmitter_get_angularVelocity();
    Register_ParticleEmitter_set_angularVelocity();
    Register_ParticleEmitter_get_rndAngularVelocity();
    Register_ParticleEmitter_set_rndAngularVelocity();
    Register_ParticleEmitter_get_particles();
    Register_ParticleEmitter_set_particles();
    Register_ParticleEmitter_get_particleCount();
    Register_ParticleEmitter_Emit2();
    Register_ParticleAnimator_INTERNAL_get_rndForce();
    Register_ParticleAnimator_INTERNAL_set_rndForce();
    Register_ParticleAnimator_INTERNAL_get_force();
    Register_ParticleAnimator_INTERNAL_set_force();
    Register_ParticleAnimator_set_autodestruct();
    Register_ParticleRenderer_get_lengthScale();
    Register_ParticleRenderer_set_lengthScale();
}
