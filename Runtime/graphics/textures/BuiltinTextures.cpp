/*
 * Generates small textures in code and publishes them through the device's built-in parameter
 * values. A builder allocates an object, runs a per-texel fill function over its pixels and
 * commits it; the results are kept as references in one function-local static set. Initialisation
 * fills that set once, copies the default texture IDs to the device, then binds the slots. Binding
 * can be repeated on its own, because it reads the set and creates nothing. The getters also just
 * read the set, so they have nothing to give until initialisation has run.
 */
#include "Runtime/graphics/textures/BuiltinTextures.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Rand.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/LightAttenuation.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/objects/PPtr.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
constexpr int kBuiltinHideFlags = 13;

// The slots of the device's built-in texture environments, in their order.
enum BuiltinSlot
{
    // The order is a contract: these values index the device's texture environments and the
    // built-in parameter names directly, so inserting an entry in the middle shifts every slot
    // after it. Both spellings of grey have a slot of their own.
    kSlotWhite,
    kSlotBlack,
    kSlotRed,
    kSlotGray,
    kSlotGrey,
    kSlotGrayscaleRamp,
    kSlotGreyscaleRamp,
    kSlotBump,
    kSlotLightmap,
    kSlotLightmapMain,
    kSlotLightmapIndirect,
    kSlotLightmapThird,
    kSlotDitherMask,
    kSlotRandomRotation,
};

struct BuiltinTextureSet
{
    bool initialized = false;
    PPtr<Texture2D> bump, white, black, randomRotation, red, grey, greyRamp, radialFalloff, attenuation;
    PPtr<Texture3D> ditherMask;
    // Indexed by texture dimension. Entries that initialisation doesn't fill stay 0, which callers
    // receive as "no texture".
    int defaultTextureIDs[6] = {0, 0, 0, 0, 0, 0};
};

BuiltinTextureSet& Builtins()
{
    static BuiltinTextureSet s_Set;
    return s_Set;
}

// The foundation's xorshift generator from the seed 0: the same rotations in
// every run, never reset.
Rand& RotationGenerator()
{
    static Rand s_Random(0);
    return s_Random;
}


using FillFunction = void (*)(std::uint8_t* texel, int x, int y, int width, int height);

// The cast is unchecked and relies on T::kClassID producing exactly a T.
template <class T> T* MakeBuiltinObject()
{
    Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    T* made = static_cast<T*>(object);
    made->Reset();
    made->SetHideFlags(kBuiltinHideFlags);
    return made;
}

// Expects tightly packed rows and writes one image of width * height texels. The offset is
// computed in 64 bits so that large sizes can't overflow an int.
void FillTexels(std::uint8_t* data, int width, int height, int bytesPerTexel, FillFunction fill)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fill(data + (std::int64_t(y) * width + x) * bytesPerTexel, x, y, width, height);
}

Texture2D* BuildTextureFromFunction(int width, int height, TextureFormat format, FillFunction fill, bool mipmap)
{
    Texture2D* texture = MakeBuiltinObject<Texture2D>();
    texture->InitTextureData(width, height, format, mipmap ? kTextureInitMipMap : 0, 1, 0);
    texture->GetSettings().m_Aniso = 0;
    if (texture->GetRawImageData() != nullptr)
        FillTexels(texture->GetRawImageData(), width, height, GetBytesFromTextureFormat(format), fill);
    // The fill wrote the first level alone. The two commits differ in how they treat the remaining
    // levels, so the choice must follow the flag given to InitTextureData.
    if (mipmap)
        texture->CommitPixels();
    else
        texture->CommitPixelsKeepMipLevels();
    return texture;
}

// Copies the word in the machine's byte order. On a little-endian machine the lowest byte lands in
// the first channel, so 0x000000ff gives 255, 0, 0, 0: red with zero alpha.
void PutWord(std::uint8_t* texel, std::uint32_t word)
{
    std::memcpy(texel, &word, 4);
}

