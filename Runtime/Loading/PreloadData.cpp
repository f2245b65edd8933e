/*
 * Supplies the object-class code of PreloadData and enters the callbacks of PreloadData and
 * ResourceManager in the class registry, so that both classes are known when all classes are
 * registered.
 */
#include "Runtime/Loading/PreloadData.h"

#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/serialize/TransferFunctions.h"

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(PreloadData)

PreloadData::PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PreloadData::~PreloadData() = default;

void RegisterLoadingClassCallbacks()
{
    Object::RegisterClassCallbacks(PreloadData::kClassID, &PreloadData::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(ResourceManager::kClassID, &ResourceManager::RegisterClass, nullptr, nullptr,
                                   nullptr);
}
