/*
 * Answers two questions from tables filled by deserialization or by code: which objects are stored
 * under a path, and what must be loaded along with an object. Path lookups go through a multimap,
 * while the dependency walk binary-searches a vector ordered by instance ID. That vector must be
 * sorted before PreloadDependencies runs, which Transfer ensures after reading and code using
 * AddDependency must do itself.
 */
#include "Runtime/Loading/ResourceManager.h"

#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <set>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

namespace
{
std::string ToLowerASCII(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

bool DependencyLess(const ResourceManager::Dependency& dependency, int32_t instanceID)
{
    return dependency.m_Object.GetInstanceID() < instanceID;
}
} // namespace

ResourceManager::ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ResourceManager::~ResourceManager() = default;

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    // Only the query is lowered, since AddResource stores its path as given, so keys must already
    // be lower case to match. A miss yields two equal iterators.
    return m_Container.equal_range(ToLowerASCII(path));
}

void ResourceManager::SortDependencies()
{
    // Stable, so entries sharing an instance ID keep their order and the binary search settles on
    // the first of them.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), [](const Dependency& a, const Dependency& b) {
        return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
    });
}

void ResourceManager::PreloadDependencies(int32_t instanceID)
{
    std::set<int32_t> visited;
    // Depth first with an explicit stack, so a long chain in a file cannot
    // exhaust the thread's stack: each frame is an entry and its next dependency.
    struct Frame
    {
        size_t entry;
        size_t next;
    };
    std::vector<Frame> frames;
    auto expand = [&](int32_t id) {
        if (visited.count(id) != 0)
            return;
        auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), id, &DependencyLess);
        // An object without an entry of its own is a leaf: it has been loaded but pushes no frame.
        if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != id)
            return;
        visited.insert(id);
        frames.push_back({size_t(found - m_DependentAssets.begin()), 0});
    };
    expand(instanceID);
    while (!frames.empty())
    {
        Frame& frame = frames.back();
        const std::vector<PPtr<Object>>& dependencies = m_DependentAssets[frame.entry].m_Dependencies;
        if (frame.next == dependencies.size())
        {
            frames.pop_back();
            continue;
        }
        // Copied, and next advanced, before expand, whose push_back may reallocate frames and
        // leave the frame reference dangling. With 1 needing {2, 3} and 2 needing {1}, the walk
        // loads 2, then 1 (already visited, so not expanded), then 3.
        const PPtr<Object> dependency = dependencies[frame.next++];
        // Loaded now, before whatever it depends on in turn is expanded.
        (void)static_cast<Object*>(dependency);
        expand(dependency.GetInstanceID());
    }
}

ResourceManager* GetResourceManager()
{
    return static_cast<ResourceManager*>(GetManagerFromSlotIfExists(ManagerContext::kResourceManager));
}
