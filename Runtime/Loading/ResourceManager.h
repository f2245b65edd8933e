#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A multimap is stored as a map: a count, then its pairs in order.
template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::multimap<Key, Value, Compare, Allocator>>
{
    using value_type = std::multimap<Key, Value, Compare, Allocator>;
    static const char* GetTypeString(const value_type*) { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<Key>::kMightContainPPtr || SerializeTraits<Value>::kMightContainPPtr;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

// The project's resource assets by lower-case path, and what each depends on.
// A global game manager loaded with the other global settings (slot 12).
class ResourceManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Path → object; equal paths keep their file order.
    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    struct Dependency
    {
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;

        static const char* GetTypeString() { return "ResourceManager_Dependency"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(m_Object, "m_Object");
            transfer.Transfer(m_Dependencies, "m_Dependencies");
        }
    };

    ResourceManager(MemoryLabel label, ObjectCreationMode mode);
    ~ResourceManager() override;

    // The entries stored under the path in lower case (ASCII letters).
    Range GetPathRange(const std::string& path) const;
    // Loads, depth first, every object the given one depends on, transitively;
    // each object is expanded once per call, so cycles end.
    void PreloadDependencies(int32_t instanceID);

    // For building tables in code; keep the dependencies sorted with SortDependencies.
    void AddResource(const std::string& path, Object* object) { m_Container.emplace(path, PPtr<Object>(object)); }
    void AddDependency(const Dependency& dependency) { m_DependentAssets.push_back(dependency); }
    void SortDependencies();
    const Container& GetContainer() const { return m_Container; }
    const std::vector<Dependency>& GetDependentAssets() const { return m_DependentAssets; }

private:
    Container m_Container;
    // Sorted by the instance ID of m_Object.
    std::vector<Dependency> m_DependentAssets;
};

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (TransferFunction::IsReading())
        SortDependencies();
}

// The table in manager slot 12; null when the global settings hold none.
ResourceManager* GetResourceManager();
