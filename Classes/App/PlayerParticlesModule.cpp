#include "Classes/App/PlayerParticlesModule.h"

#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Rendering/Renderer.h"

#include <optional>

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

namespace
{
// The mesh filters' link to the mesh particle emitters; main thread only.
std::optional<MeshFilterEmitterLink> s_MeshFilterEmitterLink;
// The renderers' update link to the particle jobs; main thread only.
std::optional<RendererUpdateLink> s_RendererUpdateLink;
} // namespace

void InstallParticlesModule()
{
    s_MeshFilterEmitterLink.emplace(MeshParticleEmitter::GetMeshFilterHooks());
    // The renderers see finished systems only.
    RendererUpdateHooks renderers;
    renderers.syncParticleJobs = &ParticleSystem::SyncJobs;
    s_RendererUpdateLink.emplace(renderers);
}

void UninstallParticlesModule()
{
    s_RendererUpdateLink.reset();
    s_MeshFilterEmitterLink.reset();
}
