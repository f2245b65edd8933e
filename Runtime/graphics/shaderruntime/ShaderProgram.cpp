/*
 * Holds the variants of one shader program and picks the one that best fits a set of keywords. A
 * SubProgram wraps one compiled variant with its parameters and vertex channels; a Program owns
 * many of them and remembers its choices in a hash table. Program::Build creates the variants from
 * the parse tree, filters them by device support and adds them before the Program is handed out.
 * Lookups then go through GetMatchingSubProgram, which scores the variants only when the table has
 * no answer yet.
 */
#include "Runtime/graphics/shaderruntime/ShaderProgram.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

#include <bit>
#include <map>

namespace Prismal
{
namespace
{
// Must be a power of two, as must every later table size, because bucket indices are made by
// masking with size - 1.
constexpr size_t kMinCacheBuckets = 32;
// A device of this platform value runs every program it is given.
constexpr int kPlatformTakingEverything = 4;

// Gives -1 without a device, which never equals the platform value tested below.
int DevicePlatform()
{
    return IsGfxDevice() ? static_cast<int>(GetGfxDevice().GetRenderer()) : -1;
}

bool DeviceTakesEverything()
{
    return DevicePlatform() == kPlatformTakingEverything;
}

// An unknown or out-of-range keyword gives 0, so a test against this mask is simply false. The
// range check also keeps the shift within the set.
ShaderKeywordSet KeywordBit(const char* name)
{
    const int index = GetShaderKeywordIndex(name);
    return index >= 0 && index < kShaderKeywordNone ? ShaderKeywordSet(1) << index : 0;
}

// Adding 15 and clearing the low four bits rounds up: 20 becomes 35, then 32, while 32 becomes 47
// and falls back to 32.
int RoundUpTo16(int size)
{
    return (size + 15) & ~15;
}

// A cbIndex of -1 marks parameters outside any constant buffer; otherwise it is the buffer's
// position in the parsed list. Names used are reported through dependencies, which end up in the
// pass's dependency set.
void AddValueParams(GpuProgramParameters& params, const std::vector<ParserValueParam>& values,
                    const std::vector<ParserMatrixParam>& matrices, int cbIndex, UsedPropertyNames* dependencies)
{
    for (const ParserValueParam& value : values)
        params.AddVectorParam(value.index, value.kind, value.componentCount, value.name.c_str(), cbIndex,
                              dependencies);
    for (const ParserMatrixParam& matrix : matrices)
        params.AddMatrixParam(matrix.index, matrix.name.c_str(), matrix.rowCount, 4, cbIndex, dependencies);
}
} // namespace

// The shift by 19 mixes higher bits into the low ones, which matters because FindBucket uses only
// the lowest bits of the result.
uint32_t HashShaderKeywordSet(ShaderKeywordSet keywords)
{
    const uint64_t t = keywords + (keywords << 12) + 0x7ED55D16ull;
    const uint32_t u = static_cast<uint32_t>(t ^ (t >> 19)) ^ 0xC761C23Cu;
    return u * 33u + 0x165667B1u;
}

SubProgram::SubProgram(const ParserSubProgram& parsed, ShaderErrors* errors, UsedPropertyNames* dependencies)
{
    CreateGpuProgramOutput output;
    output.usedPropertyNames = dependencies;
    if (IsGfxDevice())
        m_GpuProgram = GetGfxDevice().CreateGpuProgram(parsed.sourceText, output);

    // A device that keeps one parameter list per variant gets four blocks.
    m_SharedParams = !output.perFogModeParams;
    // With shared parameters all slots point to one block, so code can index by slot in both
    // cases. The destructor relies on the same flag to know how many blocks exist.
    if (m_SharedParams)
    {
        GpuProgramParameters* block = new GpuProgramParameters();
        for (GpuProgramParameters*& slot : m_Params)
            slot = block;
    }
    else
    {
        for (GpuProgramParameters*& slot : m_Params)
            slot = new GpuProgramParameters();
    }
    if (output.params)
        *m_Params[0] = *output.params;
    if (output.channels)
        m_Channels = *output.channels;
    if (errors && output.errors && !output.errors->empty())
        *errors = *output.errors;

    // Channels reported by the device win. The parsed bindings are used only if it reported none,
    // and the vertex position is the last resort, so the map does not stay empty.
    if (m_Channels.targetMap == 0)
    {
        for (int target = 0; target < kParserChannelTargetCount; ++target)
        {
            if ((parsed.channels.targetMask & (1 << target)) != 0)
                m_Channels.Bind(parsed.channels.sourceOfTarget[target], target);
        }
    }
    if (m_Channels.targetMap == 0)
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);

