// Authors the sample Data folder's resource file, "resources.assets": the
// game's window and cell prefabs, built by their descriptions in
// WindowPrefabs.dll inside a player engine without graphics (the engine's
// own bindings, so the descriptions run as they do in the window tests), with
// the sample atlas (with the content's icons) drawn here and a dynamic font
// over DejaVu Sans; and the
// game's configuration tables as text assets. Everything the prefabs
// reference (scripts, materials, shaders, textures, the font) is stored
// with them. The table of resource paths it writes beside names each stored
// path's object in the file; "mainData"'s resource table is written from it
// (nexil_sampledata -resources <table>); it lists too the atlas and the
// fonts of each font kind's name that the main game object's atlas helper
// files, stored without paths of their own. The toolkit's sample level, built
// by the same builder with the same atlas and font, is written to a level
// file of its own with everything it references; so are the sample stages'
// battle level, the loading level, the loading screen's prefab, the offer
// scene's level and the battle's test level, where the test variant of the
// game starts.
//
//   nexil_sampleresources <output resources.assets> <output table> <output sample level> <output battle level>
//                         <output loading level> <output offer scene level> <output battle test level>

#include "tools/sampledata/DefaultResources.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SampleResourceTable.h"
#include "tools/sampledata/SampleUI.h"
#include "tools/sampledata/atlas/SampleAtlas.h"
#include "tools/sampledata/shaders/GLESShaderText.h"
#include "tools/sampledata/shaders/GameShaders.h"
#include "tools/sampledata/shaders/UIKitShaders.h"
#include "tools/sampledata/sounds/SampleSounds.h"

#include "Classes/App/PlayerModules.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/serialize/GenerateIDFunctor.h"
#include "Runtime/serialize/ReferenceRemapTransfer.h"
#include "Runtime/serialize/TransferFlags.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr const char* kTool = "sample resources";
constexpr const char* kSystemLibraryFolder = "/usr/lib";
constexpr const char* kSystemConfigFolder = "/etc";
// The assemblies in the build's "Managed" folder, in the player's order, and
// the two authoring ones.
const char* const kAssemblies[] = {"NexilEngine.dll",     "NexilEditor.dll",   "Assembly-CSharp-firstpass.dll",
                                   "Assembly-CSharp.dll", "WindowPrefabs.dll", "SampleResources.dll"};
constexpr int kBuilderAssemblyIndex = 5;
constexpr const char* kBuilderClass = "SampleResources";
constexpr const char* kFontName = "DejaVu Sans";
// The labels' font size in pixels.
constexpr int kFontSize = 26;

// The shaders the game finds by name, by name, once the engine has made them.
std::map<std::string, Shader*> s_GameShaders;

// The engine of the player without graphics, with the player's bindings, and
// the build's assemblies loaded by a script manager in its slot.
MonoImage* StartEngine()
{
    InstallPlayerModules();
    InitializeEngineNoGraphics();
    GetMessageHandler().Initialize();
    // The built-in tags the prefabs carry (the battle's main camera's).
    TagManager::RegisterDefaultTagsAndLayers();
    // The builder makes the models' materials of the shaders the game finds
    // by name.
    auto* mapper = static_cast<ScriptMapper*>(ProduceByClassName("ScriptMapper"));
    if (mapper == nullptr)
    {
        std::fprintf(stderr, "%s: no shader-name map\n", kTool);
        return nullptr;
    }
    for (const GameShader& source : GameShaders())
    {
        auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
        // Stored as text: the player parses it when it loads the shader.
        shader->AssignScriptText(source.text);
        shader->SetName(source.name.c_str());
        mapper->AddShader(shader, source.name);
        s_GameShaders[source.name] = shader;
    }
    SetManagerInSlot(ManagerContext::kScriptMapper, mapper);
    // The script manager reads the assemblies from "Managed" in the current folder.
    SetCurrentDirectory(NEXIL_MANAGED_BUILD_FOLDER);
    if (!StartManagedRuntime({kSystemLibraryFolder}, kSystemConfigFolder))
    {
        std::fprintf(stderr, "%s: the managed runtime did not start\n", kTool);
        return nullptr;
    }
    auto* manager = static_cast<MonoManager*>(ProduceByClassName("MonoManager"));
    manager->SetAssemblyNames(std::vector<std::string>(std::begin(kAssemblies), std::end(kAssemblies)));
    SetManagerInSlot(ManagerContext::kMonoManager, manager);
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    for (int i = 0; i < int(std::size(kAssemblies)); ++i)
    {
        if (i != MonoManager::kEditorAssemblyIndex && manager->GetAssemblyImage(i) == nullptr)
        {
            std::fprintf(stderr, "%s: %s did not load from %s/Managed\n", kTool, kAssemblies[i],
                         NEXIL_MANAGED_BUILD_FOLDER);
            return nullptr;
        }
    }
    return manager->GetAssemblyImage(kBuilderAssemblyIndex);
}

