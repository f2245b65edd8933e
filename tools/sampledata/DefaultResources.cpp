/*
 * Builds the default resources in memory and writes them out as one serialized file.
 * WriteDefaultResources collects each object with its local ID in one list, gives the writer all
 * their references, and only then serializes them, because the font, its material and the skin
 * point at other entries. The helpers above it make single pieces: for the font, the file's bytes
 * are read once, its line metrics are worked out from them, and the same bytes then become the
 * font's data. When a texture, the font or the skin cannot be made, the function returns false
 * before the path is touched.
 */
#include "tools/sampledata/DefaultResources.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/support/meshes/BuiltinRenderResources.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"
#include "tools/sampledata/BuiltinSkin.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

const char* const kDefaultFontFile = NEXIL_DEFAULT_FONT_FILE;

namespace
{
// The built-in resource table's local IDs of what is not a shader.
constexpr SInt64 kSoftTextureLocalID = 10001;
// WriteDefaultResources narrows these IDs to SInt32 when it registers references, so each must fit
// in 32 bits and differ from the IDs of the shaders, meshes and skin objects in the same list.
constexpr SInt64 kFontMaterialLocalID = 10100;
constexpr SInt64 kFontLocalID = 10102;
constexpr SInt64 kFontTextureLocalID = 10103;
// Compared with each built-in shader's resource name, letter for letter. Without a match there is
// no font material, and the whole run fails.
constexpr const char* kFontShaderResourceName = "Font.shader";

using BuiltinSkin::StoredObject;

// The cast is unchecked, so T must be the class that className names. Gives null for a class that
// is not registered; otherwise the object starts from its reset values.
template <class T> T* Produce(const char* className)
{
    auto* object = static_cast<T*>(ProduceByClassName(className));
    if (object != nullptr)
        object->Reset();
    return object;
}

// The vertical metrics of a TrueType or OpenType font at one pixel size.
struct FontLineMetrics
{
    // Pixels from the baseline up to the top of the line.
    float ascent = 0.0f;
    // Pixels from one baseline to the next, the font's line gap included.
    float lineSpacing = 0.0f;
};

// The caller must have checked that `size` bytes from `at` lie in the vector. At most 4 bytes fit
// the result.
uint32_t ReadBigEndian(const std::vector<char>& bytes, size_t at, int size)
{
    uint32_t value = 0;
    // The cast to uint8_t keeps a char above 127 from being sign-extended over the higher bytes.
    // The bytes 08 00 give 8, then 8 * 256 + 0 = 2048.
    for (int i = 0; i < size; ++i)
        value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

// Where the table of that tag starts, when the font has one of at least `size` bytes.
std::optional<size_t> FindFontTable(const std::vector<char>& bytes, const char (&tag)[5], size_t size)
{
    // The table directory follows a 12-byte header; each record holds a tag, a checksum, an offset
    // and a length of 4 bytes each.
    constexpr size_t kDirectoryStart = 12;
    constexpr size_t kRecordSize = 16;
    if (bytes.size() < kDirectoryStart)
        return std::nullopt;
    // The table count is the 16-bit number at byte 4 of the header.
    const size_t tables = ReadBigEndian(bytes, 4, 2);
    for (size_t i = 0; i < tables; ++i)
    {
        // Record 2 starts at 12 + 2 * 16 = 44. A count larger than the file has room for ends the
        // search here instead of reading past the end.
        const size_t record = kDirectoryStart + i * kRecordSize;
        if (record + kRecordSize > bytes.size())
            return std::nullopt;
        if (!std::equal(tag, tag + 4, bytes.begin() + std::ptrdiff_t(record)))
            continue;
        // Held in 64 bits so that a large 32-bit offset plus `size` cannot wrap round and pass the
        // check below.
        const uint64_t offset = ReadBigEndian(bytes, record + 8, 4);
        const uint64_t length = ReadBigEndian(bytes, record + 12, 4);
        // Only the `size` bytes the caller is going to read must lie in the file; the table's
        // stated length is not held against the file's end.
        if (length < size || offset + size > bytes.size())
            return std::nullopt;
        return size_t(offset);
    }
    return std::nullopt;
}

// From the font header's units per em and the horizontal header's ascender,
// descender and line gap; none for a file without them.
std::optional<FontLineMetrics> ReadFontLineMetrics(const std::vector<char>& bytes, int pixelSize)
{
    // The sizes cover the last field read below: units per em ends at byte 20 of its table, the
    // line gap at byte 10.
    const std::optional<size_t> head = FindFontTable(bytes, "head", 20);
    const std::optional<size_t> hhea = FindFontTable(bytes, "hhea", 10);
    if (!head || !hhea)
        return std::nullopt;
    // Zero units per em would make the scale a division by zero, so such a file counts as one
    // without metrics.
    const float unitsPerEm = float(ReadBigEndian(bytes, *head + 18, 2));
    if (unitsPerEm <= 0.0f)
        return std::nullopt;
    // These three are signed 16-bit numbers. A descender below the baseline is negative: FE00
    // reads as 65024 and becomes -512.
    const auto ascender = float(int16_t(ReadBigEndian(bytes, *hhea + 4, 2)));
    const auto descender = float(int16_t(ReadBigEndian(bytes, *hhea + 6, 2)));
    const auto lineGap = float(int16_t(ReadBigEndian(bytes, *hhea + 8, 2)));
    // With 2048 units per em at 16 pixels the scale is 1/128. An ascender of 1536, a descender of
    // -512 and a line gap of 128 then give an ascent of 12 and a line spacing of (1536 + 512 +
    // 128) / 128 = 17.
    const float scale = float(pixelSize) / unitsPerEm;
    return FontLineMetrics{ascender * scale, (ascender - descender + lineGap) * scale};
}

// An empty file gives an empty vector, not nullopt; for a font, the missing table directory then
// makes the metrics fail.
std::optional<std::vector<char>> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return std::nullopt;
    return bytes;
}

// A white round spot whose brightness and alpha fall smoothly from 1 at the
// centre to 0 at the edge, with its mip levels.
Texture2D* MakeSoftTexture()
{
    auto* texture = Produce<Texture2D>("Texture2D");
    if (texture == nullptr ||
        !texture->InitTextureData(kSoftTextureSize, kSoftTextureSize, RGBA32, kTextureInitMipMap, 1, 0))
        return nullptr;
    texture->SetName("Soft");
    // Pixel centres: the edge pixels' centres lie at the radius.
    const float radius = float(kSoftTextureSize - 1) / 2.0f;
    // Four bytes to a pixel, rows without padding, as the index in the loop assumes.
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kSoftTextureSize; ++y)
    {
        for (int x = 0; x < kSoftTextureSize; ++x)
        {
            const float dx = (float(x) - radius) / radius;
            const float dy = (float(y) - radius) / radius;
            // Corners lie farther out than the radius, where the sum reaches 2, so the difference
            // is held at 0 before it is squared; squaring a negative would light them up again.
            const float inside = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            // Adding 0.5 rounds to the nearest byte. Halfway out, inside is 0.75 and the value
            // 0.5625 * 255 = 143.4, stored as 143. With an even side no pixel centre hits the
            // middle, so the four middle pixels reach 254.
            const auto value = uint8_t(inside * inside * 255.0f + 0.5f);
            std::fill_n(pixels + 4 * (y * kSoftTextureSize + x), 4, value);
        }
    }
    // The smaller levels are derived from the pixels just filled, so this must come after the
    // loop.
    texture->RegenerateMipLevels();
    texture->SetFilterMode(kFilterBilinear);
    texture->SetWrapMode(kWrapClamp);
    return texture;
}

} // namespace