// In little-endian order the bytes are 127, 127, 255, 127: x and y near the middle of their range
// and z at full, a normal pointing straight out.
void FillBump(std::uint8_t* texel, int, int, int, int)
{
    PutWord(texel, 0x7fff7f7fu);
}
void FillWhite(std::uint8_t* texel, int, int, int, int)
{
    PutWord(texel, 0xffffffffu);
}
void FillBlack(std::uint8_t* texel, int, int, int, int)
{
    PutWord(texel, 0u);
}
void FillRed(std::uint8_t* texel, int, int, int, int)
{
    PutWord(texel, 0x000000ffu);
}
void FillGrey(std::uint8_t* texel, int, int, int, int)
{
    PutWord(texel, 0x7f7f7f7fu);
}
// Used for the per-dimension default and one step brighter than FillGrey: 128 against 127 in each
// channel.
void FillHalfGrey(std::uint8_t* texel, int, int, int, int)
{
    PutWord(texel, 0x80808080u);
}
// Writes the column number into all four channels. This fits a width of 256, where x runs from 0
// to 255; in a wider texture the byte would wrap round.
void FillGreyRamp(std::uint8_t* texel, int x, int, int, int)
{
    std::memset(texel, x, 4);
}

void FillRandomRotation(std::uint8_t* texel, int, int, int, int)
{
    const std::uint32_t draw = RotationGenerator().Get();
    // The low 23 bits of the draw are scaled by a float just above 2^-23, mapping 0..8388607 onto
    // 0..1, and then turned into radians.
    const float angle = (float(draw & 0x7fffffu) * std::bit_cast<float>(0x34000001u)) * 6.2831855f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    // Stores the 2x2 rotation matrix (c, -s, s, c), each entry moved from -1..1 to 0..1, so a
    // reader recovers it with 2 * t - 1. Angle 0 gives 1, 0.5, 0.5, 1 before the conversion to
    // bytes.
    texel[0] = NormalizedToByte(0.5f * c + 0.5f);
    texel[1] = NormalizedToByte(0.5f - 0.5f * s);
    texel[2] = NormalizedToByte(0.5f * s + 0.5f);
    texel[3] = NormalizedToByte(0.5f * c + 0.5f);
}

// One minus the squared distance from the centre, cut off at 0 outside the unit circle. In the 64
// x 64 texture, texel (32, 32) gives 255 and (48, 32) has u = 0.5, so 0.75 * 255 + 0.5 truncates
// to 191. Both sides must be at least 2, or the half sizes used as divisors are 0.
void FillRadialFalloff(std::uint8_t* texel, int x, int y, int width, int height)
{
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    const float u = float(x - halfWidth) / float(halfWidth);
    const float v = float(y - halfHeight) / float(halfHeight);
    texel[0] = std::uint8_t(std::trunc((1.0f - std::min(1.0f, u * u + v * v)) * 255.0f + 0.5f));
}

// The divisor is the 1024-texel width of the ramp, so the last texel samples 1023/1024 and the end
// point 1 itself is not stored.
void FillAttenuation8(std::uint8_t* texel, int x, int, int, int)
{
    const float a = ComputeLightAttenuation(float(x) / 1024.0f);
    texel[0] = std::uint8_t(std::trunc(a * 255.0f + 0.5f));
}

void FillAttenuation16(std::uint8_t* texel, int x, int, int, int)
{
    const float a = ComputeLightAttenuation(float(x) / 1024.0f);
    const std::uint16_t value = std::uint16_t(std::trunc(a * 65535.0f + 0.5f));
    // Low byte first: an attenuation of 0.5 becomes 32768, stored as 0 and 0x80.
    texel[0] = std::uint8_t(value & 0xff);
    texel[1] = std::uint8_t(value >> 8);
}

// With repeat wrapping, filtering at the border would mix opposite ends, such as the 0 and 255 of
// the grey ramp.
void ClampAndApply(Texture& texture)
{
    texture.GetSettings().m_WrapMode = kWrapClamp;
    texture.ApplySamplerSettings();
}