    GpuProgramParameters& params = *m_Params[0];
    AddValueParams(params, parsed.valueParams, parsed.matrixParams, -1, dependencies);
    for (size_t i = 0; i < parsed.constantBuffers.size(); ++i)
    {
        const ParserConstantBuffer& buffer = parsed.constantBuffers[i];
        GpuProgramParameters::ConstantBuffer record;
        record.nameID = FastPropertyName(buffer.name.c_str()).index;
        record.size = RoundUpTo16(buffer.size);
        // Stays -1 when no binding has the buffer's name. Otherwise it is the position of the
        // first binding that matches, not a number stored in the binding.
        record.bindIndex = -1;
        for (size_t b = 0; b < parsed.cbBindings.size(); ++b)
        {
            if (parsed.cbBindings[b].name == buffer.name)
            {
                record.bindIndex = static_cast<int>(b);
                break;
            }
        }
        params.AddConstantBuffer(record);
        if (IsGfxDevice())
            GetGfxDevice().SetConstantBufferInfo(record.nameID, record.size);
        AddValueParams(params, buffer.valueParams, buffer.matrixParams, static_cast<int>(i), dependencies);
    }
    params.MakeReady();

    for (const ParserTextureParam& texture : parsed.textureParams)
        params.AddTextureParam(texture.index, texture.samplerIndex, texture.name.c_str(), texture.dimension,
                               dependencies);
    // Tested after all texture parameters are in. With 8 units and 9 textures the program is
    // created but counts as unsupported, which IsGpuProgramSupported reports.
    if (m_GpuProgram && static_cast<int>(params.GetTextureParams().size()) > GetGraphicsCaps().maxTexUnits)
        m_ExceedsTextureUnits = true;
    for (const ParserBufferParam& buffer : parsed.bufferParams)
        params.AddBufferParam(buffer.index, buffer.name.c_str(), dependencies);
}

SubProgram::~SubProgram()
{
    // A program is destroyed through the device while there is one; after the device is gone,
    // plain delete remains.
    if (m_GpuProgram && IsGfxDevice())
        GetGfxDevice().DestroyGpuProgram(m_GpuProgram);
    else
        delete m_GpuProgram;
    // All slots hold the same pointer here, so deleting slot by slot would free one block several
    // times.
    if (m_SharedParams)
        delete m_Params[0];
    else
    {
        for (GpuProgramParameters* block : m_Params)
            delete block;
    }
}

bool SubProgram::IsGpuProgramSupported() const
{
    return m_GpuProgram != nullptr && m_GpuProgram->IsSupported() && !m_ExceedsTextureUnits;
}

Program::Program(int initialCapacity, int programType) : m_Cache(kMinCacheBuckets), m_ProgramType(programType)
{
    m_SubPrograms.reserve(initialCapacity);
    m_Keywords.reserve(initialCapacity);
}

Program::~Program()
{
    for (SubProgram* subProgram : m_SubPrograms)
        delete subProgram;
}

// Takes ownership in every case: an unsupported variant is deleted right here, so the caller must
// not touch the pointer afterwards. Entry i of m_Keywords belongs to entry i of m_SubPrograms, so
// both grow together. Variants must be added before the first lookup, because cached choices are
// not revisited.
void Program::AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords)
{
    if (!subProgram)
        return;
    m_Offered = true;
    if (subProgram->IsGpuProgramSupported() || DeviceTakesEverything())
    {
        m_SubPrograms.push_back(subProgram);
        m_Keywords.push_back(keywords);
        return;
    }
    m_HasUnsupported = true;
    delete subProgram;
}

