#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace
{
// The base map is the database's own: neither saved nor shown.
constexpr int kSplatBasemapHideFlags = 13;
constexpr int kSplatWrapClamp = 1;

// The largest alphamap side the weights are made for.
constexpr int kMaxAlphamapResolution = 4096;

int AlphamapsFor(size_t prototypes)
{
    return int((prototypes + 3) / 4);
}

__attribute__((format(printf, 3, 4))) void LogSplat(int mode, int instanceID, const char* format, ...)
{
    char message[192];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    LogString(message, 0, __FILE__, __LINE__, mode, instanceID);
}

// Nearest-texel reader of one prototype's texture at the mip level whose
// density matches a base-map texel, stepping in 16.16 fixed point and
// wrapping through the masks so the texture tiles.
struct SplatSampler
{
    std::vector<UInt8> texels; // RGBA bytes
    int stride = 0;
    int uMask = 0;
    int vMask = 0;
    int du = 0;
    int dv = 0;
    int uStart = 0;
    int v = 0;
    int u = 0;
    int rowOffset = 0;
};

void PrepareSampler(SplatSampler& sampler, Texture2D* texture, const SplatPrototype& prototype, float sizeX,
                    float sizeZ, int basemapSize, int index, int ownerID)
{
    // The 16.16 stepping holds a side of at most 32767 texels; a texture
    // outside the sizes a texture can have (a damaged one) is passed over as
    // a missing one is.
    constexpr int kMaxSide = 16384;
    const int width = texture != nullptr ? texture->GetSourceWidth() : 0;
    const int height = texture != nullptr ? texture->GetSourceHeight() : 0;
    if (texture == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    {
        if (texture == nullptr)
            LogSplat(kLogModeError, ownerID, "Terrain splat %d is null.", index);
        else
            LogSplat(kLogModeError, ownerID, "Terrain splat %d has no usable size (%d x %d).", index, width, height);
        sampler.texels.assign(4, 255);
        sampler.stride = 1;
        return;
    }
    const float tilesX = sizeX / prototype.tileSize.x;
    const float tilesZ = sizeZ / prototype.tileSize.y;
    const int texelsX = std::max(1, int(float(basemapSize) / tilesX));
    const int texelsZ = std::max(1, int(float(basemapSize) / tilesZ));
    const std::int64_t ratio = (std::int64_t(width) * height) / (std::int64_t(texelsX) * texelsZ);
    int mip = ratio > 0 ? int(0.5 * std::log2(double(ratio))) : 0;
    mip = std::clamp(mip, 0, std::max(0, texture->CountSourceMipLevels() - 1));
    const int smallest = GetTextureFormatBlockDimension(texture->GetTextureFormat());
    const int mipWidth = std::max(width >> mip, smallest);
    const int mipHeight = std::max(height >> mip, smallest);
    sampler.texels.assign(size_t(mipWidth) * size_t(mipHeight) * 4, 0);
    if (!texture->GetPixels32(mip, sampler.texels.data()))
    {
        std::fill(sampler.texels.begin(), sampler.texels.end(), UInt8(0));
        ErrorStringObject("Failed to get pixels of splat texture", ownerID);
    }
    sampler.stride = mipWidth;
    sampler.uMask = mipWidth * 65536 - 1;
    sampler.vMask = mipHeight * 65536 - 1;
    sampler.du = int(tilesX * float(mipWidth) / float(basemapSize) * 65536.0f);
    sampler.dv = int(tilesZ * float(mipHeight) / float(basemapSize) * 65536.0f);
    sampler.uStart = int(tilesX * (prototype.tileOffset.x / sizeX) * float(mipWidth) * 65536.0f);
    sampler.v = (int(tilesZ * (prototype.tileOffset.y / sizeZ) * float(mipHeight) * 65536.0f) + sampler.dv / 2) &
                sampler.vMask;
}
} // namespace

// A new texture of the real class; none where the class is registered as
// something else (a scene without graphics), which is then not kept.
Texture2D* ProduceTexture2D(ObjectCreationMode mode)
{
    Object* object = Object::Produce(Texture2D::kClassID, 0, kMemTexture, mode);
    auto* texture = dynamic_cast<Texture2D*>(object);
    if (texture == nullptr && object != nullptr)
        DeleteObjectImmediate(object);
    return texture;
}

Texture2D* AsTexture2D(Object* object)
{
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), Texture2D::kClassID))
        return nullptr;
    return static_cast<Texture2D*>(object);
}

