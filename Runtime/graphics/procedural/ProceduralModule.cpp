/*
 * Plugs the procedural texture system into level loading, texture reloading and material copying
 * by handing out function pointers. The loading hooks look the system up on each call and do
 * nothing while there is none, so they can be filled in before a system exists. The wait hook
 * carries the system's progress into the preload's own record through a small adapter.
 */
#include "Runtime/graphics/procedural/ProceduralModule.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"
#include "Runtime/serialize/PersistentManager.h"

namespace
{
Material* MakeProceduralCopy(Material& source)
{
    // The cast is unchecked, so this must only receive a material that really is procedural.
    return ProceduralMaterial::Clone(static_cast<ProceduralMaterial&>(source));
}

// A preload's progress record as the system's wait counts into it.
class PreloadProgress final : public ILoadProgress
{
public:
    explicit PreloadProgress(LoadProgress& progress) : m_Progress(progress) {}
    void AddToTotal(float count) override { m_Progress.total += count; }
    void Add(float count) override { m_Progress.Add(count); }

private:
    // Held by reference: the record must outlive the adapter, which here lives only for one wait.
    LoadProgress& m_Progress;
};
} // namespace

void ProceduralLoadStarted()
{
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
        system->AdvanceStamp();
}

void WaitForProceduralTextures(LoadProgress* progress)
{
    ProceduralSubstanceSystem* system = GetSubstanceSystem();
    if (system == nullptr)
        return;
    if (progress == nullptr)
    {
        system->WaitForCompletion(nullptr);
        return;
    }
    PreloadProgress counted(*progress);
    system->WaitForCompletion(&counted);
}

void ProceduralPreloadStep(bool stopping)
{
    ProceduralSubstanceSystem* system = GetSubstanceSystem();
    // Once the stamp has nothing left, no Update runs from here; while stopping, mode 1 also
    // throws away queued generation jobs.
    if (system != nullptr && !system->IsStampCompleted())
        system->Update(stopping ? 1 : 0);
}

void InstallProceduralModuleHooks()
{
    Texture::SetProceduralTextureReload(&ProceduralMaterial::ReloadAll);
    Material::SetProceduralCopyMaker(&MakeProceduralCopy);
}

void AddProceduralLoading(LoadingHooks& hooks)
{
    hooks.proceduralLoadStarted = &ProceduralLoadStarted;
    hooks.waitForProceduralTextures = &WaitForProceduralTextures;
    hooks.proceduralPreloadStep = &ProceduralPreloadStep;
}

void UninstallProceduralModuleHooks()
{
    Texture::SetProceduralTextureReload(nullptr);
    Material::SetProceduralCopyMaker(nullptr);
}

void RegisterProceduralClassCallbacks()
{
    SubstanceArchive::ClassRegistrationStub();
    ProceduralMaterial::ClassRegistrationStub();
    ProceduralTexture::ClassRegistrationStub();
}
