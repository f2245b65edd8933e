// Hostile stored texture records: a 2D texture, a cube map or a volume
// texture, picked by the first byte, read from the rest. Whatever the reader
// keeps must match the sizes and format it declares: every image and level
// view lies inside the pixels, the pixels decode (the sanitizers see any read
// past the block), and the texture writes and reads back the same.
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Pixel reads above this many texels are skipped: they add nothing that
// small ones do not reach, and only cost time.
constexpr std::int64_t kMaxReadTexels = 1 << 16;

// Returns a value only so that a static initializer can run it once per process. The registry must
// exist before the classes are announced, and RegisterAllClasses comes after all four.
bool SetUp()
{
    InitializeObjectRegistry();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Cubemap::ClassRegistrationStub();
    Texture3D::ClassRegistrationStub();
    Object::RegisterAllClasses();
    return true;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The cast is unchecked, so T must be the class its kClassID names. The caller owns the object and
// ends it with Delete.
template <class T> T* Make()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
}

void Delete(Object* object)
{
    ObjectRegistryLock lock;
    Object::DeleteObject(object);
}

void WalkPlanar(Texture2D& texture)
{
    const std::uint8_t* begin = texture.GetRawImageData();
    if (begin == nullptr)
        return;
    // Multiplied in 64 bits so that large declared sizes cannot wrap. Six images of 64 bytes put
    // the end 384 bytes past begin.
    const std::uint8_t* end = begin + std::int64_t(texture.GetCompleteImageSize()) * texture.GetImageCount();
    const int levels = texture.HasMipLevels() ? texture.CountSourceMipLevels() : 1;
    for (int image = 0; image < texture.GetImageCount(); ++image)
    {
        for (int level = 0; level < levels; ++level)
        {
            ImageRef view;
            if (!texture.GetImageReference(view, image, level) || view.GetImageData() == nullptr)
                continue;
            const std::uint8_t* first = view.GetImageData();
            // The end is the last row's start plus its pixels, not a full row pitch, so padding
            // after the last row is not demanded. A 4x4 view of 4-byte pixels with 16-byte rows
            // has its last row at 48 and ends at 64.
            const std::uint8_t* last = view.GetRowPtr(view.GetHeight() - 1) +
                                       std::int64_t(view.GetWidth()) * GetBytesFromTextureFormat(view.GetFormat());
            Check(first >= begin && last <= end);
        }
    }
    const std::int64_t texels = std::int64_t(texture.GetSourceWidth()) * texture.GetSourceHeight();
    // 256 x 256 is exactly 65536 texels and is still read; one more column is not. The output
    // takes 4 bytes a texel.
    if (texels > 0 && texels <= kMaxReadTexels && texture.IsReadable())
    {
        std::vector<std::uint8_t> out(std::size_t(texels) * 4);
        texture.GetPixels32(0, out.data());
    }
}

void RoundTrip2D(Texture2D& texture, int classID)
{
    if (texture.GetRawImageData() == nullptr)
        return;
    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(texture, written, 0);
    // The class comes from the ID, not from the parameter's static type, so a cube map is read
    // back as a cube map.
    auto* again = static_cast<Texture2D*>(
        Object::Produce(classID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    ReadObjectFromArray(*again, written, 0);
    Check(again->GetSourceWidth() == texture.GetSourceWidth());
    Check(again->GetSourceHeight() == texture.GetSourceHeight());
    Check(again->GetTextureFormat() == texture.GetTextureFormat());
    // Sizes, format and presence are settled before the bytes, since memcmp must not be given a
    // null pointer.
    Check(again->GetRawImageData() != nullptr);
    Check(std::memcmp(again->GetRawImageData(), texture.GetRawImageData(),
                      std::size_t(texture.GetCompleteImageSize()) * std::size_t(texture.GetImageCount())) == 0);
    Delete(again);
}

void Planar(dynamic_array<UInt8>& bytes, bool cube)
{
    Texture2D* texture = cube ? Make<Cubemap>() : Make<Texture2D>();
    ReadObjectFromArray(*texture, bytes, 0);
    WalkPlanar(*texture);
    RoundTrip2D(*texture, cube ? Cubemap::kClassID : Texture2D::kClassID);
    Delete(texture);
}

void Volume(dynamic_array<UInt8>& bytes)
{
    auto* texture = Make<Texture3D>();
    ReadObjectFromArray(*texture, bytes, 0);
    if (const std::uint8_t* data = texture->GetData())
    {
        const std::int64_t layer = std::int64_t(texture->GetSourceWidth()) * texture->GetSourceHeight();
        // Without this, a zero or negative product would let any data size pass the next check.
        Check(layer > 0 && texture->GetDepth() > 0);
        // At least, not exactly: the block may be longer than this product. 4 x 4 x 2 texels of 4
        // bytes need 128.
        Check(std::int64_t(texture->GetDataSize()) >=
              layer * texture->GetDepth() * GetBytesFromTextureFormat(texture->GetFormat()));
        // Every byte the record claims is read.
        unsigned sum = 0;
        for (std::uint32_t i = 0; i < texture->GetDataSize(); ++i)
            sum += data[i];
        (void)sum;
        if (layer <= kMaxReadTexels)
        {
            std::vector<std::uint8_t> slice(std::size_t(layer) * 4);
            // The view borrows the slice's memory, which holds one layer of RGBA32 with no row
            // padding.
            ImageRef view(texture->GetSourceWidth(), texture->GetSourceHeight(), texture->GetSourceWidth() * 4,
                          RGBA32, slice.data());
            texture->CopyImageInto(view, 0);
        }
        dynamic_array<UInt8> written(kMemTempAlloc);
        WriteObjectToArray(*texture, written, 0);
        auto* again = Make<Texture3D>();
        ReadObjectFromArray(*again, written, 0);
        Check(again->GetDataSize() == texture->GetDataSize() && again->GetData() != nullptr);
        Check(std::memcmp(again->GetData(), data, texture->GetDataSize()) == 0);
        Delete(again);
    }
    // Deleted last, because data points into this texture up to the comparison above.
    Delete(texture);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool s_Ready = SetUp();
    (void)s_Ready;
    if (size == 0)
        return 0;
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    // The empty input has already returned, so size - 1 cannot wrap; a single byte gives an empty
    // record.
    bytes.resize_uninitialized(size - 1);
    if (size > 1)
        std::memcpy(bytes.data(), data + 1, size - 1);
    // The remainder maps every byte to a kind: 4 picks a cube map, 255 a 2D texture.
    switch (data[0] % 3)
    {
    case 0:
        Planar(bytes, false);
        break;
    case 1:
        Planar(bytes, true);
        break;
    default:
        Volume(bytes);
        break;
    }
    return 0;
}