// The dynamic font's glyph texture: the font sizes and fills it when it loads.
Texture2D* MakeDynamicFontTexture()
{
    auto* texture = Produce<Texture2D>("Texture2D");
    if (texture == nullptr || !texture->InitTextureData(1, 1, Alpha8, 0, 1, 0))
        return nullptr;
    texture->SetName("Font Texture");
    texture->GetRawImageData()[0] = 0;
    texture->SetIsReadable(true);
    texture->SetWrapMode(kWrapClamp);
    return texture;
}

// The material only refers to the shader and the texture. Both need an entry in the written file
// too, as WriteDefaultResources gives them.
Material* MakeTexturedMaterial(Shader& shader, Texture2D& texture, const char* name)
{
    auto* material = Produce<Material>("Material");
    if (material == nullptr)
        return nullptr;
    material->SetName(name);
    material->SetShader(&shader);
    NexilTexEnv mainTexture;
    mainTexture.m_Texture = &texture;
    material->GetSavedProperties().m_TexEnvs[SavedPropertyName(Prismal::FastPropertyName("_MainTex").index)] =
        mainTexture;
    return material;
}

Font* MakeDynamicFont(const char* tool, const std::string& fontFile, const char* name, int size, Material& material,
                      Texture2D& texture)
{
    std::optional<std::vector<char>> data = ReadFile(fontFile);
    // Measured before the bytes are moved into the font below. An unreadable file and one without
    // usable metrics end in the same message.
    const std::optional<FontLineMetrics> metrics = data ? ReadFontLineMetrics(*data, size) : std::nullopt;
    if (!metrics)
    {
        std::fprintf(stderr, "%s: cannot read the font file %s\n", tool, fontFile.c_str());
        return nullptr;
    }
    auto* font = Produce<Font>("Font");
    if (font == nullptr)
        return nullptr;
    font->SetName(name);
    font->m_ConvertCase = kDynamicFont;
    font->m_FontSize = size;
    font->m_Ascent = metrics->ascent;
    font->m_LineSpacing = metrics->lineSpacing;
    font->m_DefaultMaterial = &material;
    font->m_Texture = &texture;
    font->m_FontData = std::move(*data);
    // The font's names begin with the family its data says it is.
    LoadFontDataFace(*font);
    // The face was loaded above only to fill in the font; the cache is emptied so that the
    // returned font holds none.
    font->m_FaceCache.Clear();
    return font;
}

