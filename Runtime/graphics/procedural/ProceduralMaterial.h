#pragma once

#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/procedural/SubstanceTypes.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class ProceduralTexture;
class SubstanceArchive;
class Texture2D;

// Material flags.
constexpr std::uint32_t kProceduralClearedOnRead = 0x1;
constexpr std::uint32_t kProceduralAnimated = 0x4;
constexpr std::uint32_t kProceduralSharesTextures = 0x8;
constexpr std::uint32_t kProceduralFixedSizeAndSeed = 0x20;
constexpr std::uint32_t kProceduralGenerateAtLoad = 0x40;
constexpr std::uint32_t kProceduralPackageOwnsData = 0x80;
constexpr std::uint32_t kProceduralBroken = 0x800;
constexpr std::uint32_t kProceduralKeepBakedImages = 0x1000;
constexpr std::uint32_t kProceduralReleased = 0x4000;
constexpr std::uint32_t kProceduralChangedSinceTransfer = 0x10000;

// The per-input record of an image input: the texture resolved from the
// input's value and a zeroed record for the worker.
struct SubstanceImageInput
{
    Texture2D* texture = nullptr;
    std::vector<std::uint8_t> workerRecord;
};

// A material whose textures the procedural texture kit computes from a graph
// in a package and a set of named, typed inputs. Changes and generation
// requests go through the procedural texture system; every call into it is
// skipped while there is none. Main thread, except the threaded load step.
class ProceduralMaterial : public Material
{
    NEXIL_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material, 185, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    static void ClassRegistrationStub();
    static ProceduralMaterial* Produce(int awakeMode, MemoryLabel label);
    // A per-owner copy; its textures stay shared until the first rebuild.
    static ProceduralMaterial* Clone(const ProceduralMaterial& source);
    // Texture reloading for every live procedural material.
    static void ReloadAll(bool unload, bool load);
    // The process-wide guard of every material's input values (recursive).
    static Mutex& InputMutex();

    void AwakeAfterLoad(int awakeMode) override;
    void AwakeAfterLoadThreaded() override;

    void SetInput(const std::string& name, const SubstanceValue& value);
    void SetInputValue(const std::string& name, const SubstanceValue& value);
    void UpdateAnimation(float clock);
    void RebuildTextures();
    void DuplicateTextures();
    void ReleaseLinkedData();
    SubstanceKitHandle* GetKitHandle() const { return m_LinkedData != nullptr ? m_LinkedData->kitHandle : nullptr; }

    void ResolveReferences(bool threaded);
    void ResolveAlphaSources();

    SubstanceInput* FindInput(const std::string& name);

    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_Package = nullptr;
    SubstanceLinkedData* m_LinkedData = nullptr;
    std::string m_PrototypeName;
    std::int32_t m_Width = 9;
    std::int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_TexturePointers;
    std::vector<SubstanceInput> m_Inputs;
    SubstanceHash128 m_Hash;
    std::vector<SubstanceImageInput> m_ImageInputs;
    std::int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    std::uint32_t m_Flags = 0;
    std::int32_t m_LoadingBehavior = 1;
    std::int32_t m_CreationStamp = 0;
    // The material's place on the system's loading queue.
    SubstanceLoadingEntry m_LoadingEntry;
};

template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Flags, "m_Flags");
    if constexpr (TransferFunction::IsReading())
        m_Flags &= ~kProceduralClearedOnRead;
    m_Flags &= ~kProceduralChangedSinceTransfer;
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
}
