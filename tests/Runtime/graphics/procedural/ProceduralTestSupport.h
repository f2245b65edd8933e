#pragma once

#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralModule.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"
#include "Runtime/graphics/procedural/SubstanceLinking.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/procedural/FakeSubstanceKit.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <memory>
#include <string>
#include <vector>

// A system whose wake-up post can be made to fail.
class TestSubstanceSystem : public ProceduralSubstanceSystem
{
public:
    int postResult = 0;
    int posts = 0;

protected:
    int PostWakeSemaphore() override
    {
        ++posts;
        return postResult;
    }
};

// The procedural, texture and material classes on a recording device, the
// fake kit installed and, unless a test removes it, a procedural texture
// system.
class ProceduralTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The real texture classes replace their stand-ins.
        SetUpWithout({Texture::kClassID, Texture2D::kClassID});
        RegisterProceduralClassCallbacks();
        world.Start(device);
        SetSubstanceKit(&kit);
        system = std::make_unique<TestSubstanceSystem>();
        SetSubstanceSystem(system.get());
    }
    void TearDown() override
    {
        world.Stop();
        SetSubstanceSystem(nullptr);
        system.reset();
        SetSubstanceKit(nullptr);
        Texture::SetTextureQualityLimit(0, false);
        ObjectModelFixture::TearDown();
    }

    SubstanceArchive* NewPackage(const std::string& assembly)
    {
        auto* package = world.New<SubstanceArchive>();
        m_Assemblies.push_back(std::make_unique<std::string>(assembly));
        package->SetAssemblyData(m_Assemblies.back()->data(), std::uint32_t(m_Assemblies.back()->size()));
        return package;
    }
    // An output texture with the output identifier in the package; format 1 is RGBA32.
    ProceduralTexture* NewTexture(std::uint32_t outputID, int format = 1)
    {
        auto* texture = world.New<ProceduralTexture>();
        texture->m_SubstanceTextureUID = std::uint64_t(outputID) << 32;
        texture->m_Format = format;
        texture->UpdateTextureFormat();
        return texture;
    }
    static SubstanceInput Input(const std::string& name, std::uint32_t identifier, int internalType = 0)
    {
        SubstanceInput input;
        input.name = name;
        input.internalIdentifier = identifier;
        input.internalType = internalType;
        return input;
    }
    // A material of the package with these textures and inputs, resolved.
    ProceduralMaterial* NewMaterial(SubstanceArchive* package, const std::vector<ProceduralTexture*>& textures,
                                    std::vector<SubstanceInput> inputs = {}, const std::string& prototype = "graph")
    {
        auto* material = world.New<ProceduralMaterial>();
        material->m_SubstancePackage = PPtr<SubstanceArchive>(package);
        for (ProceduralTexture* texture : textures)
            material->m_Textures.push_back(PPtr<ProceduralTexture>(texture));
        material->m_Inputs = std::move(inputs);
        material->m_PrototypeName = prototype;
        material->ResolveReferences(false);
        return material;
    }
    // A material packed alone, with a kit handle.
    ProceduralMaterial* LinkedMaterial(std::vector<SubstanceInput> inputs = {})
    {
        for (const SubstanceInput& input : inputs)
            kit.inputIdentifiers.push_back(input.internalIdentifier);
        ProceduralMaterial* material = NewMaterial(NewPackage("pkg"), {NewTexture(7)}, std::move(inputs));
        PackSubstances({material});
        EXPECT_NE(material->GetKitHandle(), nullptr);
        return material;
    }
    // A finished job of the material: one generated side x side RGBA32 image per texture.
    SubstanceJob* FinishedJob(ProceduralMaterial* material, int side = 4)
    {
        auto* job = new SubstanceJob();
        job->material = material;
        job->ownerID = material->m_CreationStamp;
        for (ProceduralTexture* texture : material->m_TexturePointers)
        {
            SubstanceOutputImage image;
            image.pixels = MemAllocEx(size_t(side) * side * 4, 16, kMemSubstance, 0, __FILE__, __LINE__);
            image.width = std::uint16_t(side);
            image.height = std::uint16_t(side);
            image.mipCount = 1;
            job->outputs[texture] = image;
        }
        return job;
    }

    TextureRecordingDevice device;
    MaterialWorld world;
    FakeSubstanceKit kit;
    std::unique_ptr<TestSubstanceSystem> system;

private:
    std::vector<std::unique_ptr<std::string>> m_Assemblies;
};
