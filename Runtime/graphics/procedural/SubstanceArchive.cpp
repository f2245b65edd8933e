/*
 * Keeps linked data under prototype names in aligned copies that the package owns: SaveLinkedData
 * makes a copy, GetLinkedData lends it out and the destructor frees them all. The assembly bytes
 * are only borrowed and are not freed here.
 */
#include "Runtime/graphics/procedural/SubstanceArchive.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr int kLinkedDataAlignment = 32;
} // namespace

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SubstanceArchive::~SubstanceArchive()
{
    for (auto& entry : m_LinkedDataByPrototype)
        MemFree(entry.second, kMemSubstance);
}

void SubstanceArchive::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &SubstanceArchive::RegisterClass, nullptr, nullptr, nullptr);
}

void SubstanceArchive::SetAssemblyData(const void* data, std::uint32_t size)
{
    m_AssemblyData = data;
    m_AssemblySize = size;
}

bool SubstanceArchive::SaveLinkedData(const std::string& prototypeName, const void* data, std::size_t size)
{
    // The first save under a name wins. A stored block is not replaced, so a pointer lent out by
    // GetLinkedData, such as one held by a linked record, stays valid as long as the package
    // lives.
    if (m_LinkedDataByPrototype.count(prototypeName) != 0)
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // Empty data still gets one byte, so a stored pointer is not null and null from GetLinkedData
    // means nothing is stored.
    void* copy = MemAllocEx(size == 0 ? 1 : size, kLinkedDataAlignment, kMemSubstance,
                            kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    if (size != 0)
        std::memcpy(copy, data, size);
    m_LinkedDataByPrototype[prototypeName] = copy;
    return true;
}

bool SubstanceArchive::HasLinkedData(const std::string& prototypeName) const
{
    return m_LinkedDataByPrototype.count(prototypeName) != 0;
}

void* SubstanceArchive::GetLinkedData(const std::string& prototypeName) const
{
    const auto it = m_LinkedDataByPrototype.find(prototypeName);
    return it != m_LinkedDataByPrototype.end() ? it->second : nullptr;
}
