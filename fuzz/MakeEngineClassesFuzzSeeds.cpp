// Writes serialized files of the engine's own classes with the real writer
// and each class's own stored form: one file holding a texture, a mesh, a
// font over the texture, the resource table, preload data and an asset
// bundle that refer to them, and the settings managers (tags, master server,
// player, input, build, quality, time) as a new project has them; and a
// file of each object alone (its references then point outside the file).
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/TagManager.h"
#include "fuzz/EngineClassSetup.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
template <class T> T* Make()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    object->Reset();
    return object;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    SetUpFuzzEngineClasses();

    auto* texture = Make<Texture2D>();
    if (!texture->InitTextureData(4, 4, RGBA32, 0, 1, 0))
        return 1;
    for (int i = 0; i < texture->GetCompleteImageSize(); ++i)
        texture->GetRawImageData()[i] = UInt8(i * 29 + 3);

    auto* mesh = Make<Mesh>();
    const Vector3f positions[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
    mesh->SetVertices(positions, 4);
    const uint32_t indices[] = {0, 1, 2, 2, 1, 3};
    mesh->SetIndices(indices, 6, 0, 0); // triangles

    auto* font = Make<Font>();
    font->m_FontSize = 16;
    font->m_LineSpacing = 18.0f;
    font->m_Texture = texture;
    for (UInt32 c : {UInt32('A'), UInt32('g'), UInt32(0x4E2D)})
        font->AddCharacterEntry(Rectf(0, 0, 0.5f, 0.5f), Rectf(0, 0, 8, -16), 9.0f, c, c == 'g', 0, 0);
    font->m_KerningValues[{UInt16('A'), UInt16('g')}] = -1.0f;

    auto* resources = Make<ResourceManager>();
    resources->AddResource("fonts/seed.ttf", font);
    resources->AddResource("textures/seed", texture);

    auto* preload = Make<PreloadData>();
    preload->m_Assets = {PPtr<Object>(texture), PPtr<Object>(mesh), PPtr<Object>(font)};

    auto* bundle = Make<AssetBundle>();
    bundle->m_PreloadTable = {PPtr<Object>(texture), PPtr<Object>(font)};
    AssetInfo info;
    info.preloadIndex = 0;
    info.preloadSize = 2;
    info.asset = font;
    bundle->m_Container.emplace("fonts/seed", info);
    info.preloadSize = 1;
    info.asset = texture;
    bundle->m_Container.emplace("textures/seed", info);
    bundle->m_MainAsset = info;

    auto* tags = Make<TagManager>();
    auto* master = Make<MasterServerInterface>();
    auto* player = Make<PlayerSettings>();
    auto* input = Make<InputManager>();
    auto* build = Make<BuildSettings>();
    auto* quality = Make<QualitySettings>();
    auto* time = Make<TimeManager>();

    const std::vector<std::pair<const char*, Object*>> objects = {
        {"texture", texture},
        {"mesh", mesh},
        {"font", font},
        {"resources", resources},
        {"preload", preload},
        {"bundle", bundle},
        {"tags", tags},
        {"master-server", master},
        {"player-settings", player},
        {"input", input},
        {"build-settings", build},
        {"quality", quality},
        {"time", time},
    };
    SerializedFileWriter all;
    SInt64 pathID = 1;
    for (const auto& [name, object] : objects)
        all.AddReference(object->GetInstanceID(), 0, SInt32(pathID++));
    pathID = 1;
    for (const auto& [name, object] : objects)
        all.AddObject(pathID++, *object);
    bool written = all.WriteToFile(folder + "/all");
    for (const auto& [name, object] : objects)
    {
        SerializedFileWriter alone;
        alone.AddObject(1, *object);
        written = alone.WriteToFile(folder + "/" + name) && written;
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DeleteObjectLocked(it->second);
    return written ? 0 : 1;
}
