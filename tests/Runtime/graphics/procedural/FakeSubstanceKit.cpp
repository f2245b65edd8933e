/*
 * Scripts a texture kit for tests: most calls pass through Result, which logs the call's name and
 * looks up the result to return, so a test can check the order of calls and force a failure.
 * Package bytes gather in m_Linked as they are pushed, Link hands out a pointer into that buffer,
 * and HandleInit records what it is given. Handles are just addresses inside m_Objects.
 */
#include "tests/Runtime/graphics/procedural/FakeSubstanceKit.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/procedural/SubstanceTypes.h"

#include <algorithm>
#include <cstring>

int FakeSubstanceKit::Result(const std::string& call)
{
    // Logged before the lookup, so a call scripted to fail is counted too.
    calls.push_back(call);
    const auto it = failures.find(call);
    return it != failures.end() ? it->second : 0;
}

int FakeSubstanceKit::Count(const std::string& call) const
{
    return int(std::count(calls.begin(), calls.end(), call));
}

int FakeSubstanceKit::CreateLinkerContext(SubstanceLinkerContext** context, int version, int platform)
{
    const int result = Result("context");
    if (result == 0 && version == 65537 && platform == 19)
        *context = reinterpret_cast<SubstanceLinkerContext*>(&m_Objects[0]);
    // A wrong version or platform gives -1 whatever the script says, and leaves *context unset.
    return version == 65537 && platform == 19 ? result : -1;
}

int FakeSubstanceKit::RegisterIdChangeCallback(SubstanceLinkerContext*, int kind, SubstanceIdChangeCallback callback)
{
    if (kind == 4)
        m_Callback = callback;
    return Result("callback");
}

int FakeSubstanceKit::CreateLinkerHandle(SubstanceLinkerHandle** handle, SubstanceLinkerContext*)
{
    const int result = Result("handle");
    if (result == 0)
        *handle = reinterpret_cast<SubstanceLinkerHandle*>(&m_Objects[1]);
    // Cleared even when the handle fails, so bytes of an earlier link stay out of the next.
    m_Linked.clear();
    return result;
}

int FakeSubstanceKit::PushAssemblyMemory(SubstanceLinkerHandle*, const void* data, std::uint32_t size)
{
    const int result = Result("push");
    if (result != 0)
        return result;
    pushes.push_back(data);
    m_Linked.append(static_cast<const char*>(data), size);
    // The renames arrive while the push is still running, after its bytes are stored; a failed
    // push makes none.
    for (const auto& [kind, oldID, newID] : renamesOnPush)
        if (m_Callback != nullptr)
            m_Callback(nullptr, kind, oldID, newID);
    return 0;
}

int FakeSubstanceKit::ShuffleOutput(SubstanceLinkerHandle*, std::uint32_t* newOutputID, int pixelFormat, int mipmaps,
                                    int mode, const SubstanceOutputDescription& description)
{
    const int result = Result("shuffle");
    if (result != 0)
        return result;
    *newOutputID = nextOutputID++;
    // Only a successful shuffle uses up an ID: by default the first two get 1000 and 1001.
    shuffles.push_back({*newOutputID, pixelFormat, mipmaps, mode, description});
    return 0;
}

int FakeSubstanceKit::SelectOutputs(SubstanceLinkerHandle*, int mode, std::uint32_t outputID)
{
    if (mode == 2)
        return Result("deselect");
    calls.push_back("select");
    // A select ignores the failures map. The count is raised first, so 1 means the first select
    // and the default 0 matches none.
    if (++m_Selects == failSelectNumber)
        return 77;
    selected.push_back(outputID);
    return 0;
}

int FakeSubstanceKit::FixInputValue(SubstanceLinkerHandle*, std::uint32_t inputID, const std::int32_t values[4])
{
    const int result = Result("fix");
    if (result == 0)
        fixed.push_back({inputID, std::vector<std::int32_t>(values, values + 4)});
    return result;
}

int FakeSubstanceKit::Link(SubstanceLinkerHandle*, const void** data, std::size_t* size)
{
    const int result = Result("link");
    if (result != 0)
        return result;
    // The pointer lasts only until the next push or linker handle changes m_Linked.
    ++links;
    *data = m_Linked.data();
    *size = m_Linked.size();
    return 0;
}

int FakeSubstanceKit::ReleaseLinkerHandle(SubstanceLinkerHandle*)
{
    return Result("releaseHandle");
}

int FakeSubstanceKit::ReleaseLinkerContext(SubstanceLinkerContext*)
{
    return Result("releaseContext");
}

int FakeSubstanceKit::HandleInit(SubstanceKitHandle** handle, void*, const void* data, std::size_t size)
{
    const int result = Result("init");
    if (result != 0)
        return result;
    initData.push_back(data);
    initSizes.push_back(size);
    ++openHandles;
    *handle = reinterpret_cast<SubstanceKitHandle*>(&m_Objects[2]);
    return 0;
}

int FakeSubstanceKit::ReleaseHandle(SubstanceKitHandle*)
{
    --openHandles;
    return Result("releaseKitHandle");
}

int FakeSubstanceKit::GetInputDesc(SubstanceKitHandle*, std::uint32_t index, SubstanceInputDesc* description)
{
    if (index >= inputIdentifiers.size())
        return 1;
    description->identifier = inputIdentifiers[index];
    return 0;
}

int FakeSubstanceKit::RenderOutput(SubstanceKitHandle*, std::uint32_t outputID, int textureFormat,
                                   SubstanceOutputImage* image)
{
    ++renders;
    // A count of 0 means a full chain: side 4 allocates levels 4, 2 and 1, yet 0 is still handed
    // back.
    const int mips = renderMipCount == 0 ? CalculateMipMapCount3D(renderSide, renderSide, 1) : renderMipCount;
    const std::int64_t bytes = CalculateImageMipMapSize(renderSide, renderSide, TextureFormat(textureFormat), mips);
    image->pixels = MemAllocEx(size_t(bytes), 16, kMemSubstance, 0, __FILE__, __LINE__);
    // The texels hold the ID's low byte: output 1000 (0x3E8) fills with 0xE8.
    std::memset(image->pixels, int(outputID & 0xFF), size_t(bytes));
    image->width = std::uint16_t(renderSide);
    image->height = std::uint16_t(renderSide);
    image->mipCount = renderMipCount;
    return 0;
}
