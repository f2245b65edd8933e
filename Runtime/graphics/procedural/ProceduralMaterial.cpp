/*
 * Loads, clones and animates materials whose textures are generated, and queues the generation on
 * the substance system instead of running it here. An awake turns stored references into raw
 * pointers, completes the alpha source IDs and then queues work. SetInput passes a value to the
 * system's queue, while SetInputValue clamps it, stores it and marks the input changed. A clone
 * shares its source's textures until RebuildTextures copies them. Linked data is reference
 * counted, since several materials may hold it.
 */
#include "Runtime/graphics/procedural/ProceduralMaterial.h"

#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"
#include "Runtime/graphics/procedural/SubstanceLinking.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/ManagerContext.h"

#include <cmath>
#include <cstring>

namespace
{

// Resolves an instance ID to an object of the class or a class derived from
// it: on the loading thread without loading anything, else loading on demand.
Object* ResolveID(int instanceID, int classID, bool threaded)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = threaded ? InstanceIDToObjectThreadSafe(instanceID) : Object::FindLoadedObject(instanceID);
    if (object == nullptr && !threaded)
        object = LoadObjectByInstanceID(instanceID);
    // An object of an unrelated class counts as missing, which is what makes the static_casts in
    // ResolveReferences valid.
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetClassID(), classID))
        return nullptr;
    return object;
}

// True when textures must not be generated: RebuildTextures and DuplicateTextures both stop on it.
bool GameRunsBehavior3(const ProceduralMaterial& material)
{
    return IsGameRunning() && material.m_LoadingBehavior == 3;
}
} // namespace

int SubstanceComponentCount(int internalType)
{
    // Types 0 to 3 hold 1 to 4 floats, type 4 one integer, and types 8 to 10 hold 2 to 4 integers.
    // Types 5 to 7 and values out of range have no scalar parts, so callers' loops and copies do
    // nothing for them.
    static const int kCounts[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    return internalType >= 0 && internalType <= 10 ? kCounts[internalType] : 0;
}

bool IsSubstanceIntegerType(int internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}

void SubstanceInput::ClampValue(float values[4]) const
{
    // A value matching no item becomes the first item's value. An enum input without items falls
    // through to the numeric rules below.
    if (type == kSubstanceInputEnum && !enumValues.empty())
    {
        const int wanted = int(values[0]);
        for (const SubstanceEnumItem& item : enumValues)
            if (item.value == wanted)
                return;
        values[0] = float(enumValues.front().value);
        return;
    }
    const int count = SubstanceComponentCount(internalType);
    const bool integer = IsSubstanceIntegerType(internalType);
    for (int i = 0; i < count; ++i)
    {
        if (integer)
        {
            // Rounding comes before the clamp. With a range of 0 to 10, 12.4 becomes 12 and then
            // 10; without the clamp flag it stays 12.
            int rounded = int(values[i] + 0.5f);
            if ((flags & kSubstanceInputClamp) != 0)
            {
                const int low = int(minimum);
                const int high = int(maximum);
                rounded = rounded < low ? low : (rounded > high ? high : rounded);
            }
            values[i] = float(rounded);
        }
        else if ((flags & kSubstanceInputClamp) != 0)
        {
            values[i] = values[i] < minimum ? minimum : (values[i] > maximum ? maximum : values[i]);
        }
    }
}

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Material(label, mode)
{
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
        m_CreationStamp = system->GetStamp();
}

ProceduralMaterial::~ProceduralMaterial()
{
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
    {
        // The caller must hold the object registry lock. It is let go while the system drops this
        // material and taken again afterwards. The linked data is released last, once the system
        // has finished with the material.
        UnlockObjectRegistry();
        system->ReleaseMaterial(this);
        LockObjectRegistry();
    }
    ReleaseLinkedData();
}

void ProceduralMaterial::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ProceduralMaterial::RegisterClass, nullptr, nullptr, nullptr);
}

