/*
 * Links the graphs of a batch of materials into one block of linked data and opens one kit handle
 * on it for them to share. PackSubstances pushes the packages, arranges each texture's output
 * through ShuffleOutputs, selects outputs, links, and finally finds each input's index in the
 * result. When the linker renames an identifier it calls OnIdentifierChanged, which learns the
 * material concerned from s_LinkingMaterial. Materials that fail are marked broken and drop out;
 * the rest share one SubstanceLinkedData record, counted once per material.
 */
#include "Runtime/graphics/procedural/SubstanceLinking.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"
#include "Runtime/graphics/procedural/SubstanceKit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kLinkerVersion = 65537;
constexpr int kLinkerPlatform = 19;
constexpr int kIdChangeCallbackKind = 4;
constexpr int kShuffleMode = 2;
constexpr int kDeselectAll = 2;
constexpr int kSelectOne = 1;
constexpr int kLinkedDataAlignment = 32;
constexpr std::uint32_t kInputNotFound = 0xFFFFFFFFu;

// The material whose package is being pushed, for the identifier callback.
ProceduralMaterial* s_LinkingMaterial = nullptr;

// A texture UID packs two identifiers: the package's own in the high half, which nothing here
// changes, and the one valid in the current link in the low half. 0x0000000500000009 has High 5
// and Low 9.
std::uint32_t High(std::uint64_t uid)
{
    return std::uint32_t(uid >> 32);
}

std::uint32_t Low(std::uint64_t uid)
{
    return std::uint32_t(uid);
}

void SetLow(std::uint64_t& uid, std::uint32_t low)
{
    uid = (uid & 0xFFFFFFFF00000000ull) | low;
}

void LinkingMaterialIs(ProceduralMaterial* material)
{
    s_LinkingMaterial = material;
    // The callback reads the static above; the system's copy is written under its mutex because
    // other threads may look at it.
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
    {
        MutexLock lock(system->m_LinkingMaterialMutex);
        system->m_LinkingMaterial = material;
    }
}

void OnIdentifierChanged(void*, std::uint32_t kind, std::uint32_t oldID, std::uint32_t newID)
{
    ProceduralMaterial* material = s_LinkingMaterial;
    if (material == nullptr)
        return;
    if (kind == 0)
    {
        // Matching goes by the high half, which renaming leaves alone, and does not stop at the
        // first hit because several textures can draw on one output. If 5 becomes 12, UID
        // 0x0000000500000005 ends as 0x000000050000000C.
        for (ProceduralTexture* texture : material->m_TexturePointers)
        {
            if (texture == nullptr)
                continue;
            if (High(texture->m_SubstanceTextureUID) == oldID)
                SetLow(texture->m_SubstanceTextureUID, newID);
            if (High(texture->m_AlphaSourceUID) == oldID)
                SetLow(texture->m_AlphaSourceUID, newID);
        }
    }
    else if (kind == 1)
    {
        for (SubstanceInput& input : material->m_Inputs)
        {
            if (input.internalIdentifier == oldID)
            {
                input.linkedIdentifier = newID;
                break;
            }
        }
    }
}

// The message with ", <number>)" in place of its closing ")".
void LogWithNumber(const char* prefix, int number, int mode, int instanceID)
{
    char message[160];
    std::snprintf(message, sizeof(message), "%s, %d)", prefix, number);
    LogString(message, 0, __FILE__, __LINE__, mode, instanceID);
}

void MarkBroken(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->m_Flags |= kProceduralBroken;
}

bool IsFixedInputName(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}

