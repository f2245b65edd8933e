#include "Classes/App/PlayerParticlesModule.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/Rendering/Renderer.h"

namespace
{
// A completed level load runs the frame's particle phases once, the legacy
// emitters between them, then every renderer, as the player loop does.
void UpdateParticlesAndRenderersAfterLoad()
{
    const PlayerLoopSubsystems& subsystems = GetPlayerLoopSubsystems();
    ParticleSystem::BeginUpdateAll();
    if (subsystems.updateLegacyParticleEmitters != nullptr)
        subsystems.updateLegacyParticleEmitters();
    ParticleSystem::EndUpdateAll();
    if (subsystems.updateAllRenderers != nullptr)
        subsystems.updateAllRenderers();
}
} // namespace

void RegisterParticleClasses()
{
    ParticleSystem::ClassRegistrationStub();
    ParticleSystemRenderer::ClassRegistrationStub();
}

void InstallParticlesModule()
{
    PlayerLoopSubsystems& subsystems = GetPlayerLoopSubsystems();
    subsystems.beginParticleUpdate = &ParticleSystem::BeginUpdateAll;
    subsystems.endParticleUpdate = &ParticleSystem::EndUpdateAll;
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
}
