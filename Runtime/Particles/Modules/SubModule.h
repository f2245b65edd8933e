#pragma once

#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/objects/PPtr.h"

#include <cstddef>

class ParticleSystem;

// Sub-emitter kinds, as the system numbers them.
enum SubEmitterKind : int
{
    kSubEmitterBirth = 0,
    kSubEmitterCollision = 1,
    kSubEmitterDeath = 2,
    kSubEmitterKindCount = 3,
};

// The particle systems that emit at this system's particles: two at each
// particle's birth (along its life), two at a collision, two at its death.
// The module holds the references and runs the birth check; the system turns
// the references into per-frame records and performs the emission.
class SubModule : public ParticleSystemModule
{
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kSlotsPerKind = 2;

    SubModule() : ParticleSystemModule(false) {}
    static const char* GetTypeString() { return "SubModule"; }

    // The systems the six references resolve to, in slot order, skipping the
    // ones that give nothing; how many were written.
    int GetSubEmitters(ParticleSystem* systems[kSlotCount]) const;
    // The systems of one kind, slot 0 before slot 1; how many were written.
    int GetEmitters(int kind, ParticleSystem* systems[kSlotsPerKind]) const;
    int GetBirthEmitters(ParticleSystem* systems[kSlotsPerKind]) const
    {
        return GetEmitters(kSubEmitterBirth, systems);
    }
    int GetCollisionEmitters(ParticleSystem* systems[kSlotsPerKind]) const
    {
        return GetEmitters(kSubEmitterCollision, systems);
    }
    int GetDeathEmitters(ParticleSystem* systems[kSlotsPerKind]) const
    {
        return GetEmitters(kSubEmitterDeath, systems);
    }
    // The references of the kind that resolve; 0 for any other kind.
    int CountSubEmitters(int kind) const;

    // The birth check for the particles [first, end) of the store after they
    // aged by dt: each birth sub-emitter emits over the interval of its own
    // timeline that the particle's age covered, carrying the fraction in the
    // particle's accumulator.
    void UpdateBirth(ParticleSystem& system, ParticleArrays& particles, std::size_t first, std::size_t end, float dt);

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[kSlotCount] = {"subEmitterBirth",     "subEmitterBirth1",
                                                       "subEmitterCollision", "subEmitterCollision1",
                                                       "subEmitterDeath",     "subEmitterDeath1"};
        if constexpr (!TransferFunction::IsRemapPPtrTransfer())
            TransferEnabled(transfer);
        for (int i = 0; i < kSlotCount; ++i)
            transfer.Transfer(subEmitters[i], kNames[i]);
    }
    // Birth 0, birth 1, collision 0, collision 1, death 0, death 1.
    PPtr<ParticleSystem> subEmitters[kSlotCount];
};