Shader* MakeShader(const std::string& name)
{
    for (const UIKitShader& source : UIKitShaders())
    {
        if (source.name != name)
            continue;
        auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
        // Stored as text: the player parses it when it loads the shader.
        shader->AssignScriptText(source.text);
        return shader;
    }
    std::fprintf(stderr, "%s: the toolkit has no shader %s\n", kTool, name.c_str());
    return nullptr;
}

// The sample level's water: two copies of its texture scrolled by the wave
// matrices its animator sets from the wave speed and scale, averaged and
// tinted blue.
constexpr const char* kWaterShaderName = "Nexil/Sample Water";
constexpr float kWaveScale = 0.1f;
constexpr float kWaveSpeed[4] = {19.0f, 9.0f, -16.0f, -7.0f};

Shader* MakeWaterShader()
{
    const std::string program = "varying mediump vec2 xlv_WAVE0;\n"
                                "varying mediump vec2 xlv_WAVE1;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "uniform highp mat4 _WaveMatrix;\n"
                                "uniform highp mat4 _WaveMatrix2;\n"
                                "void main() {\n"
                                "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "    vec4 uv = vec4(_glesMultiTexCoord0.xy, 0.0, 1.0);\n"
                                "    xlv_WAVE0 = (_WaveMatrix * uv).xy;\n"
                                "    xlv_WAVE1 = (_WaveMatrix2 * uv).xy;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() {\n"
                                "    lowp vec4 waves = 0.5 * (texture2D(_MainTex, xlv_WAVE0) +\n"
                                "                             texture2D(_MainTex, xlv_WAVE1));\n"
                                "    gl_FragColor = vec4(0.15, 0.35, 0.6, 1.0) +\n"
                                "                   vec4(waves.rgb * waves.a * 0.4, 0.0);\n"
                                "}\n"
                                "#endif\n";
    auto* shader = static_cast<Shader*>(ProduceByClassName("Shader"));
    shader->AssignScriptText(std::string("Shader \"") + kWaterShaderName +
                             "\" {\n"
                             "Properties { _MainTex (\"Waves\", 2D) = \"white\" {} "
                             "_WaveScale (\"Wave scale\", Float) = 0.1 "
                             "_WaveSpeed (\"Wave speed\", Vector) = (19, 9, -16, -7) }\n"
                             "SubShader {\n"
                             "Pass {\n"
                             "Cull Off ZWrite On\n" +
                             GLESProgramBlock(program) +
                             "}\n"
                             "}\n"
                             "}\n");
    return shader;
}

// The water's material over the texture, its wave speed and scale stored.
Material* MakeWaterMaterial(Texture2D& texture)
{
    Shader* shader = MakeWaterShader();
    Material* material = shader != nullptr ? MakeTexturedMaterial(*shader, texture, "SampleWater") : nullptr;
    if (material == nullptr)
        return nullptr;
    NexilPropertySheet& saved = material->GetSavedProperties();
    saved.m_Floats[SavedPropertyName(Prismal::FastPropertyName("_WaveScale").index)] = kWaveScale;
    saved.m_Colors[SavedPropertyName(Prismal::FastPropertyName("_WaveSpeed").index)] =
        ColorRGBAf(kWaveSpeed[0], kWaveSpeed[1], kWaveSpeed[2], kWaveSpeed[3]);
    return material;
}