// Besides returning the union of source channels, this recomputes m_UsesShadowKeywords, which is
// therefore current only after a call.
uint32_t Program::GetChannels()
{
    static const ShaderKeywordSet shadowBits =
        KeywordBit("SHADOWS_DEPTH") | KeywordBit("SHADOWS_CUBE") | KeywordBit("SHADOWS_SCREEN");
    m_UsesShadowKeywords = false;
    uint32_t mask = 0;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        if ((m_Keywords[i] & shadowBits) != 0)
            m_UsesShadowKeywords = true;
        mask |= m_SubPrograms[i]->GetChannels().sourceMap;
    }
    return mask;
}

SubProgram* Program::FindBestMatch(ShaderKeywordSet keywords) const
{
    SubProgram* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        const int matched = std::popcount(m_Keywords[i] & keywords);
        const int unmatched = std::popcount(m_Keywords[i] & ~keywords);
        // A keyword the variant has but the request lacks costs 16, and a shared one earns 1. For
        // a request of A and B, the variant {A} scores 1, {A, B} scores 2, {} scores 0 and {A, B,
        // C} scores 2 - 16 = -14. On a tie the variant added first wins.
        const int score = matched - 16 * unmatched;
        if (!best || score > bestScore)
        {
            best = m_SubPrograms[i];
            bestScore = score;
        }
    }
    return best;
}

// Finds the bucket of this key, or the empty one where it belongs; kAllShaderKeywords marks a
// bucket as empty. The growing step probes offsets 1, 3, 6 and so on, which reaches every bucket
// of a power-of-two table. The loop ends only because Insert always leaves empty buckets.
Program::Bucket* Program::FindBucket(ShaderKeywordSet keywords)
{
    const size_t mask = m_Cache.size() - 1;
    size_t index = HashShaderKeywordSet(keywords) & mask;
    for (size_t step = 1;; ++step)
    {
        Bucket& bucket = m_Cache[index];
        if (bucket.keywords == keywords || bucket.keywords == kAllShaderKeywords)
            return &bucket;
        index = (index + step) & mask;
    }
}

void Program::Rehash(size_t bucketCount)
{
    std::vector<Bucket> old(bucketCount);
    // After the swap m_Cache is the new empty table and old has the entries, so FindBucket already
    // searches the new one. Bucket pointers obtained earlier are invalid from here on.
    old.swap(m_Cache);
    for (const Bucket& bucket : old)
    {
        if (bucket.keywords != kAllShaderKeywords)
            *FindBucket(bucket.keywords) = bucket;
    }
}

// The key must not be in the table yet, since the count rises with every call.
void Program::Insert(ShaderKeywordSet keywords, SubProgram* subProgram)
{
    const size_t count = m_CacheCount + 1;
    // Keeps the table at most half full. With 32 buckets, 16 entries fit; the 17th gives 34 > 32,
    // and the loop goes from 32 to 64, where 34 is below the size.
    if (count * 2 > m_Cache.size())
    {
        size_t buckets = kMinCacheBuckets;
        while (count * 2 >= buckets)
            buckets *= 2;
        Rehash(buckets);
    }
    Bucket* bucket = FindBucket(keywords);
    bucket->keywords = keywords;
    bucket->subProgram = subProgram;
    m_CacheCount = count;
}

SubProgram* Program::GetMatchingSubProgram(ShaderKeywordSet keywords)
{
    if (m_GpuProgramID == -1 && m_SubPrograms.empty())
        return nullptr;
    // This value marks empty buckets, so it cannot serve as a key and is scored anew on each call.
    if (keywords == kAllShaderKeywords)
        return FindBestMatch(keywords);
    // The bucket is not used again after Insert, which may rehash and looks the key up afresh. A
    // null choice is cached like any other.
    Bucket* bucket = FindBucket(keywords);
    if (bucket->keywords == keywords)
        return bucket->subProgram;
    SubProgram* result = FindBestMatch(keywords);
    Insert(keywords, result);
    return result;
}

