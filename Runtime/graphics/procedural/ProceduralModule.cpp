#include "Runtime/graphics/procedural/ProceduralModule.h"

#include "Runtime/Player/PlayerLoopSubsystems.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"

void InstallProceduralModuleHooks()
{
    GetPlayerLoopSubsystems().updateProceduralTextures = &UpdateProceduralTextures;
    Texture::SetProceduralTextureReload(&ProceduralMaterial::ReloadAll);
}

void UninstallProceduralModuleHooks()
{
    GetPlayerLoopSubsystems().updateProceduralTextures = nullptr;
    Texture::SetProceduralTextureReload(nullptr);
}

void RegisterProceduralClassCallbacks()
{
    SubstanceArchive::ClassRegistrationStub();
    ProceduralMaterial::ClassRegistrationStub();
    ProceduralTexture::ClassRegistrationStub();
}