// The battle's particles' texture: a soft white dot, its alpha falling off
// from the middle; the effects tint it.
constexpr int kParticleSize = 32;

Texture2D* MakeParticleTexture()
{
    auto* texture = static_cast<Texture2D*>(ProduceByClassName("Texture2D"));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    if (!texture->InitTextureData(kParticleSize, kParticleSize, RGBA32, 0, 1, 0))
        return nullptr;
    texture->SetName("SampleParticle");
    UInt8* texels = texture->GetRawImageData();
    const float half = kParticleSize * 0.5f;
    for (int y = 0; y < kParticleSize; ++y)
    {
        for (int x = 0; x < kParticleSize; ++x)
        {
            const float dx = (x + 0.5f - half) / half;
            const float dy = (y + 0.5f - half) / half;
            const float falloff = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            UInt8* texel = texels + 4 * (size_t(y) * kParticleSize + size_t(x));
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = UInt8(255.0f * falloff * falloff + 0.5f);
        }
    }
    texture->SetFilterMode(kFilterBilinear);
    texture->SetWrapMode(kWrapClamp);
    return texture;
}

// The model shaders' tint and fade stored with a look, so that the copies
// the builder makes of it (a side's part, an effect's colour) store theirs.
void AddTintAndFade(Material& material)
{
    NexilPropertySheet& saved = material.GetSavedProperties();
    saved.m_Colors[SavedPropertyName(Prismal::FastPropertyName("_Color").index)] = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    saved.m_Floats[SavedPropertyName(Prismal::FastPropertyName("_Fade").index)] = 1.0f;
}

// The builder's static method; an exception is printed and gives null.
MonoObject* CallBuilder(MonoImage* image, const char* method, void** arguments)
{
    MonoClass* klass = mono_class_from_name(image, "", kBuilderClass);
    if (klass == nullptr)
    {
        std::fprintf(stderr, "%s: SampleResources.dll has no class %s\n", kTool, kBuilderClass);
        return nullptr;
    }
    MonoException* exception = nullptr;
    MonoObject* result = CallMethodByName(klass, method, arguments, &exception);
    if (exception != nullptr)
    {
        MonoObject* text = nullptr;
        MonoString* message = mono_object_to_string(reinterpret_cast<MonoObject*>(exception), &text);
        std::fprintf(stderr, "%s: %s.%s failed: %s\n", kTool, kBuilderClass, method,
                     message != nullptr ? ScriptingStringToStdString(message).c_str() : "(no message)");
        return nullptr;
    }
    return result;
}

MonoArray* ArrayAt(MonoObject* result, int index)
{
    return reinterpret_cast<MonoArray*>(GetScriptingArrayObject(reinterpret_cast<MonoArray*>(result), index));
}

std::vector<std::string> Strings(MonoArray* array)
{
    std::vector<std::string> strings;
    for (int i = 0; array != nullptr && i < GetScriptingArrayLength(array); ++i)
        strings.push_back(ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(array, i))));
    return strings;
}

// The engine objects of a managed array; its empty places are left out.
std::vector<Object*> ObjectsOf(MonoArray* array)
{
    std::vector<Object*> objects;
    for (int i = 0; array != nullptr && i < GetScriptingArrayLength(array); ++i)
    {
        if (auto* object = Bindings::ScriptingObjectToObject<Object>(GetScriptingArrayObject(array, i)))
            objects.push_back(object);
    }
    return objects;
}

// Collects every object reachable through any reference (a behaviour's
// script too, which a dependency walk leaves out), visiting each once and
// never entering the excluded ones.
class ReferenceCollector final : public GenerateIDFunctor
{
public:
    ReferenceCollector(std::set<SInt32>& collected, const std::set<SInt32>& excluded)
        : m_Collected(collected), m_Excluded(excluded)
    {
    }

