#pragma once

#include "Runtime/graphics/procedural/SubstanceKit.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A procedural texture kit made for the tests: it records what the engine
// asks of it, links the pushed packages into bytes naming them, renames the
// identifiers it is told to, and generates images whose texels name their
// output. Any call can be made to fail.
class FakeSubstanceKit : public SubstanceKit
{
public:
    struct Shuffle
    {
        std::uint32_t newID;
        int pixelFormat, mipmaps, mode;
        SubstanceOutputDescription description;
    };

    // The call names, in order ("context", "callback", "handle", "push",
    // "shuffle", "deselect", "select", "fix", "link", "releaseHandle",
    // "releaseContext", "init", "releaseKitHandle").
    std::vector<std::string> calls;
    std::vector<const void*> pushes;
    std::vector<Shuffle> shuffles;
    std::vector<std::uint32_t> selected;
    std::vector<std::pair<std::uint32_t, std::vector<std::int32_t>>> fixed;
    int links = 0;
    int openHandles = 0;
    std::vector<std::size_t> initSizes;
    std::vector<const void*> initData;

    // A call name → the result it gives (0 when absent).
    std::map<std::string, int> failures;
    // Fails the nth select (1 = the first), once.
    int failSelectNumber = 0;
    // Renames made during a push: (kind, old, new).
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> renamesOnPush;
    // The input identifiers every kit handle describes, by index.
    std::vector<std::uint32_t> inputIdentifiers;
    std::uint32_t nextOutputID = 1000;
    // The size of generated images; mip count as handed back.
    int renderSide = 4;
    std::uint8_t renderMipCount = 1;
    int renders = 0;

    int CreateLinkerContext(SubstanceLinkerContext** context, int version, int platform) override;
    int RegisterIdChangeCallback(SubstanceLinkerContext* context, int kind, SubstanceIdChangeCallback callback) override;
    int CreateLinkerHandle(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context) override;
    int PushAssemblyMemory(SubstanceLinkerHandle* handle, const void* data, std::uint32_t size) override;
    int ShuffleOutput(SubstanceLinkerHandle* handle, std::uint32_t* newOutputID, int pixelFormat, int mipmaps, int mode,
                      const SubstanceOutputDescription& description) override;
    int SelectOutputs(SubstanceLinkerHandle* handle, int mode, std::uint32_t outputID) override;
    int FixInputValue(SubstanceLinkerHandle* handle, std::uint32_t inputID, const std::int32_t values[4]) override;
    int Link(SubstanceLinkerHandle* handle, const void** data, std::size_t* size) override;
    int ReleaseLinkerHandle(SubstanceLinkerHandle* handle) override;
    int ReleaseLinkerContext(SubstanceLinkerContext* context) override;
    int HandleInit(SubstanceKitHandle** handle, void* kitContext, const void* data, std::size_t size) override;
    int ReleaseHandle(SubstanceKitHandle* handle) override;
    int GetInputDesc(SubstanceKitHandle* handle, std::uint32_t index, SubstanceInputDesc* description) override;
    int RenderOutput(SubstanceKitHandle* handle, std::uint32_t outputID, int textureFormat,
                     SubstanceOutputImage* image) override;

    int Count(const std::string& call) const;

private:
    int Result(const std::string& call);

    SubstanceIdChangeCallback m_Callback = nullptr;
    std::string m_Linked;
    int m_Selects = 0;
    // Distinct non-null handles.
    char m_Objects[3] = {};
};
