// Writes well-formed stored texture records as the stored-texture fuzzer's
// seeds, each behind the byte that picks its class: 2D textures (plain,
// with mip levels, block-compressed), a cube map and a volume texture:
// make_texture_fuzz_seeds DIR.
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cstdio>
#include <string>

namespace
{
// Creates textures by class ID, gives them storage, fills it with a byte pattern and writes a
// selector byte followed by the serialized object. Storage has to be initialized before Fill,
// which takes its pointer and size from the texture. The class registrations in main must come
// before the first Make. The seeds are chained, so the first failure skips the rest and ends with
// exit code 1.
template <class T> T* Make()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
}

// Each value is cut to a byte: 11, 48, 85 and so on to 233 at i = 6, then 270 becomes 14. As 37 is
// odd, all 256 values occur before the pattern repeats.
void Fill(std::uint8_t* data, std::int64_t bytes)
{
    for (std::int64_t i = 0; i < bytes; ++i)
        data[i] = std::uint8_t(i * 37 + 11);
}

// The selector is not derived from the object, so callers must pass the one that fits: 0 for
// Texture2D, 1 for Cubemap, 2 for Texture3D.
bool Save(Object& texture, char selector, const std::string& path)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(texture, bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(&selector, 1, 1, file) == 1 &&
                    std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

bool Planar(const std::string& path, int width, int height, TextureFormat format, bool mips, bool cube)
{
    Texture2D* texture = cube ? Make<Cubemap>() : Make<Texture2D>();
    const int images = cube ? 6 : 1;
    if (!texture->InitTextureData(width, height, format, mips ? kTextureInitMipMap : 0, images, 0))
        return false;
    // The complete size covers one image, so a cube map needs it six times: a 4 by 4 face at four
    // bytes per pixel is 64 bytes, 384 in all. The cast comes first so that the product is
    // computed in 64 bits.
    Fill(texture->GetRawImageData(), std::int64_t(texture->GetCompleteImageSize()) * images);
    return Save(*texture, cube ? 1 : 0, path);
}

bool Volume(const std::string& path, int depth)
{
    auto* texture = Make<Texture3D>();
    if (!texture->InitTexture(4, 4, depth, RGBA32, true))
        return false;
    Fill(texture->GetData(), texture->GetDataSize());
    return Save(*texture, 2, path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_texture_fuzz_seeds DIR\n");
        return 2;
    }
    InitializeObjectRegistry();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Cubemap::ClassRegistrationStub();
    Texture3D::ClassRegistrationStub();
    Object::RegisterAllClasses();
    const std::string dir = argv[1];
    // The sizes pick different cases: 8 by 4 is not square, so its mip chain reaches height 1
    // before width 1; 3 by 5 has no power of two and 9 bytes of pixels per row; 8 by 8 DXT1 starts
    // with four blocks of 4 by 4 pixels.
    const bool ok = Planar(dir + "/rgba-mips", 8, 4, RGBA32, true, false) &&
                    Planar(dir + "/rgb-plain", 3, 5, RGB24, false, false) &&
                    Planar(dir + "/dxt1", 8, 8, DXT1, true, false) &&
                    Planar(dir + "/cube", 4, 4, ARGB32, false, true) && Volume(dir + "/volume", 2) &&
                    Volume(dir + "/volume-flat", 1);
    if (!ok)
    {
        std::fprintf(stderr, "make_texture_fuzz_seeds: a seed could not be written\n");
        return 1;
    }
    return 0;
}