    SInt32 RemapID(SInt32 instanceID, int) override
    {
        if (instanceID == 0 || m_Excluded.count(instanceID) != 0)
            return instanceID;
        Object* object = PPtr<Object>(instanceID);
        if (object != nullptr && m_Collected.insert(instanceID).second)
        {
            ReferenceRemapTransfer transfer(kNoTransferInstructionFlags, false);
            transfer.SetGenerateIDFunctor(this);
            object->VirtualRedirectTransfer(transfer);
        }
        return instanceID;
    }

private:
    std::set<SInt32>& m_Collected;
    const std::set<SInt32>& m_Excluded;
};

// The objects to store: every resource and what it references, without the
// builder's holder (the templates' common parent, which only the building
// needed: their parent references are stored empty).
std::set<SInt32> StoredClosure(const std::vector<Object*>& resources, GameObject* holder)
{
    std::set<SInt32> excluded;
    if (holder != nullptr)
    {
        excluded.insert(holder->GetInstanceID());
        for (int i = 0; i < holder->GetComponentCount(); ++i)
            excluded.insert(holder->GetComponentAtIndex(i)->GetInstanceID());
    }
    std::set<SInt32> stored;
    ReferenceCollector collector(stored, excluded);
    for (Object* resource : resources)
        collector.RemapID(resource->GetInstanceID(), 0);
    return stored;
}

// Writes the objects and everything they reference (but the holder) to the
// file, with path IDs from 1 in instance-ID order: the order the objects
// were made, so the same build writes the same file.
bool WriteClosure(const std::string& output, const std::vector<Object*>& roots, GameObject* holder,
                  std::map<SInt32, SInt64>& pathIDs)
{
    const std::set<SInt32> stored = StoredClosure(roots, holder);
    SerializedFileWriter writer;
    for (const SInt32 instanceID : stored)
    {
        const SInt64 pathID = SInt64(pathIDs.size() + 1);
        pathIDs[instanceID] = pathID;
        writer.AddReference(instanceID, 0, SInt32(pathID));
    }
    for (const SInt32 instanceID : stored)
    {
        Object* object = Object::FindLoadedObject(instanceID);
        if (object == nullptr)
            continue;
        writer.AddObject(pathIDs[instanceID], *object);
    }
    if (!writer.WriteToFile(output))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", kTool, output.c_str());
        return false;
    }
    return true;
}

// The level of the builder's result at the index: its roots and what they
// reference.
bool WriteLevel(MonoObject* built, int index, const char* what, const std::string& path, GameObject* holder)
{
    std::vector<Object*> roots;
    MonoArray* level = ArrayAt(built, index);
    for (int i = 0; level != nullptr && i < GetScriptingArrayLength(level); ++i)
    {
        if (auto* root = Bindings::ScriptingObjectToObject<GameObject>(GetScriptingArrayObject(level, i)))
            roots.push_back(root);
    }
    if (roots.empty())
    {
        std::fprintf(stderr, "%s: the builder made no %s\n", kTool, what);
        return false;
    }
    std::map<SInt32, SInt64> pathIDs;
    return WriteClosure(path, roots, holder, pathIDs);
}

// The sound records' clips, synthesised and encoded here as the sample
// content describes them, under the paths the sound manager loads: music
// kept compressed and decoded as it plays, effects decoded on load.
bool AddSoundClips(MonoImage* builder, SampleResourceTable& table, std::vector<Object*>& resources)
{
    MonoObject* sounds = CallBuilder(builder, "SoundClips", nullptr);
    if (sounds == nullptr)
        return false;
    const std::vector<std::string> paths = Strings(ArrayAt(sounds, 0));
    const std::vector<std::string> formats = Strings(ArrayAt(sounds, 1));
    const std::vector<std::string> voices = Strings(ArrayAt(sounds, 2));
    const std::vector<std::string> pitches = Strings(ArrayAt(sounds, 3));
    if (paths.empty() || formats.size() != paths.size() || voices.size() != paths.size() ||
        pitches.size() != paths.size())
    {
        std::fprintf(stderr, "%s: the builder described no sound clips\n", kTool);
        return false;
    }
    for (size_t i = 0; i < paths.size(); ++i)
    {
        SampleSounds::Recipe recipe;
        recipe.format = formats[i];
        recipe.voice = voices[i];
        recipe.pitch = float(std::strtol(pitches[i].c_str(), nullptr, 10));
        SampleSounds::Clip sound;
        std::string error;
        if (!SampleSounds::Author(recipe, sound, &error))
        {
            std::fprintf(stderr, "%s: the clip %s: %s\n", kTool, paths[i].c_str(), error.c_str());
            return false;
        }
        auto* clip = static_cast<AudioClip*>(ProduceByClassName("AudioClip"));
        clip->SetName(paths[i].substr(paths[i].find_last_of('/') + 1).c_str());
        clip->SetAudioData(sound.bytes, sound.type, sound.format,
                           sound.music ? AudioClip::kCompressedInMemory : AudioClip::kDecompressOnLoad, false);
        resources.push_back(clip);
        table.entries.push_back({paths[i], 0});
    }
    return true;
}