// Reads the identifiers of the material's inputs from a link of its package
// alone: they are not stored yet. False when no link could be made.
bool RefreshInputIdentifiers(SubstanceKit& kit, ProceduralMaterial& material, void* kitContext)
{
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;
    // The chain stops at the first failure, leaving later pointers null, so the clean-up below
    // releases just what was created. No identifier callback is registered on this context, so
    // this link leaves the material's UIDs as they are.
    bool ok = kit.CreateLinkerContext(&context, kLinkerVersion, kLinkerPlatform) == 0 &&
              kit.CreateLinkerHandle(&handle, context) == 0 &&
              kit.PushAssemblyMemory(handle, material.m_Package->GetAssemblyData(),
                                     material.m_Package->GetAssemblySize()) == 0;
    const void* data = nullptr;
    std::size_t size = 0;
    ok = ok && kit.Link(handle, &data, &size) == 0;
    if (ok)
    {
        SubstanceKitHandle* kitHandle = nullptr;
        if (kit.HandleInit(&kitHandle, kitContext, data, size) == 0)
        {
            for (SubstanceInput& input : material.m_Inputs)
            {
                SubstanceInputDesc description;
                if (kit.GetInputDesc(kitHandle, input.internalIndex, &description) == 0)
                    input.internalIdentifier = description.identifier;
            }
            // The kit handle was opened on linked data that lives only until the linker handle is
            // released, hence the order: kit handle, linker handle, context.
            kit.ReleaseHandle(kitHandle);
        }
    }
    if (handle != nullptr)
        kit.ReleaseLinkerHandle(handle);
    if (context != nullptr)
        kit.ReleaseLinkerContext(context);
    return ok;
}

SubstanceOutputDescription DescribeOutput(const ProceduralTexture& texture)
{
    const std::uint32_t u = Low(texture.m_SubstanceTextureUID);
    SubstanceChannelSource red{u, 0};
    SubstanceChannelSource green{u, 1};
    SubstanceChannelSource blue{u, 2};
    SubstanceChannelSource alpha{u, 0};
    int rangesUsed = 0;
    switch (texture.GetLightmapFormat())
    {
    // The three colour positions take channel 1 with its range running from 1 to 0, and alpha
    // takes channel 0 from 0 to 1.
    case 3:
        rangesUsed = 1;
        red = green = blue = SubstanceChannelSource{u, 1, 1.0f, 0.0f};
        alpha = SubstanceChannelSource{u, 0, 0.0f, 1.0f};
        break;
    case 4:
        rangesUsed = 1;
        red = SubstanceChannelSource{u, 0, 0.0f, 1.0f};
        green = SubstanceChannelSource{u, 1, 1.0f, 0.0f};
        blue = SubstanceChannelSource{u, 2, 0.0f, 1.0f};
        alpha = SubstanceChannelSource{u, 3, 0.0f, 1.0f};
        break;
    default:
    {
        // Alpha comes from the alpha source if the texture has one with a non-zero identifier,
        // otherwise from the texture's own output. With the grayscale flag it is read from channel
        // 0, without it from channel 3.
        const std::uint32_t alphaLow = Low(texture.m_AlphaSourceUID);
        alpha.outputID = texture.m_AlphaSource != 0 && alphaLow != 0 ? alphaLow : u;
        alpha.channel = texture.m_AlphaSourceIsGrayscale ? 0 : 3;
        break;
    }
    }
    SubstanceOutputDescription description;
    description.rangesUsed = rangesUsed;
    // ARGB32 puts alpha first.
    const bool alphaFirst = texture.m_TextureFormat == ARGB32;
    description.positions[alphaFirst ? 1 : 0] = red;
    description.positions[alphaFirst ? 2 : 1] = green;
    description.positions[alphaFirst ? 3 : 2] = blue;
    description.positions[alphaFirst ? 0 : 3] = alpha;
    return description;
}

struct PackState
{
    SubstanceKit* kit = nullptr;
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;

    // The handle goes before the context it was created from, and nulling both makes a second call
    // do nothing.
    void Release()
    {
        if (handle != nullptr)
            kit->ReleaseLinkerHandle(handle);
        if (context != nullptr)
            kit->ReleaseLinkerContext(context);
        handle = nullptr;
        context = nullptr;
    }
};