// Binds the vertex data that texture coordinate generation needs for the textures of each variant.
void Program::AddTextureChannels(ChannelAssigns& channels, const PropertySheet* sheet) const
{
    for (const SubProgram* subProgram : m_SubPrograms)
    {
        const std::vector<GpuProgramParameters::TextureParameter>& textures =
            subProgram->GetParams(0)->GetTextureParams();
        for (size_t i = 0; i < textures.size(); ++i)
        {
            int dimension = 0;
            // Starts at -1, which lands in the default case below, so a texture without generation
            // reads ordinary texture coordinates. The set is chosen by the texture's position i in
            // the list, not by its index field.
            int texGen = -1;
            FindStageTexGen(textures[i].nameID, &dimension, &texGen, sheet);
            switch (texGen)
            {
            case 1: // sphere map
            case 4: // cube reflection
            case 5: // cube normal
                channels.Bind(kShaderChannelNormal, kVertexCompNormal);
                break;
            case 2: // object linear: positions only
                break;
            default:
                channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + static_cast<int>(i));
                break;
            }
        }
    }
}

Program* Program::Build(const ParserProgram& parsed, int programType, int gpuProgramID, ShaderErrors* errors,
                        UsedPropertyNames* dependencies)
{
    static const ShaderKeywordSet nativeShadowBit = KeywordBit("SHADOWS_NATIVE");
    // On a device that takes everything, native shadow variants are kept whatever the capability
    // says.
    const bool takesEverything = DeviceTakesEverything();
    const bool skipNativeShadows = !takesEverything && !GetGraphicsCaps().hasNativeShadowMap;

    struct Lists
    {
        ShaderKeywordSet keywords = 0;
        std::vector<SubProgram*> supported;
        std::vector<SubProgram*> unsupported;
    };
    // Variants with equal keywords share one entry. The vector keeps the order of first
    // appearance, which decides ties in FindBestMatch; the map stores positions and not pointers,
    // as the vector may move its elements while it grows.
    std::vector<Lists> ordinals;
    std::map<ShaderKeywordSet, size_t> ordinalOf;
    for (const std::unique_ptr<ParserSubProgram>& parsedSub : parsed.subPrograms)
    {
        const ShaderKeywordSet keywords = MakeShaderKeywordSet(parsedSub->keywordMask);
        auto found = ordinalOf.find(keywords);
        if (found == ordinalOf.end())
        {
            found = ordinalOf.emplace(keywords, ordinals.size()).first;
            ordinals.emplace_back();
            ordinals.back().keywords = keywords;
        }
        if (skipNativeShadows && (keywords & nativeShadowBit) != 0)
            continue;
        if (!CanUseGpuProgram(parsedSub->sourceText))
            continue;
        SubProgram* subProgram = new SubProgram(*parsedSub, errors, dependencies);
        Lists& lists = ordinals[found->second];
        (subProgram->IsGpuProgramSupported() ? lists.supported : lists.unsupported).push_back(subProgram);
    }

    size_t total = 0;
    for (const Lists& lists : ordinals)
        total += lists.supported.empty() ? lists.unsupported.size() : lists.supported.size();
    Program* program = new Program(static_cast<int>(total), programType);
    program->SetGpuProgramID(gpuProgramID);
    for (Lists& lists : ordinals)
    {
        // Unsupported variants are offered only if their keyword set has no supported one.
        // AddSubProgram then keeps or deletes them according to the device.
        std::vector<SubProgram*>& taken = lists.supported.empty() ? lists.unsupported : lists.supported;
        for (SubProgram* subProgram : taken)
            program->AddSubProgram(subProgram, lists.keywords);
        // These were never passed to AddSubProgram, so they still belong to this function and are
        // deleted here. In the other case AddSubProgram has already taken them over, and deleting
        // them again would free them twice.
        if (!lists.supported.empty())
        {
            for (SubProgram* subProgram : lists.unsupported)
                delete subProgram;
        }
    }
    return program;
}
}