bool Write(const std::string& output, const std::string& tablePath, const std::string& levelPath,
           const std::string& battleLevelPath, const std::string& loadingLevelPath, const std::string& guildLevelPath,
           const std::string& battleTestLevelPath, MonoImage* builder)
{
    // The icons the content's tables name, drawn into the atlas.
    MonoObject* iconList = CallBuilder(builder, "IconDescription", nullptr);
    if (iconList == nullptr)
        return false;
    const std::string icons = ScriptingStringToStdString(reinterpret_cast<MonoString*>(iconList));
    Shader* spriteShader = MakeShader(kUIKitTransparentShaderName);
    Shader* textShader = MakeShader(kUIKitTextShaderName);
    Texture2D* atlasTexture = SampleAtlas::MakeTexture(icons);
    Texture2D* fontTexture = MakeDynamicFontTexture();
    if (spriteShader == nullptr || textShader == nullptr || atlasTexture == nullptr || fontTexture == nullptr)
        return false;
    Material* atlasMaterial = MakeTexturedMaterial(*spriteShader, *atlasTexture, "SampleAtlas");
    Material* fontMaterial = MakeTexturedMaterial(*textShader, *fontTexture, "SampleFont");
    Font* font = fontMaterial != nullptr
                     ? MakeDynamicFont(kTool, kDefaultFontFile, kFontName, kFontSize, *fontMaterial, *fontTexture)
                     : nullptr;
    Material* waterMaterial = MakeWaterMaterial(*atlasTexture);
    if (atlasMaterial == nullptr || font == nullptr || waterMaterial == nullptr)
        return false;
    // The unit models' looks over the atlas: whole, and fading.
    Shader* modelShader = s_GameShaders[kGameModelShaderName];
    Shader* fadeShader = s_GameShaders[kGameModelFadeShaderName];
    Material* modelMaterial =
        modelShader != nullptr ? MakeTexturedMaterial(*modelShader, *atlasTexture, "SampleModel") : nullptr;
    Material* fadeMaterial =
        fadeShader != nullptr ? MakeTexturedMaterial(*fadeShader, *atlasTexture, "SampleModelFade") : nullptr;
    Texture2D* particleTexture = MakeParticleTexture();
    Material* particleMaterial =
        fadeShader != nullptr && particleTexture != nullptr
            ? MakeTexturedMaterial(*fadeShader, *particleTexture, "SampleParticle")
            : nullptr;
    if (modelMaterial == nullptr || fadeMaterial == nullptr || particleMaterial == nullptr)
    {
        std::fprintf(stderr, "%s: no model shaders to make the models' looks of\n", kTool);
        return false;
    }
    for (Material* look : {modelMaterial, fadeMaterial, particleMaterial})
        AddTintAndFade(*look);

    MonoString* sprites = CreateScriptingStringFromStdString(SampleAtlas::Describe(icons));
    int fontSize = kFontSize;
    int layer = SampleUI::kLayer;
    void* arguments[] = {GetScriptingWrapper(atlasMaterial), sprites,   GetScriptingWrapper(font),
                         GetScriptingWrapper(fontMaterial),  &fontSize, &layer,
                         GetScriptingWrapper(waterMaterial), GetScriptingWrapper(modelMaterial),
                         GetScriptingWrapper(fadeMaterial),  GetScriptingWrapper(particleMaterial)};
    MonoObject* built = CallBuilder(builder, "Build", arguments);
    MonoObject* configs = built != nullptr ? CallBuilder(builder, "ConfigFiles", nullptr) : nullptr;
    if (built == nullptr || configs == nullptr)
        return false;

    SampleResourceTable table;
    // The object of each table entry, in the table's order.
    std::vector<Object*> resources;
    const std::vector<std::string> paths = Strings(ArrayAt(built, 0));
    MonoArray* objects = ArrayAt(built, 1);
    for (size_t i = 0; i < paths.size(); ++i)
    {
        Object* object = Bindings::ScriptingObjectToObject<Object>(GetScriptingArrayObject(objects, int(i)));
        if (object == nullptr)
        {
            std::fprintf(stderr, "%s: the builder made nothing for %s\n", kTool, paths[i].c_str());
            return false;
        }
        resources.push_back(object);
        table.entries.push_back({paths[i], 0});
    }
    const std::vector<std::string> configNames = Strings(ArrayAt(configs, 0));
    const std::vector<std::string> configTexts = Strings(ArrayAt(configs, 1));
    for (size_t i = 0; i < configNames.size() && i < configTexts.size(); ++i)
    {
        auto* asset = static_cast<TextAsset*>(ProduceByClassName("TextAsset"));
        const std::string path = SampleResourceTable::PathOfFile(configNames[i]);
        asset->SetName(path.substr(path.find_last_of('/') + 1).c_str());
        asset->AssignScriptText(configTexts[i]);
        resources.push_back(asset);
        table.entries.push_back({path, 0});
    }
    if (!AddSoundClips(builder, table, resources))
        return false;
    auto* holder =
        Bindings::ScriptingObjectToObject<GameObject>(GetScriptingArrayObject(reinterpret_cast<MonoArray*>(built), 2));

    // The atlas helper's atlases and fonts are stored with the resources,
    // without paths of their own: the main game object's helper names them.
    std::vector<Object*> stored = resources;
    const std::vector<Object*> helperAtlases = ObjectsOf(ArrayAt(built, 7));
    const std::vector<Object*> helperFonts = ObjectsOf(ArrayAt(built, 8));
    if (helperAtlases.empty() || helperFonts.empty())
    {
        std::fprintf(stderr, "%s: the builder made no atlas or font for the atlas helper\n", kTool);
        return false;
    }
    stored.insert(stored.end(), helperAtlases.begin(), helperAtlases.end());
    stored.insert(stored.end(), helperFonts.begin(), helperFonts.end());
    std::map<SInt32, SInt64> pathIDs;
    if (!WriteClosure(output, stored, holder, pathIDs))
        return false;
    for (size_t i = 0; i < table.entries.size(); ++i)
        table.entries[i].pathID = pathIDs[resources[i]->GetInstanceID()];
    for (const Object* atlas : helperAtlases)
        table.helperAtlases.push_back(pathIDs[atlas->GetInstanceID()]);
    for (const Object* kindFont : helperFonts)
        table.helperFonts.push_back(pathIDs[kindFont->GetInstanceID()]);
    if (!table.Write(tablePath))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", kTool, tablePath.c_str());
        return false;
    }
    // Each level: its roots and what they reference, a file of its own.
    return WriteLevel(built, 3, "sample level", levelPath, holder) &&
           WriteLevel(built, 4, "battle level", battleLevelPath, holder) &&
           WriteLevel(built, 5, "loading level", loadingLevelPath, holder) &&
           WriteLevel(built, 6, "offer scene level", guildLevelPath, holder) &&
           WriteLevel(built, 9, "battle test level", battleTestLevelPath, holder);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 8)
    {
        std::fprintf(stderr,
                     "usage: %s <output resources.assets> <output table> <output sample level> <output battle level> "
                     "<output loading level> <output offer scene level> <output battle test level>\n",
                     argv[0]);
        return 2;
    }
    MonoImage* builder = StartEngine();
    if (builder == nullptr)
        return 1;
    return Write(argv[1], argv[2], argv[3], argv[4], argv[5], argv[6], argv[7], builder) ? 0 : 1;
}
