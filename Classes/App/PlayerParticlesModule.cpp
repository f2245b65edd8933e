#include "Classes/App/PlayerParticlesModule.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/Rendering/Renderer.h"

namespace
{
// The frame's particle work ends with the trails queued for the renderer
// update that follows.
void EndParticleFrame()
{
    ParticleSystem::EndUpdateAll();
    TrailRenderer::QueueTrailsForUpdate();
}

// A completed level load runs the frame's particle phases once, the legacy
// emitters between them, then every renderer, as the player loop does.
void UpdateParticlesAndRenderersAfterLoad()
{
    const PlayerLoopSubsystems& subsystems = GetPlayerLoopSubsystems();
    ParticleSystem::BeginUpdateAll();
    ParticleEmitter::UpdateAllParticleSystems();
    EndParticleFrame();
    if (subsystems.updateAllRenderers != nullptr)
        subsystems.updateAllRenderers();
}
} // namespace

void RegisterParticleClasses()
{
    ParticleSystem::ClassRegistrationStub();
    ParticleSystemRenderer::ClassRegistrationStub();
    TrailRenderer::ClassRegistrationStub();
    ParticleEmitter::ClassRegistrationStub();
    EllipsoidParticleEmitter::ClassRegistrationStub();
    MeshParticleEmitter::ClassRegistrationStub();
    ParticleAnimator::ClassRegistrationStub();
    ParticleRenderer::ClassRegistrationStub();
}

void InstallParticlesModule()
{
    PlayerLoopSubsystems& subsystems = GetPlayerLoopSubsystems();
    subsystems.beginParticleUpdate = &ParticleSystem::BeginUpdateAll;
    subsystems.updateLegacyParticleEmitters = &ParticleEmitter::UpdateAllParticleSystems;
    subsystems.endParticleUpdate = &EndParticleFrame;
    SetMeshFilterEmitterHooks(MeshParticleEmitter::GetMeshFilterHooks());
    LoadingHooks loading = GetLoadingHooks();
    loading.updateParticlesAndRenderers = &UpdateParticlesAndRenderersAfterLoad;
    SetLoadingHooks(loading);
    // The renderers see finished systems only.
    RendererUpdateHooks renderers;
    renderers.syncParticleJobs = &ParticleSystem::SyncJobs;
    SetRendererUpdateHooks(renderers);
}

void UninstallParticlesModule()
{
    LoadingHooks loading = GetLoadingHooks();
    loading.updateParticlesAndRenderers = nullptr;
    SetLoadingHooks(loading);
    SetRendererUpdateHooks(RendererUpdateHooks());
    SetMeshFilterEmitterHooks(MeshFilterEmitterHooks());
}
