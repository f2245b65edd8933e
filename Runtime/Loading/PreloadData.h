#pragma once

#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"

#include <vector>

// The assets a level uses, in the order they are to be loaded; one per level,
// stored at local identifier 1 of the level's shared-asset file.
class PreloadData : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kLocalIdentifierInAssetFile = 1;

    PreloadData(MemoryLabel label, ObjectCreationMode mode);
    ~PreloadData() override;

    std::vector<PPtr<Object>> m_Assets;
};

template <class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

// Enters the class callbacks of the loading classes (PreloadData, ResourceManager),
// as the generated list of used classes does; before Object::RegisterAllClasses.
void RegisterLoadingClassCallbacks();