// One mutex serves all materials, so setting an input on one waits for a setter running on
// another.
Mutex& ProceduralMaterial::InputMutex()
{
    static Mutex s_InputMutex;
    return s_InputMutex;
}

ProceduralMaterial* ProceduralMaterial::Produce(int awakeMode, MemoryLabel label)
{
    return ProduceProceduralObject<ProceduralMaterial>(awakeMode, label);
}

ProceduralMaterial* ProceduralMaterial::Clone(const ProceduralMaterial& source)
{
    ProceduralMaterial* copy = Produce(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->m_SubstancePackage = source.m_SubstancePackage;
    copy->m_PrototypeName = source.m_PrototypeName;
    copy->m_Width = source.m_Width;
    copy->m_Height = source.m_Height;
    copy->m_Textures = source.m_Textures;
    copy->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    copy->m_Inputs = source.m_Inputs;
    copy->m_LoadingBehavior = source.m_LoadingBehavior;
    // The copy starts out sharing the source's textures and treating the linked bytes as the
    // package's, so it will not free them. The fixed size and seed flag is dropped; other flags
    // carry over.
    copy->m_Flags = (source.m_Flags & ~(kProceduralSharesTextures | kProceduralFixedSizeAndSeed |
                                        kProceduralPackageOwnsData)) |
                    kProceduralSharesTextures | kProceduralPackageOwnsData;
    copy->ResolveReferences(false);
    return copy;
}

void ProceduralMaterial::AwakeAfterLoadThreaded()
{
    ResolveReferences(true);
    ResolveAlphaSources();
    // Only behaviors 1 and 4 are queued from the loading thread. References come first, because
    // the queued work may start at once.
    if (m_LoadingBehavior == 1 || m_LoadingBehavior == 4)
        if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
            system->QueueLoading(this);
}

void ProceduralMaterial::AwakeAfterLoad(int awakeMode)
{
    Material::AwakeAfterLoad(awakeMode);
    ProceduralSubstanceSystem* system = GetSubstanceSystem();
    // After a threaded load the references are already resolved, so just the animation
    // registration remains. Otherwise everything is done here, and behaviors 0 and 5 are left
    // unqueued.
    if ((awakeMode & kDidLoadThreaded) == 0)
    {
        ResolveReferences(false);
        ResolveAlphaSources();
        if (m_LoadingBehavior != 0 && m_LoadingBehavior != 5 && system != nullptr)
            system->QueueSubstance(this);
    }
    if (system != nullptr)
        system->RegisterAnimated(this);
}

void ProceduralMaterial::ResolveReferences(bool threaded)
{
    if (m_Textures.empty())
    {
        m_Flags |= kProceduralBroken;
        return;
    }
    m_Package = static_cast<SubstanceArchive*>(
        ResolveID(m_SubstancePackage.GetInstanceID(), kSubstanceArchiveClassID, threaded));
    if (m_Package == nullptr)
        m_SubstancePackage.SetInstanceID(0);
    // Behavior 3 can go on without a package; for the others a missing one marks the material
    // broken.
    if (m_Package == nullptr && m_LoadingBehavior != 3)
    {
        m_Flags |= kProceduralBroken;
        return;
    }
    // Counts image inputs only, so entry n of m_ImageInputs belongs to the nth image input, not to
    // m_Inputs[n]. Existing entries are reused when references are resolved again.
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != kSubstanceInternalImage)
            continue;
        if (m_ImageInputs.size() <= imageIndex)
        {
            SubstanceImageInput entry;
            entry.workerRecord.assign(64, 0);
            m_ImageInputs.push_back(std::move(entry));
        }
        SubstanceImageInput& entry = m_ImageInputs[imageIndex++];
        entry.texture = static_cast<Texture2D*>(
            ResolveID(input.value.texture.GetInstanceID(), Texture2D::kClassID, threaded));
        if (entry.texture == nullptr)
            input.value.texture.SetInstanceID(0);
    }
    // Added entries start as null, so if the loop stops at a missing texture, ResolveAlphaSources
    // can skip those not reached.
    m_TexturePointers.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        auto* texture = static_cast<ProceduralTexture*>(
            ResolveID(m_Textures[i].GetInstanceID(), ProceduralTexture::kClassID, threaded));
        if (texture == nullptr)
        {
            m_Flags |= kProceduralBroken;
            return;
        }
        m_TexturePointers[i] = texture;
        // A texture that already has a material keeps it, so a clone does not take over the
        // textures it shares with its source.
        if (texture->GetMaterial() == nullptr)
            texture->SetMaterial(this);
    }
}

