/*
 * Lends out render textures and keeps returned ones for reuse. A request moves a matching texture
 * from the free list to the taken set or makes a new one; a release moves it to the list's tail,
 * stamped with the current frame. Garbage collection advances the frame counter and destroys free
 * textures that have waited too long. Both collections hold instance IDs, not pointers, so a
 * texture deleted elsewhere is noticed when its ID is looked up.
 */
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/PowerOfTwo.h"
#include "Runtime/foundation/memory/MemoryPool.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"

#include <string>

namespace
{
// Created at engine start without graphics; main thread.
RenderTextureTempPool* s_Pool = nullptr;

constexpr int kNodePoolChunkBytes = 32768;
// A request for this colour format stands for the device's HDR default.
constexpr int kTempBufferHDRRequestFormat = 9;
constexpr int kTempBufferHideFlags = 4;

RenderTexture* FindRenderTexture(int32_t instanceID)
{
    return dynamic_cast<RenderTexture*>(Object::FindLoadedObject(instanceID));
}

void DestroyRenderTexture(int32_t instanceID)
{
    if (RenderTexture* texture = FindRenderTexture(instanceID))
        DeleteObjectImmediate(texture);
}

// -n is 1/n of the camera's side; anything else its full side.
int SideFromCamera(int requested, int cameraSide)
{
    // With a camera side of 960, a request of -2 gives 480, and one of 0 or 512 gives 960.
    return requested < 0 ? cameraSide / -requested : cameraSide;
}
} // namespace

RenderTextureTempPool::RenderTextureTempPool() = default;

RenderTextureTempPool::~RenderTextureTempPool()
{
    FreeNodes();
    delete m_NodePool;
}

RenderTexture* RenderTextureTempPool::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                    uint32_t flags, int readWrite, int antiAliasing)
{
    GfxDevice& device = GetGfxDevice();
    // Both default requests become real formats before the search, because the free textures are
    // compared by the format they were made with.
    if (colorFormat == kRTFormatDefault)
        colorFormat = device.GetDefaultRTFormat();
    if (colorFormat == kTempBufferHDRRequestFormat)
        colorFormat = device.GetDefaultHDRRTFormat();
    // The default follows the active colour space, and the device's HDR default format is never
    // marked sRGB, even on an explicit sRGB request.
    const bool sRGB =
        (readWrite == kRTReadWriteSRGB || (readWrite == kRTReadWriteDefault && GetActiveColorSpace() == 1)) &&
        colorFormat != device.GetDefaultHDRRTFormat();
    const bool cube = (flags & kTempBufferCube) != 0;

    if (width < 1 || height < 1)
    {
        int rect[4];
        if (cube || !GetCurrentCameraPixelRect(rect))
            return nullptr;
        // Both sides follow the camera, a positive one at its full size.
        width = SideFromCamera(width, rect[2]);
        height = SideFromCamera(height, rect[3]);
    }
    if (cube && (!IsPowerOfTwo(width) || width != height))
        return nullptr;
    // Leaves 1, 2, 4 and 8; a request for 3 is refused.
    if (antiAliasing < 1 || antiAliasing > RenderTexture::kMaxAntiAliasing || !IsPowerOfTwo(antiAliasing))
        return nullptr;

    const int dimension = cube ? kRenderTextureDimensionCube : kRenderTextureDimension2D;
    const bool depthFlag = (flags & kTempBufferDepthFlag) != 0;
    const bool discard = (flags & kTempBufferDiscard) != 0;
    // Walks from the oldest release; a node whose texture no longer exists is passed over and
    // stays until GarbageCollect or ReleaseAll removes it.
    for (FreeNode* node = m_FreeHead; node != nullptr; node = node->next)
    {
        RenderTexture* texture = FindRenderTexture(node->instanceID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat ||
            texture->GetColorFormat() != colorFormat || texture->GetDimension() != dimension ||
            texture->GetSRGBReadWrite() != sRGB || texture->GetAntiAliasing() != antiAliasing ||
            texture->GetDepthSurfaceFlag() != depthFlag || texture->GetWidth() != width ||
            texture->GetHeight() != height)
            continue;
        // The ID must be read before the node goes back to the node pool.
        m_Taken.insert(node->instanceID);
        Unlink(node);
        m_NodePool->Deallocate(node);
        GLTextureSettings& settings = texture->GetSettings();
        // The last borrower may have changed the sampler settings, so they start afresh, with
        // clamping.
        settings.Reset();
        settings.m_WrapMode = kWrapClamp;
        settings.m_Aniso = 0;
        texture->ApplySamplerSettings();
        texture->SetDiscardHint(discard);
        if (discard)
            texture->DiscardContents();
        return texture;
    }

    ++m_CreatedCount;
    Object* object = Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault);
    auto* texture = dynamic_cast<RenderTexture*>(object);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kTempBufferHideFlags);
    texture->SetName(("TempBuffer " + std::to_string(m_CreatedCount)).c_str());
    // The size and format setters refuse to change a texture that has device surfaces, so the
    // description goes in before anything can create them.
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthSurfaceFlag(depthFlag);
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