void FillTextureWithColor(Texture2D* texture, const ColorRGBAf& color)
{
    ImageRef view;
    if (texture == nullptr || !texture->GetImageReference(view, 0, 0) || view.GetImageData() == nullptr)
    {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    const UInt8 texel[4] = {NormalizedToByte(color.a), NormalizedToByte(color.r), NormalizedToByte(color.g),
                            NormalizedToByte(color.b)};
    for (int y = 0; y < view.GetHeight(); ++y)
    {
        UInt8* row = view.GetRowPtr(y);
        for (int x = 0; x < view.GetWidth(); ++x)
            std::copy(texel, texel + 4, row + size_t(x) * 4);
    }
    texture->Apply(true, false);
}

SplatDatabase::~SplatDatabase()
{
    // A sweep of every live object may have taken the map first.
    if (m_BaseMap != nullptr && Object::FindLoadedObject(m_BaseMapID) == m_BaseMap)
        DeleteObjectImmediate(m_BaseMap);
    m_BaseMap = nullptr;
}

int SplatDatabase::OwnerID() const
{
    return owner != nullptr ? owner->GetInstanceID() : 0;
}

Texture2D* SplatDatabase::GetAlphaTexture(int index) const
{
    if (index < 0 || size_t(index) >= m_AlphaTextures.size())
        return nullptr;
    return AsTexture2D(m_AlphaTextures[size_t(index)].Resolve());
}

Texture2D* SplatDatabase::CreateAlphamapTexture(const ColorRGBAf& color)
{
    Texture2D* texture = ProduceTexture2D(ObjectCreationMode::CreateDefault);
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->AwakeAfterLoad(0);
    texture->Resize(m_AlphamapResolution, m_AlphamapResolution, ARGB32, true);
    texture->SetWrapMode(kSplatWrapClamp);
    FillTextureWithColor(texture, color);
    char name[48];
    std::snprintf(name, sizeof(name), "SplatAlpha %u", unsigned(m_AlphaTextures.size()));
    texture->SetName(name);
    return texture;
}

void SplatDatabase::CreateMissingAlphamaps(int awakeMode)
{
    if ((awakeMode & kDidLoadThreaded) != 0)
        return;
    // An asset that stores fewer maps than its prototypes need gets the
    // missing ones too, rather than reading past the stored entries.
    const int needed = AlphamapsFor(m_Splats.size());
    if (m_AlphaTextures.size() < size_t(needed))
        m_AlphaTextures.resize(size_t(needed));
    for (int k = 0; k < needed; ++k)
    {
        if (GetAlphaTexture(k) != nullptr)
            continue;
        const ColorRGBAf color = k == 0 ? ColorRGBAf(1.0f, 0.0f, 0.0f, 0.0f) : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
        Texture2D* texture = CreateAlphamapTexture(color);
        m_AlphaTextures[size_t(k)].instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
    }
    baseMapDirty = true;
}

bool SplatDatabase::RecalculateBasemapIfDirty()
{
    if (!baseMapDirty)
        return false;
    RecalculateBasemap(true);
    return true;
}

void SplatDatabase::GetSplatWeights(std::vector<UInt8>& out)
{
    const int ownerID = OwnerID();
    const size_t prototypes = m_Splats.size();
    // Entries the prototypes need but the asset lacks count as missing maps.
    const int entries = std::max(int(m_AlphaTextures.size()), AlphamapsFor(prototypes));
    const auto resolve = [&](int k) -> Texture2D*
    {
        if (size_t(k) >= m_AlphaTextures.size())
            return nullptr;
        return AsTexture2D(InstanceIDToObjectThreadSafe(m_AlphaTextures[size_t(k)].instanceID));
    };
    std::vector<bool> sizeMismatch(size_t(entries), false);
    for (int k = 0; k < entries; ++k)
    {
        Texture2D* map = resolve(k);
        if (map == nullptr)
            LogSplat(kLogModeError, ownerID, "splatdatabase alphamap %d is null", k);
        else if (map->GetSourceWidth() != m_AlphamapResolution)
        {
            // The first map's size is taken as the resolution only when a map
            // can have it (a damaged size is left to fail as invalid below).
            if (k == 0 && map->GetSourceWidth() > 0 && map->GetSourceWidth() <= kMaxAlphamapResolution)
            {
                LogSplat(kLogModeWarning, ownerID,
                         "splatdatabase alphamap %d texture size doesn't match alphamap resolution setting: please "
                         "resave the terrain asset.",
                         0);
                m_AlphamapResolution = map->GetSourceWidth();
            }
            else
                LogSplat(kLogModeError, ownerID,
                         "splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", k);
        }
    }
    // A resolution no map can have (a damaged asset) gives no weights.
    const int res = m_AlphamapResolution > 0 && m_AlphamapResolution <= kMaxAlphamapResolution ? m_AlphamapResolution : 0;
    const size_t texels = size_t(res) * size_t(res);
    // Cleared, so prototypes no map covers weigh nothing.
    out.assign(prototypes * texels, 0);
    std::vector<UInt8> scratch(texels * 4);
    for (int k = 0; k < entries; ++k)
    {
        Texture2D* map = resolve(k);
        const bool valid = map != nullptr && map->GetSourceWidth() == res && map->GetSourceHeight() == res &&
                           map->GetPixels32(0, scratch.data());
        if (!valid)
        {
            LogSplat(kLogModeError, ownerID, "splatdatabase alphamap %d is invalid", k);
            std::fill(scratch.begin(), scratch.end(), UInt8(0));
        }
        const int channels = std::min(4, int(prototypes) - 4 * k);
        for (size_t t = 0; channels > 0 && t < texels; ++t)
            for (int c = 0; c < channels; ++c)
                out[t * prototypes + size_t(4 * k + c)] = scratch[t * 4 + size_t(c)];
    }
}

void SplatDatabase::RecalculateBasemap(bool registerNow)
{
    const int size = m_BaseMapResolution;
    const size_t prototypes = m_Splats.size();
    const int ownerID = OwnerID();
    if (m_BaseMap == nullptr)
    {
        const ObjectCreationMode mode = Thread::CurrentThreadIsMainThread() ? ObjectCreationMode::CreateDefault
                                                                            : ObjectCreationMode::CreateOnLoadingThread;
        m_BaseMap = ProduceTexture2D(mode);
        if (m_BaseMap == nullptr)
            return;
        m_BaseMapID = m_BaseMap->GetInstanceID();
        m_BaseMap->Reset();
        m_BaseMap->InitTextureData(size, size, RGBA32, kTextureInitMipMap | kTextureInitKeepPrevious, 1, 0);
    }
    else if (m_BaseMap->GetSourceWidth() != size || m_BaseMap->GetSourceHeight() != size ||
             m_BaseMap->GetTextureFormat() != RGBA32 || !m_BaseMap->HasMipLevels())
        m_BaseMap->Resize(size, size, RGBA32, true);

    Vector3f terrainSize(1.0f, 1.0f, 1.0f);
    if (owner != nullptr)
        terrainSize = owner->GetHeightmap().GetSize();
    std::vector<SplatSampler> samplers(prototypes);
    bool anyColorSpace = false;
    for (size_t i = 0; i < prototypes; ++i)
    {
        Texture2D* texture = AsTexture2D(InstanceIDToObjectThreadSafe(m_Splats[i].texture.instanceID));
        PrepareSampler(samplers[i], texture, m_Splats[i], terrainSize.x, terrainSize.z, size, int(i), ownerID);
        if (texture != nullptr && texture->GetStoredColorSpace() != 0)
            anyColorSpace = true;
    }
    m_BaseMap->SetStoredColorSpace(anyColorSpace ? 1 : 0);

    std::vector<UInt8> weights;
    GetSplatWeights(weights);
    const int res = m_AlphamapResolution;
    // A resolution no map can have (a damaged asset) gives no weights to read.
    const bool weighted = res > 0 && res <= kMaxAlphamapResolution &&
                          weights.size() >= size_t(res) * size_t(res) * prototypes;

    ImageRef level;
    if (size > 0 && m_BaseMap->GetImageReference(level, 0, 0) && level.GetImageData() != nullptr)
    {
        if (prototypes == 0 || !weighted)
        {
            for (int r = 0; r < size; ++r)
                std::fill(level.GetRowPtr(r), level.GetRowPtr(r) + size_t(size) * 4, UInt8(255));
        }
        else
        {
            const int step = int((std::int64_t(res) * 65536) / size);
            int rowAccumulator = 0;
            for (int r = 0; r < size; ++r, rowAccumulator += step)
            {
                const int alphaRow = rowAccumulator >> 16;
                for (SplatSampler& sampler : samplers)
                {
                    sampler.u = (sampler.uStart + sampler.du / 2) & sampler.uMask;
                    sampler.rowOffset = (sampler.v >> 16) * sampler.stride;
                }
                UInt8* out = level.GetRowPtr(r);
                int columnAccumulator = 0;
                for (int c = 0; c < size; ++c, columnAccumulator += step)
                {
                    const UInt8* weight =
                        weights.data() + (size_t(alphaRow) * size_t(res) + size_t(columnAccumulator >> 16)) * prototypes;
                    UInt32 sum = 0;
                    for (size_t i = 0; i < prototypes; ++i)
                    {
                        SplatSampler& sampler = samplers[i];
                        const UInt8* texel = sampler.texels.data() + size_t(sampler.rowOffset + (sampler.u >> 16)) * 4;
                        sampler.u = (sampler.u + sampler.du) & sampler.uMask;
                        const UInt32 w = weight[i];
                        sum += ((w * texel[0]) >> 8) + (((w * texel[1]) >> 8) << 8) + (((w * texel[2]) >> 8) << 16);
                    }
                    out[size_t(c) * 4 + 0] = UInt8(sum);
                    out[size_t(c) * 4 + 1] = UInt8(sum >> 8);
                    out[size_t(c) * 4 + 2] = UInt8(sum >> 16);
                    out[size_t(c) * 4 + 3] = UInt8(sum >> 24);
                }
                for (SplatSampler& sampler : samplers)
                    sampler.v = (sampler.v + sampler.dv) & sampler.vMask;
            }
        }
    }
    // Off the main thread only the levels are rebuilt: the upload waits for registration.
    if (m_BaseMapRegistered)
        m_BaseMap->Apply(true, false);
    else
        m_BaseMap->RegenerateMipLevels();
    if (registerNow)
        RegisterBasemap();
    baseMapDirty = false;
}

void SplatDatabase::RegisterBasemap()
{
    if (m_BaseMap == nullptr)
        return;
    if (!m_BaseMapRegistered)
    {
        m_BaseMap->SetHideFlags(kSplatBasemapHideFlags);
        m_BaseMap->SetWrapMode(kSplatWrapClamp);
        m_BaseMapRegistered = true;
        m_BaseMap->AwakeAfterLoad(0);
    }
}