bool WriteDefaultResources(const char* tool, const std::string& path, const std::string& fontFile)
{
    // The order of this list is the order in which the objects are written.
    std::vector<StoredObject> stored;
    Shader* fontShader = nullptr;
    for (const BuiltinShader& source : BuiltinShaders())
    {
        auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
        if (shader == nullptr)
        {
            std::fprintf(stderr, "%s: the Shader class is not registered\n", tool);
            return false;
        }
        // Stored as text: the player parses it when it loads the shader.
        shader->AssignScriptText(source.text);
        stored.push_back({source.localID, shader});
        if (std::string(source.resourceName) == kFontShaderResourceName)
            fontShader = shader;
    }
    Texture2D* soft = MakeSoftTexture();
    Texture2D* fontTexture = MakeDynamicFontTexture();
    // A missing font shader, a missing texture and an unregistered material class all come out as
    // null here and are reported together.
    Material* fontMaterial = fontShader != nullptr && fontTexture != nullptr
                                 ? MakeTexturedMaterial(*fontShader, *fontTexture, "Font Material")
                                 : nullptr;
    if (soft == nullptr || fontMaterial == nullptr)
    {
        std::fprintf(stderr, "%s: the texture or material classes are not registered\n", tool);
        return false;
    }
    // The name is fixed whichever font file supplies the bytes.
    Font* font = MakeDynamicFont(tool, fontFile, "Arial", kDefaultFontSize, *fontMaterial, *fontTexture);
    if (font == nullptr)
        return false;
    stored.push_back({kSoftTextureLocalID, soft});
    stored.push_back({kFontMaterialLocalID, fontMaterial});
    stored.push_back({kFontLocalID, font});
    stored.push_back({kFontTextureLocalID, fontTexture});
    // The shaders and light volumes the render loops draw with.
    for (const BuiltinRenderResource& resource : GetBuiltinRenderResources())
    {
        // An entry with a shader name becomes a shader; one without is a light volume, whose mesh
        // is filled according to its file name.
        if (resource.shaderName != nullptr)
        {
            auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
            shader->AssignScriptText(BuiltinRenderShaderText(resource.fileName));
            stored.push_back({resource.localID, shader});
            continue;
        }
        auto* mesh = static_cast<Mesh*>(ProduceByClassName("Mesh"));
        if (mesh == nullptr || !FillLightVolumeMesh(*mesh, resource.fileName))
        {
            std::fprintf(stderr, "%s: cannot make %s\n", tool, resource.fileName);
            return false;
        }
        stored.push_back({resource.localID, mesh});
    }

    // The GUI's built-in skin: its textures, then its fields, which refer to
    // them, then its script and script object.
    const std::vector<StoredObject> skinTextures = BuiltinSkin::MakeTextures();
    if (skinTextures.empty())
    {
        std::fprintf(stderr, "%s: the texture class is not registered\n", tool);
        return false;
    }
    stored.insert(stored.end(), skinTextures.begin(), skinTextures.end());

    // All references are registered before the first AddObject, since an object may point at one
    // that comes later in the list: the font material precedes its texture.
    SerializedFileWriter writer;
    for (const StoredObject& entry : stored)
        writer.AddReference(entry.object->GetInstanceID(), 0, SInt32(entry.localID));
    // The skin's fields name its textures, so this needs the references registered above.
    ScriptFieldBytes skinFields;
    if (!BuiltinSkin::Fields(tool, skinTextures, writer, skinFields))
        return false;
    // Made only after the fields, because no script asset may exist when the managed runtime
    // starts for them.
    const std::vector<StoredObject> skinObjects = BuiltinSkin::MakeScriptObjects();
    if (skinObjects.empty())
    {
        std::fprintf(stderr, "%s: the script classes are not registered\n", tool);
        return false;
    }
    for (const StoredObject& entry : skinObjects)
        writer.AddReference(entry.object->GetInstanceID(), 0, SInt32(entry.localID));
    stored.insert(stored.end(), skinObjects.begin(), skinObjects.end());
    // MakeScriptObjects must return the skin itself last; the field bytes are appended to that
    // entry alone.
    const Object* skin = skinObjects.back().object;
    for (const StoredObject& entry : stored)
    {
        // The script's fields follow directly after the bytes the object writes for itself.
        SerializedFileWriter::ObjectEntry& written = writer.AddObject(entry.localID, *entry.object);
        if (entry.object == skin)
            written.bytes.insert(written.bytes.end(), skinFields.Bytes().begin(), skinFields.Bytes().end());
    }
    if (!writer.WriteToFile(path))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
        return false;
    }
    return true;
}