// Covers the whole batch, broken materials included, since a package may have been pushed before
// its material failed. Marks left behind could make the next packing skip a push it needs.
void ResetPackages(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
    {
        if (material->m_Package != nullptr)
        {
            material->m_Package->m_PushedToLinker = false;
            material->m_Package->m_LinkedPrototypes.clear();
        }
    }
}
} // namespace

int SubstanceKitPixelFormat(int textureFormat)
{
    // Both PVRTC formats give 7 and all other formats 0, as || binds tighter than the conditional.
    return textureFormat == PVRTC_RGB_4BPP || textureFormat == PVRTC_RGBA_4BPP ? 7 : 0;
}

int ShuffleOutputs(SubstanceLinkerHandle* handle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs)
{
    SubstanceKit* kit = GetSubstanceKit();
    for (ProceduralTexture* texture : textures)
    {
        if (texture == nullptr)
            continue;
        // Kept before SetLow replaces it below: PackSubstances selects by the identifier the
        // output had before the shuffle.
        texture->m_SelectedOutputUID = Low(texture->m_SubstanceTextureUID);
        const SubstanceOutputDescription description = DescribeOutput(*texture);
        std::uint32_t newOutput = 0;
        const int result = kit->ShuffleOutput(handle, &newOutput, SubstanceKitPixelFormat(texture->m_TextureFormat),
                                              texture->m_Mipmaps, kShuffleMode, description);
        if (result != 0)
            return result;
        SetLow(texture->m_SubstanceTextureUID, newOutput);
        if (texture->m_AlphaSource != 0)
        {
            // An input that changes the alpha source's output changes this texture too. With alpha
            // source 7 and this texture 5, an input whose set holds 7 gains 5.
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(High(texture->m_AlphaSourceUID)) != 0)
                    input.alteredTexturesUID.insert(High(texture->m_SubstanceTextureUID));
        }
    }
    return 0;
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    PackState state;
    state.kit = GetSubstanceKit();
    ProceduralSubstanceSystem* system = GetSubstanceSystem();
    void* kitContext = system != nullptr ? system->GetKitContext() : nullptr;
    if (state.kit == nullptr ||
        state.kit->CreateLinkerContext(&state.context, kLinkerVersion, kLinkerPlatform) != 0 ||
        state.kit->RegisterIdChangeCallback(state.context, kIdChangeCallbackKind, &OnIdentifierChanged) != 0 ||
        state.kit->CreateLinkerHandle(&state.handle, state.context) != 0)
    {
        ErrorString("Failed to initialize substance linker");
        MarkBroken(materials);
        if (state.kit != nullptr)
            state.Release();
        return;
    }
    SubstanceKit& kit = *state.kit;

    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
    {
        if ((material->m_Flags & kProceduralBroken) != 0 || material->m_Package == nullptr)
            continue;
        const int id = material->GetInstanceID();
        LinkingMaterialIs(material);
        // Drops the identifier left by an earlier packing. If the push below renames nothing, the
        // package's own identifier stands; if it does, the callback writes the new one. The inputs
        // and alpha sources are reset the same way further down, all ahead of the push.
        for (ProceduralTexture* texture : material->m_TexturePointers)
            if (texture != nullptr)
                SetLow(texture->m_SubstanceTextureUID, High(texture->m_SubstanceTextureUID));
        // A first input with identifier 0 is taken to mean that the whole list has not been read
        // yet.
        if (!material->m_Inputs.empty() && material->m_Inputs[0].internalIdentifier == 0 &&
            !RefreshInputIdentifiers(kit, *material, kitContext))
        {
            ErrorStringObject("Failed to initialize substance linker", id);
            material->m_Flags |= kProceduralBroken;
            continue;
        }
        for (SubstanceInput& input : material->m_Inputs)
            input.linkedIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->m_TexturePointers)
            if (texture != nullptr)
                SetLow(texture->m_AlphaSourceUID, High(texture->m_AlphaSourceUID));
        SubstanceArchive& package = *material->m_Package;
        // One pushed instance serves materials of different prototypes, but a repeated prototype
        // needs another instance. With prototypes wood, stone, wood from one package, the first
        // pushes, the second reuses that instance and the third pushes again.
        if (!package.m_PushedToLinker || package.m_LinkedPrototypes.count(material->m_PrototypeName) != 0)
        {
            if (kit.PushAssemblyMemory(state.handle, package.GetAssemblyData(), package.GetAssemblySize()) != 0)
            {
                ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", id);
                material->m_Flags |= kProceduralBroken;
                continue;
            }
            package.m_PushedToLinker = true;
        }
        package.m_LinkedPrototypes.insert(material->m_PrototypeName);
        const int shuffled = ShuffleOutputs(state.handle, material->m_TexturePointers, material->m_Inputs);
        if (shuffled != 0)
        {
            LogWithNumber("Failed to pack substance (ShuffleOutputs", shuffled, kLogModeError, id);
            material->m_Flags |= kProceduralBroken;
            continue;
        }
        if ((material->m_Flags & kProceduralFixedSizeAndSeed) != 0)
        {
            for (const SubstanceInput& input : material->m_Inputs)
            {
                // Fixing builds the value into the link, truncated to integers, so the input may
                // be absent from the result; the matching at the end allows for that.
                if (!IsFixedInputName(input.name))
                    continue;
                const std::int32_t values[4] = {std::int32_t(input.value.scalar[0]), std::int32_t(input.value.scalar[1]),
                                                std::int32_t(input.value.scalar[2]), std::int32_t(input.value.scalar[3])};
                if (kit.FixInputValue(state.handle, input.linkedIdentifier, values) != 0)
                    break;
            }
        }
        packed.push_back(material);
    }
    // With no material set, a later callback returns without touching any.
    LinkingMaterialIs(nullptr);

    // Early returns between here and the end of linking have to release the linker and reset the
    // packages. Later failures use freeRecord instead, when both are already done.
    auto finish = [&] {
        state.Release();
        ResetPackages(materials);
    };

    // All outputs start deselected, and the loop below turns on only those that the textures of
    // the packed materials name.
    if (!packed.empty() && kit.SelectOutputs(state.handle, kDeselectAll, 0) != 0)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkBroken(packed);
        finish();
        return;
    }
    for (auto it = packed.rbegin(); it != packed.rend();)
    {
        ProceduralMaterial* material = *it;
        int failure = 0;
        for (ProceduralTexture* texture : material->m_TexturePointers)
        {
            if (texture == nullptr)
                continue;
            failure = kit.SelectOutputs(state.handle, kSelectOne, texture->m_SelectedOutputUID);
            if (failure != 0)
                break;
        }
        if (failure != 0)
        {
            LogWithNumber("Failed to pack substance (Substance_Linker_Select_Select", failure, kLogModeError,
                          material->GetInstanceID());
            material->m_Flags |= kProceduralBroken;
            // next(it).base() is the plain iterator of the current element. In A, B, C with B
            // failing, erase returns the place of C, and the reverse iterator made from it
            // continues with A.
            it = std::make_reverse_iterator(packed.erase(std::next(it).base()));
        }
        else
        {
            ++it;
        }
    }
    if (packed.empty())
    {
        finish();
        return;
    }

    auto* record = static_cast<SubstanceLinkedData*>(MemAllocEx(sizeof(SubstanceLinkedData), kLinkedDataAlignment,
                                                                kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory,
                                                                __FILE__, __LINE__));
    if (record == nullptr)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        MarkBroken(packed);
        finish();
        return;
    }
    new (record) SubstanceLinkedData();

    ProceduralMaterial* first = packed.front();
    // A block linked from several materials holds the graphs of all of them, so it cannot be filed
    // under one prototype name; only a batch of one shares data with its package.
    const bool lonePackageOwned = packed.size() == 1 && (first->m_Flags & kProceduralPackageOwnsData) != 0;
    bool privateCopy = false;
    // Stays 0 when stored data is reused, because the package records no size; HandleInit then
    // takes the size recorded in the data itself.
    std::size_t size = 0;
    if (lonePackageOwned && first->m_Package->HasLinkedData(first->m_PrototypeName))
    {
        record->linkedBytes = first->m_Package->GetLinkedData(first->m_PrototypeName);
    }
    else
    {
        const void* linked = nullptr;
        if (kit.Link(state.handle, &linked, &size) != 0)
        {
            ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first->GetInstanceID());
            MarkBroken(packed);
            MemFree(record, kMemSubstance);
            finish();
            return;
        }
        SubstanceArchive& package = *first->m_Package;
        if (lonePackageOwned && package.HasLinkedData(first->m_PrototypeName))
        {
            record->linkedBytes = package.GetLinkedData(first->m_PrototypeName);
        }
        else if (lonePackageOwned && package.SaveLinkedData(first->m_PrototypeName, linked, size))
        {
            record->linkedBytes = package.GetLinkedData(first->m_PrototypeName);
        }
        else
        {
            if (lonePackageOwned)
            {
                char message[256];
                std::snprintf(message, sizeof(message), "Failed to save SBSBIN data for material %s",
                              first->GetName());
                WarningString(message);
            }
            // The linker's buffer dies with its handle, so the data is copied. At least one byte
            // is requested so that null can only mean a failed allocation.
            record->linkedBytes = MemAllocEx(size == 0 ? 1 : size, kLinkedDataAlignment, kMemSubstance,
                                             kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
            if (record->linkedBytes == nullptr)
            {
                ErrorString("Could not allocate memory for Substance linked data");
                MarkBroken(packed);
                MemFree(record, kMemSubstance);
                finish();
                return;
            }
            if (size != 0)
                std::memcpy(record->linkedBytes, linked, size);
            privateCopy = true;
        }
    }

    ResetPackages(materials);
    state.Release();
    auto freeRecord = [&] {
        if (privateCopy)
            MemFree(record->linkedBytes, kMemSubstance);
        MemFree(record, kMemSubstance);
    };
    if (kit.HandleInit(&record->kitHandle, kitContext, record->linkedBytes, size) != 0)
    {
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", first->GetInstanceID());
        MarkBroken(packed);
        freeRecord();
        return;
    }

    for (ProceduralMaterial* material : packed)
    {
        bool error = false;
        for (SubstanceInput& input : material->m_Inputs)
        {
            // The stored index gives way to the position in the shared link, found by walking the
            // descriptions until the kit reports the end. With linkedIdentifier 42 and
            // descriptions 17, 42, the index becomes 1.
            input.internalIndex = kInputNotFound;
            for (std::uint32_t index = 0;; ++index)
            {
                SubstanceInputDesc description;
                if (kit.GetInputDesc(record->kitHandle, index, &description) != 0)
                    break;
                if (description.identifier == input.linkedIdentifier)
                {
                    input.internalIndex = index;
                    break;
                }
            }
            // A missing input breaks the material, unless the material fixes its size and seed and
            // this is one of those two.
            if (input.internalIndex == kInputNotFound &&
                !((material->m_Flags & kProceduralFixedSizeAndSeed) != 0 && IsFixedInputName(input.name)))
                error = true;
        }
        if (error)
        {
            ErrorStringObject("Failed to pack substances (SubstanceInputDesc)", material->GetInstanceID());
            material->m_Flags |= kProceduralBroken;
            continue;
        }
        material->m_LinkedData = record;
        ++record->referenceCount;
    }
    // No material took the record, so it has no owner and is freed here. The kit handle is closed
    // before the bytes it was opened on; bytes stored in the package stay there.
    if (record->referenceCount == 0)
    {
        kit.ReleaseHandle(record->kitHandle);
        freeRecord();
    }
}