// Slice k lights the texels whose order is below k; slice 15 - k those at or
// above k.
void FillDitherMask(std::uint8_t* data)
{
    // The orders 0 to 7 occur once each and 9 fills the other eight places, so slice k lights k
    // texels for k from 0 to 7. The upper half are complements: slice 8 (k = 7) lights 9 texels
    // and slice 15 (k = 0) all 16. Coverage thus runs 0 to 7, then 9 to 16, without an 8.
    static const int kOrder[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    for (int k = 0; k < 8; ++k)
    {
        for (int j = 0; j < 16; ++j)
        {
            data[k * 16 + j] = kOrder[j] < k ? 255 : 0;
            data[(15 - k) * 16 + j] = kOrder[j] >= k ? 255 : 0;
        }
    }
}

template <class T> T* Deref(const PPtr<T>& reference)
{
    return static_cast<T*>(reference);
}
} // namespace

void InitializeBuiltinTextures()
{
    BuiltinTextureSet& set = Builtins();
    if (set.initialized)
        return;
    // Set before any texture is made, so a nested call returns at once instead of building a
    // second set.
    set.initialized = true;
    const GraphicsCapabilities& caps = GetGraphicsCaps();

    set.bump = BuildTextureFromFunction(4, 4, RGBA32, &FillBump, false);
    set.white = BuildTextureFromFunction(4, 4, RGBA32, &FillWhite, false);
    set.black = BuildTextureFromFunction(4, 4, RGBA32, &FillBlack, false);
    set.randomRotation = BuildTextureFromFunction(16, 16, RGBA32, &FillRandomRotation, false);
    set.red = BuildTextureFromFunction(4, 4, RGBA32, &FillRed, true);
    set.grey = BuildTextureFromFunction(4, 4, RGBA32, &FillGrey, false);

    Texture2D* ramp = BuildTextureFromFunction(256, 2, RGBA32, &FillGreyRamp, false);
    ClampAndApply(*ramp);
    set.greyRamp = ramp;
    Texture2D* falloff = BuildTextureFromFunction(64, 64, Alpha8, &FillRadialFalloff, false);
    ClampAndApply(*falloff);
    set.radialFalloff = falloff;
    // Format and fill function have to change together: the 16-bit fill writes two bytes per
    // texel, which would overrun an Alpha8 buffer.
    const bool wideAttenuation = caps.supportsTextureFormat[LuminanceAlpha16];
    Texture2D* attenuation =
        BuildTextureFromFunction(1024, 1, wideAttenuation ? LuminanceAlpha16 : Alpha8,
                                 wideAttenuation ? &FillAttenuation16 : &FillAttenuation8, false);
    ClampAndApply(*attenuation);
    set.attenuation = attenuation;

    // The per-dimension defaults are remembered by texture ID alone; the set keeps no object
    // reference to them.
    Texture2D* default2D = BuildTextureFromFunction(16, 16, RGBA32, &FillHalfGrey, false);
    set.defaultTextureIDs[kTexDim2D] = default2D->GetTextureID();
    set.defaultTextureIDs[kTexDimAny] = default2D->GetTextureID();

    if (caps.has3DTextures)
    {
        Texture3D* volume = MakeBuiltinObject<Texture3D>();
        if (volume->InitTexture(1, 1, 1, RGBA32, false))
            PutWord(volume->GetData(), 0x80808080u);
        volume->Apply(false);
        set.defaultTextureIDs[kTexDim3D] = volume->GetTextureID();
    }

    Cubemap* cube = MakeBuiltinObject<Cubemap>();
    // Faces lie one complete image size apart in a single buffer, so each one's texel is reached
    // by stepping that far.
    if (cube->InitTextureData(1, 1, RGBA32, 0, 6, 0))
        for (int face = 0; face < 6; ++face)
            PutWord(cube->GetRawImageData() + face * cube->GetCompleteImageSize(), 0x80808080u);
    cube->GetSettings().m_Aniso = 0;
    cube->CommitPixelsKeepMipLevels();
    ClampAndApply(*cube);
    set.defaultTextureIDs[kTexDimCube] = cube->GetTextureID();

    if (caps.has3DTextures)
    {
        Texture3D* mask = MakeBuiltinObject<Texture3D>();
        if (mask->InitTexture(4, 4, 16, Alpha8, false))
            FillDitherMask(mask->GetData());
        // Point filtering keeps neighbouring texels and slices from blending, so a sample stays
        // either 0 or 255.
        mask->GetSettings().m_FilterMode = kFilterPoint;
        mask->GetSettings().m_Aniso = 0;
        mask->Apply(false);
        set.ditherMask = mask;
    }

    // This is where the default IDs reach the device; BindBuiltinTextures handles the texture
    // slots and doesn't copy them.
    if (IsGfxDevice())
        std::copy(std::begin(set.defaultTextureIDs), std::end(set.defaultTextureIDs),
                  GetGfxDevice().GetBuiltinParamValues().defaultTextureIDs);
    BindBuiltinTextures();
}