void ProceduralMaterial::ResolveAlphaSources()
{
    for (ProceduralTexture* texture : m_TexturePointers)
    {
        // A nonzero high half means the source was found earlier, so a repeated call changes
        // nothing.
        if (texture == nullptr || texture->m_AlphaSource == 0 || (texture->m_AlphaSourceUID >> 32) != 0)
            continue;
        for (ProceduralTexture* source : m_TexturePointers)
        {
            if (source != nullptr && source->m_Type == texture->m_AlphaSource)
            {
                // Joins the source's high 32 bits to the texture's own low 32 bits:
                // 0x0000000000000005 with a source UID of 0x0000002A00000007 gives
                // 0x0000002A00000005. The first texture of the wanted type wins.
                texture->m_AlphaSourceUID = (texture->m_AlphaSourceUID & 0xFFFFFFFFull) |
                                            (source->m_SubstanceTextureUID & 0xFFFFFFFF00000000ull);
                break;
            }
        }
    }
}

SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// The stored value does not change here; an unknown name is dropped before it reaches the queue.
void ProceduralMaterial::SetInput(const std::string& name, const SubstanceValue& value)
{
    MutexLock lock(InputMutex());
    if (FindInput(name) == nullptr)
        return;
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
        system->QueueInput(this, name, value);
}

void ProceduralMaterial::SetInputValue(const std::string& name, const SubstanceValue& value)
{
    MutexLock lock(InputMutex());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    SubstanceValue clamped = value;
    input->ClampValue(clamped.scalar);
    bool changed = false;
    if (input->type == kSubstanceInputTexture)
    {
        if (clamped.texture != input->value.texture)
        {
            input->value.texture = clamped.texture;
            changed = true;
        }
    }
    else
    {
        // Compares just the floats the type uses, 12 bytes for type 2. Setting an equal value
        // leaves the input unmarked.
        const size_t bytes = size_t(SubstanceComponentCount(input->internalType)) * sizeof(float);
        if (bytes != 0 && std::memcmp(clamped.scalar, input->value.scalar, bytes) != 0)
        {
            std::memcpy(input->value.scalar, clamped.scalar, bytes);
            changed = true;
        }
    }
    if (changed)
    {
        input->flags |= kSubstanceInputChanged;
        if (m_LoadingBehavior == 4 || m_LoadingBehavior == 5)
            m_Flags |= kProceduralChangedSinceTransfer;
    }
    // Runs even when the value did not change. Data linked with a fixed size and seed cannot serve
    // once either input is set, so it is released and the material packed again. Clearing the flag
    // first makes this happen once.
    if ((m_Flags & kProceduralFixedSizeAndSeed) != 0 && (name == "$outputsize" || name == "$randomseed"))
    {
        m_Flags &= ~kProceduralFixedSizeAndSeed;
        ReleaseLinkedData();
        PackSubstances({this});
    }
}

void ProceduralMaterial::UpdateAnimation(float clock)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    // The rate is in milliseconds and the clock in seconds: with a rate of 40 and a last update at
    // 2.0, the next comes after 2.04. A clock that has gone back updates at once, so a restarted
    // clock does not stall the animation.
    if (clock >= m_LastAnimationTime && clock <= m_LastAnimationTime + float(m_AnimationUpdateRate) / 1000.0f)
        return;
    m_LastAnimationTime = clock;
    SubstanceValue time;
    time.scalar[0] = clock;
    SetInput("$time", time);
    RebuildTextures();
}

