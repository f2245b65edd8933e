#pragma once

#include <cstdint>
#include <set>

class MemoryPool;
class RenderTexture;

// Bits of a temporary render-texture request.
enum TempBufferFlags : uint32_t
{
    // A cube map; else 2D.
    kTempBufferCube = 0x1,
    // The caller does not need the previous contents.
    kTempBufferDiscard = 0x2,
    // Marks the depth surface with the pool's creation flag.
    kTempBufferDepthFlag = 0x4,
};

// A width or height request of the current camera's full size (1/1 of it).
constexpr int kTempBufferCameraSize = -1;

// How a temporary render texture reads and writes colours.
enum RenderTextureReadWrite
{
    // sRGB when the project renders in linear colour space.
    kRTReadWriteDefault = 0,
    kRTReadWriteLinear = 1,
    kRTReadWriteSRGB = 2,
};

// The render textures that image effects, depth and shadow passes and grab
// passes borrow for a frame or two. A request takes the oldest released
// render texture of exactly its description, or makes a new one (its device
// surfaces come on first activation); a released one that nobody takes for
// more than maxAge collections is destroyed. Main thread only; no locking.
class RenderTextureTempPool
{
public:
    RenderTextureTempPool();
    ~RenderTextureTempPool();
    RenderTextureTempPool(const RenderTextureTempPool&) = delete;
    RenderTextureTempPool& operator=(const RenderTextureTempPool&) = delete;

    // A width or height below 1 is relative to the current camera: -n is
    // 1/n of its size, 0 its full size. Null for a request that cannot be met.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t flags, int readWrite,
                                 int antiAliasing);
    // Null does nothing; a texture that was not handed out is refused with an error.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Advances the frame counter and destroys the free textures older than maxAge.
    void GarbageCollect(int maxAge);
    // Destroys every render texture of the pool, handed out or free.
    void ReleaseAll();

    int GetCreatedCount() const { return m_CreatedCount; }
    int GetFreeCount() const;
    int GetTakenCount() const { return int(m_Taken.size()); }

    static void StaticInitialize();
    // Frees the pool's bookkeeping; its render textures stay alive.
    static void StaticDestroy();

private:
    // A released render texture and the frame it was released in.
    struct FreeNode
    {
        FreeNode* previous;
        FreeNode* next;
        int32_t frameStamp;
        int32_t instanceID;
    };

    void Unlink(FreeNode* node);
    void FreeNodes();

    // Oldest release first.
    FreeNode* m_FreeHead = nullptr;
    FreeNode* m_FreeTail = nullptr;
    // Instance IDs of the render textures handed out.
    std::set<int32_t> m_Taken;
    int m_CreatedCount = 0;
    int m_FrameCounter = 0;
    // Made on first release.
    MemoryPool* m_NodePool = nullptr;
};

// Null before StaticInitialize and after StaticDestroy.
RenderTextureTempPool* GetRenderTextureTempPool();

// Gives a temporary texture back to the pool; nothing for a null texture or
// when the pool is gone (a draw that ends after shutdown began).
void ReleaseTempRenderTexture(RenderTexture* texture);