void BindBuiltinTextures()
{
    if (!IsGfxDevice())
        return;
    BuiltinTextureSet& set = Builtins();
    Texture* slots[kBuiltinTexEnvParamCount] = {};
    slots[kSlotWhite] = Deref(set.white);
    slots[kSlotBlack] = Deref(set.black);
    slots[kSlotRed] = Deref(set.red);
    slots[kSlotGray] = slots[kSlotGrey] = Deref(set.grey);
    slots[kSlotGrayscaleRamp] = slots[kSlotGreyscaleRamp] = Deref(set.greyRamp);
    slots[kSlotBump] = Deref(set.bump);
    // The lightmap slots share the black texture, so they read as black until something else is
    // bound there.
    slots[kSlotLightmap] = slots[kSlotLightmapMain] = slots[kSlotLightmapIndirect] = slots[kSlotLightmapThird] =
        slots[kSlotBlack];
    slots[kSlotDitherMask] = Deref(set.ditherMask);
    slots[kSlotRandomRotation] = Deref(set.randomRotation);

    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    for (int slot = 0; slot < kBuiltinTexEnvParamCount; ++slot)
    {
        // Skipping leaves the slot's earlier content in place. The dither mask takes this path on
        // devices without volume textures.
        if (slots[slot] == nullptr)
            continue;
        const std::string vectorName = std::string(GetBuiltinTexEnvParamName(slot)) + "_TexelSize";
        int vectorIndex = -1;
        // The index is put back to -1 when the name is no built-in vector, whatever the lookup may
        // have left in it.
        if (!IsBuiltinVectorParam(vectorName.c_str(), &vectorIndex))
            vectorIndex = -1;
        values.texEnvs[slot].SetTexture(slots[slot], nullptr, vectorIndex);
    }
}

Texture2D* GetWhiteTexture()
{
    return Deref(Builtins().white);
}

Texture2D* GetBlackTexture()
{
    return Deref(Builtins().black);
}

Texture2D* GetLightAttenuationTexture()
{
    return Deref(Builtins().attenuation);
}

Texture2D* GetBuiltin64x64LookupTexture()
{
    return Deref(Builtins().radialFalloff);
}

int GetBlackTextureID()
{
    Texture2D* black = GetBlackTexture();
    return black != nullptr ? black->GetTextureID() : 0;
}

int GetDefaultTextureIDForDimension(int dimension)
{
    // kTexDimAny is the last index of the array, so this check covers the whole valid range.
    if (dimension < 0 || dimension > kTexDimAny)
        return 0;
    return Builtins().defaultTextureIDs[dimension];
}

void ForgetBuiltinTextures()
{
    // Replacing the set also clears its initialized flag, which is what lets the next
    // initialisation run. The generator restarts with it so that the rotation texture comes out
    // the same again. The device's slots are not touched here.
    Builtins() = BuiltinTextureSet();
    RotationGenerator() = Rand(0);
}
