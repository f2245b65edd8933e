#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <map>
#include <string>

class Shader;

// The shaders of the build under their names. The serialized part maps each
// shader to its name; the name map, rebuilt after every read, may hold several
// shaders under one name, in the order of their references.
struct NameToObjectMap
{
    using ObjectToName = std::map<PPtr<Shader>, std::string>;
    using NameToObject = std::multimap<std::string, PPtr<Shader>>;

    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    void RebuildNameMap();
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// Finds shaders by the name their text declares, old names of the built-in
// shaders included. A global manager, loaded once with the global settings and
// not changed afterwards. Main thread only.
class ScriptMapper : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    ScriptMapper(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptMapper() override;

    static void ClassRegistrationStub();

    // The shader of that name (the last one that resolves, unless it is hidden
    // with hide flags 13); failing that, the shader of the name's current
    // form when it is an old name. Null when neither exists.
    Shader* FindShader(const std::string& name) const;
    // The current name of an old built-in shader name (compared byte for byte), or null.
    static const char* TranslateLegacyName(const std::string& name);

    // Adds a shader under a name, as a read of the stored map would.
    void AddShader(Shader* shader, const std::string& name);
    const NameToObjectMap& GetShaders() const { return m_Shaders; }

private:
    Shader* FindShaderExact(const std::string& name) const;

    NameToObjectMap m_Shaders;
};

// The manager in its global slot, or null.
ScriptMapper* GetScriptMapper();

template <class TransferFunction> void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        // References are passed through the functor; the name map is left as it is.
        ObjectToName remapped;
        for (const auto& entry : m_ObjectToName)
        {
            PPtr<Shader> reference = entry.first;
            transfer.Transfer(reference, "first");
            remapped.emplace(reference, entry.second);
        }
        m_ObjectToName.swap(remapped);
    }
    else
    {
        transfer.Transfer(m_ObjectToName, "m_ObjectToName");
        if constexpr (TransferFunction::IsReading())
            RebuildNameMap();
    }
}

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}