void RenderTextureTempPool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const int32_t instanceID = texture->GetInstanceID();
    // Erasing doubles as the check: a foreign texture, or one released twice, is not in the set
    // and gets no node.
    if (m_Taken.erase(instanceID) == 0)
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", instanceID);
        return;
    }
    if (m_NodePool == nullptr)
        m_NodePool = new MemoryPool(false, "mempoolalloc", int(sizeof(FreeNode)), kNodePoolChunkBytes, kMemTexture);
    auto* node = static_cast<FreeNode*>(m_NodePool->Allocate());
    if (node == nullptr)
    {
        // No bookkeeping can be had: the texture goes now instead of later.
        DeleteObjectImmediate(texture);
        return;
    }
    *node = FreeNode{m_FreeTail, nullptr, m_FrameCounter, instanceID};
    if (m_FreeTail != nullptr)
        m_FreeTail->next = node;
    else
        m_FreeHead = node;
    m_FreeTail = node;
}

// With maxAge 2, a texture released at counter 10 survives the collections at 11 and 12 and is
// destroyed at 13, when its age is 3. A stamp ahead of the counter gives a negative age and also
// counts as expired.
void RenderTextureTempPool::GarbageCollect(int maxAge)
{
    ++m_FrameCounter;
    FreeNode* node = m_FreeHead;
    while (node != nullptr)
    {
        // Read first, because the node is gone once it is deallocated.
        FreeNode* next = node->next;
        const int age = m_FrameCounter - node->frameStamp;
        if (age > maxAge || age < 0)
        {
            const int32_t instanceID = node->instanceID;
            Unlink(node);
            m_NodePool->Deallocate(node);
            DestroyRenderTexture(instanceID);
        }
        node = next;
    }
}

void RenderTextureTempPool::ReleaseAll()
{
    std::set<int32_t> taken;
    // The set is emptied before anything is destroyed, so the loop walks a local copy that no
    // release can change.
    taken.swap(m_Taken);
    for (int32_t instanceID : taken)
        DestroyRenderTexture(instanceID);
    while (m_FreeHead != nullptr)
    {
        FreeNode* node = m_FreeHead;
        const int32_t instanceID = node->instanceID;
        Unlink(node);
        m_NodePool->Deallocate(node);
        DestroyRenderTexture(instanceID);
    }
    FreeNodes();
}

int RenderTextureTempPool::GetFreeCount() const
{
    int count = 0;
    for (const FreeNode* node = m_FreeHead; node != nullptr; node = node->next)
        ++count;
    return count;
}

// Only mends the list and its ends; the caller still has to deallocate the node.
void RenderTextureTempPool::Unlink(FreeNode* node)
{
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        m_FreeHead = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    else
        m_FreeTail = node->previous;
}

// Forgets the whole free list at one stroke without destroying its textures, so ReleaseAll
// destroys them first.
void RenderTextureTempPool::FreeNodes()
{
    m_FreeHead = m_FreeTail = nullptr;
    if (m_NodePool != nullptr)
        m_NodePool->DeallocateAll();
}

void RenderTextureTempPool::StaticInitialize()
{
    if (s_Pool == nullptr)
        s_Pool = new RenderTextureTempPool();
}

// Clearing the pointer lets later lookups see null, and makes a second call do nothing.
void RenderTextureTempPool::StaticDestroy()
{
    delete s_Pool;
    s_Pool = nullptr;
}

RenderTextureTempPool* GetRenderTextureTempPool()
{
    return s_Pool;
}

void ReleaseTempRenderTexture(RenderTexture* texture)
{
    if (texture != nullptr && s_Pool != nullptr)
        s_Pool->ReleaseTempBuffer(texture);
}