void ProceduralMaterial::RebuildTextures()
{
    // Generating into shared textures would change the source material's look too, so the copies
    // come first. DuplicateTextures queues the work itself.
    if ((m_Flags & kProceduralSharesTextures) != 0)
    {
        DuplicateTextures();
        return;
    }
    if (GameRunsBehavior3(*this))
        return;
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
        system->QueueSubstance(this);
}

void ProceduralMaterial::DuplicateTextures()
{
    m_Flags &= ~kProceduralSharesTextures;
    if (GameRunsBehavior3(*this))
        return;
    for (PPtr<ProceduralTexture>& entry : m_Textures)
    {
        ProceduralTexture* source = entry;
        ProceduralTexture* copy = source != nullptr ? ProceduralTexture::Clone(*source, this) : nullptr;
        // Each reference now names the copy, or nothing if there was no source or cloning failed.
        // The raw pointers still name the old textures until ResolveReferences runs below.
        entry.SetInstanceID(copy != nullptr ? copy->GetInstanceID() : 0);
    }
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputSendToNewHandle;
    ResolveReferences(false);
    // Behaviors 0 and 5 are not queued by a normal awake, so this flag asks for generation during
    // the load queued next.
    if (m_LoadingBehavior == 0 || m_LoadingBehavior == 5)
        m_Flags |= kProceduralGenerateAtLoad;
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
        system->QueueLoading(this);
}

void ProceduralMaterial::ReleaseLinkedData()
{
    if (m_LinkedData != nullptr)
    {
        // The last holder frees everything: the kit handle first, then the linked bytes unless the
        // package owns them, then the record. With a count of 3, a release just lowers it to 2.
        if (m_LinkedData->referenceCount == 1)
        {
            if (SubstanceKit* kit = GetSubstanceKit(); kit != nullptr && m_LinkedData->kitHandle != nullptr)
                kit->ReleaseHandle(m_LinkedData->kitHandle);
            if ((m_Flags & kProceduralPackageOwnsData) == 0 && m_LinkedData->linkedBytes != nullptr)
                MemFree(m_LinkedData->linkedBytes, kMemSubstance);
            MemFree(m_LinkedData, kMemSubstance);
        }
        else
        {
            --m_LinkedData->referenceCount;
        }
    }
    m_LinkedData = nullptr;
    // Done even when nothing was linked, so whichever handle comes next receives all the inputs.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputSendToNewHandle;
}

void ProceduralMaterial::ReloadAll(bool unload, bool load)
{
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(kClassID, &ids, true);
    if (ids.empty())
        return;
    ProceduralSubstanceSystem* system = GetSubstanceSystem();
    // Queued work must end before the loop touches textures that it may be writing.
    if (system != nullptr)
        system->WaitForCompletion(nullptr);
    for (int32_t id : ids)
    {
        auto* material = dynamic_cast<ProceduralMaterial*>(Object::FindLoadedObject(id));
        if (material == nullptr)
            continue;
        bool reset = false;
        std::vector<ProceduralTexture*> textures;
        for (const PPtr<ProceduralTexture>& entry : material->m_Textures)
        {
            ProceduralTexture* texture = entry;
            if (texture == nullptr)
                continue;
            textures.push_back(texture);
            if (texture->m_UploadState == kProceduralFromBakedData ||
                texture->m_UploadState == kProceduralFromGenerated)
            {
                texture->ResetUploadedParameters();
                reset = true;
            }
        }
        // Behavior 3, or an unload without a load, works on the device textures directly. Other
        // materials generate again, and only if some texture had uploaded data to reset.
        if (material->m_LoadingBehavior == 3 || (unload && !load))
        {
            for (ProceduralTexture* texture : textures)
            {
                if (unload)
                    texture->ReleaseFromDevice(false);
                if (load)
                    texture->RestoreOnDevice();
            }
        }
        else if (reset)
        {
            material->RebuildTextures();
        }
    }
    // Waits for the rebuilds queued above, so the textures are ready on return.
    if (system != nullptr)
        system->WaitForCompletion(nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)
