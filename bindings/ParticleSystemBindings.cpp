// Natives of NexilEngine.ParticleSystem: the main start values, emission,
// particle access and playback. Every native waits for the frame's particle
// jobs first and finds the system again after the wait, so that no job is
// updating any system while a script reads or changes one.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>

namespace
{
// The gate that the natives below pass through before touching a system. Null means the lookup has
// raised and the caller must return its neutral value without further work.
ParticleSystem* SyncedSystem(MonoObject* self)
{
    // This first lookup serves only as a test: it spares the wait when there is no system. Its
    // pointer is deliberately not kept across the wait.
    if (Bindings::ScriptingObjectToObjectOrRaise<ParticleSystem>(self) == nullptr)
        return nullptr;
    // Takes no system as argument: the wait covers the particle jobs as a whole, so even a simple
    // getter can block until they are finished.
    ParticleSystem::SyncJobs();
    // The second lookup can fail although the first succeeded, if the system went away during the
    // wait; it then raises in the same way.
    return Bindings::ScriptingObjectToObjectOrRaise<ParticleSystem>(self);
}

// The 0 returned without a system is a filler: the pending exception is thrown in the script once
// the native returns, so no script reads it as a delay. The other getters here follow the same
// pattern.
float ParticleSystem_get_startDelay(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetStartDelay() : 0.0f;
}

// The count is taken after the wait, so it includes what the frame's jobs added or removed.
int ParticleSystem_get_particleCount(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetParticleCount() : 0;
}

void ParticleSystem_set_enableEmission(MonoObject* self, bool value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->SetEmissionEnabled(value);
}

float ParticleSystem_get_emissionRate(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetEmissionRate() : 0.0f;
}

// The value is passed on as given; any limit on the rate is up to the system. The same holds for
// the speed, size and lifetime setters.
void ParticleSystem_set_emissionRate(MonoObject* self, float value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->SetEmissionRate(value);
}

float ParticleSystem_get_startSpeed(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetStartSpeed() : 0.0f;
}

void ParticleSystem_set_startSpeed(MonoObject* self, float value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->SetStartSpeed(value);
}

float ParticleSystem_get_startSize(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetStartSize() : 0.0f;
}

void ParticleSystem_set_startSize(MonoObject* self, float value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->SetStartSize(value);
}

float ParticleSystem_get_startLifetime(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    return system != nullptr ? system->GetStartLifetime() : 0.0f;
}

void ParticleSystem_set_startLifetime(MonoObject* self, float value)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->SetStartLifetime(value);
}

// Gives the array's storage as a plain run of records, or null for an empty array, which has no
// element 0 to point at. The pointer is into managed memory, so it is fetched for one call and not
// stored.
ScriptParticle* Records(MonoArray* particles)
{
    // The element stride is the size of the native struct, so ScriptParticle must keep exactly the
    // layout of the managed element type. A field added on one side only would shift the records
    // after the first.
    return GetScriptingArrayLength(particles) > 0
               ? static_cast<ScriptParticle*>(GetScriptingArrayElementPtr(particles, 0, sizeof(ScriptParticle)))
               : nullptr;
}

// A size outside 0 to the array's length takes the whole array.
void ParticleSystem_SetParticles(MonoObject* self, MonoArray* particles, int size)
{
    ParticleSystem* system = SyncedSystem(self);
    if (system == nullptr)
        return;
    const int length = GetScriptingArrayLength(particles);
    // For an array of 10, a size of 4 takes 4 and a size of 0 takes none, while -1 and 12 both
    // take 10. The count therefore never exceeds the array's length.
    const int count = size >= 0 && size <= length ? size : length;
    system->SetParticles(Records(particles), count);
}

// Fills the script's array from its front and returns the number the system reports, which tells
// the script how many elements to read.
int ParticleSystem_GetParticles(MonoObject* self, MonoArray* particles)
{
    ParticleSystem* system = SyncedSystem(self);
    if (system == nullptr)
        return 0;
    // The smaller of the two bounds the copy: 50 particles into an array of 20 asks for 20, and 5
    // particles into the same array asks for 5. The particle count can be relied on here because
    // SyncedSystem has finished the jobs.
    const int count = std::min(system->GetParticleCount(), GetScriptingArrayLength(particles));
    return system->GetParticles(Records(particles), count);
}

void ParticleSystem_Internal_Stop(MonoObject* self)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Stop();
}

void ParticleSystem_Internal_Pause(MonoObject* self)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Pause();
}

void ParticleSystem_Internal_Clear(MonoObject* self)
{
    // The argument is fixed at true; scripts are given no choice about it at this level.
    if (ParticleSystem* system = SyncedSystem(self))
        system->Clear(true);
}

bool ParticleSystem_Internal_IsAlive(MonoObject* self)
{
    ParticleSystem* system = SyncedSystem(self);
    // The null test short-circuits, so a missing system answers false alongside the pending
    // exception.
    return system != nullptr && system->IsAlive();
}

// Emits at once on top of whatever the emission rate produces; the count is not checked here.
void ParticleSystem_INTERNAL_CALL_Emit(MonoObject* self, int count)
{
    if (ParticleSystem* system = SyncedSystem(self))
        system->Emit(count);
}

NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, get_startDelay)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, get_particleCount)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, set_enableEmission)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, get_emissionRate)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, set_emissionRate)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, get_startSpeed)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, set_startSpeed)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, get_startSize)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, set_startSize)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, get_startLifetime)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, set_startLifetime)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, SetParticles)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, GetParticles)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, Internal_Stop)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, Internal_Pause)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, Internal_Clear)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, Internal_IsAlive)
NEXIL_REGISTER_INTERNAL_CALL(ParticleSystem, INTERNAL_CALL_Emit)
} // namespace

// Registers the natives one by one through the functions the macros above define. These are local
// to this file, so this is the only way in for the startup code.
void RegisterParticleSystemBindings()
{
    Register_ParticleSystem_get_startDelay();
    Register_ParticleSystem_get_particleCount();
    Register_ParticleSystem_set_enableEmission();
    Register_ParticleSystem_get_emissionRate();
    Register_ParticleSystem_set_emissionRate();
    Register_ParticleSystem_get_startSpeed();
    Register_ParticleSystem_set_startSpeed();
    Register_ParticleSystem_get_startSize();
    Register_ParticleSystem_set_startSize();
    Register_ParticleSystem_get_startLifetime();
    Register_ParticleSystem_set_startLifetime();
    Register_ParticleSystem_SetParticles();
    Register_ParticleSystem_GetParticles();
    Register_ParticleSystem_Internal_Stop();
    Register_ParticleSystem_Internal_Pause();
    Register_ParticleSystem_Internal_Clear();
    Register_ParticleSystem_Internal_IsAlive();
    Register_ParticleSystem_INTERNAL_CALL_Emit();
}
