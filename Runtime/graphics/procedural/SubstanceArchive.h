#pragma once

#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

// A package of compiled procedural graphs, and the linked data stored in it
// per prototype name. How its graphs reach it is up to the platform that has
// the kit: it is created in code and handed its assembly (SetAssemblyData).
class SubstanceArchive : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject, 184, false)

public:
    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    static void ClassRegistrationStub();

    // The package keeps a pointer only; the caller keeps the bytes alive.
    void SetAssemblyData(const void* data, std::uint32_t size);
    const void* GetAssemblyData() const { return m_AssemblyData; }
    std::uint32_t GetAssemblySize() const { return m_AssemblySize; }

    // Stores a copy under the name; false (after a warning) when the name is
    // stored already or the copy cannot be allocated.
    bool SaveLinkedData(const std::string& prototypeName, const void* data, std::size_t size);
    bool HasLinkedData(const std::string& prototypeName) const;
    // Null when none is stored.
    void* GetLinkedData(const std::string& prototypeName) const;

    // Only during one packing.
    bool m_PushedToLinker = false;
    std::set<std::string> m_LinkedPrototypes;

private:
    const void* m_AssemblyData = nullptr;
    std::uint32_t m_AssemblySize = 0;
    std::map<std::string, void*> m_LinkedDataByPrototype;
};
