// Writes serialized files of the engine's own classes with the real writer
// and each class's own stored form: one file holding a texture, a mesh, a
// font over the texture, a shader asset and a material of it over the
// texture, sound clips (a WAV decoded on load, an Ogg Vorbis kept
// compressed), the resource table, preload data and an asset bundle that
// refer to them, and the settings managers (tags, master server, player,
// input, build, quality, time, the shader name map, audio, render, lightmap
// and graphics settings) as a new project
// has them; and a file of each object alone (its references then point
// outside the file).
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Kit/AudioKit.h"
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
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/TagManager.h"
#include "fuzz/EngineClassSetup.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Creates one object of each listed engine class, links them to one another and stores them both
// together and singly. Make produces and resets an object, main fills it, and the objects list
// then drives the writing, the file names and the final deletion. Its order also fixes the path
// IDs in the combined file. The class setup has to run before the first Make.
template <class T> T* Make()
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The reset happens before the caller sets any field, so it cannot wipe seed values.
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
    // Nothing has been written yet at this point, so a texture that cannot be allocated ends the
    // run without output.
    if (!texture->InitTextureData(4, 4, RGBA32, 0, 1, 0))
        return 1;
    // Gives neighbouring bytes different values, wrapping at 256: byte 0 is 3, byte 1 is 32 and
    // byte 9 is 264 - 256 = 8.
    for (int i = 0; i < texture->GetCompleteImageSize(); ++i)
        texture->GetRawImageData()[i] = UInt8(i * 29 + 3);

    auto* mesh = Make<Mesh>();
    const Vector3f positions[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};
    mesh->SetVertices(positions, 4);
    // Two triangles that share the edge between vertices 1 and 2 and together cover the unit
    // square.
    const uint32_t indices[] = {0, 1, 2, 2, 1, 3};
    mesh->SetIndices(indices, 6, 0, 0); // triangles

    auto* font = Make<Font>();
    font->m_FontSize = 16;
    font->m_LineSpacing = 18.0f;
    font->m_Texture = texture;
    // The characters share their rectangles and differ only in code and in the flag that is true
    // for 'g' alone. The last one is a Chinese character, far outside the Latin range.
    for (UInt32 c : {UInt32('A'), UInt32('g'), UInt32(0x4E2D)})
        font->AddCharacterEntry(Rectf(0, 0, 0.5f, 0.5f), Rectf(0, 0, 8, -16), 9.0f, c, c == 'g', 0, 0);
    // The key is an ordered pair, so this applies to 'A' followed by 'g'.
    font->m_KerningValues[{UInt16('A'), UInt16('g')}] = -1.0f;

    // Properties of each kind, a pass with render state, a fixed-function
    // texture stage and a program, and a fallback by name.
    auto* shader = Make<Shader>();
    // The property names declared in this text are the ones the material sets further down; rename
    // them in both places.
    shader->SetScriptText(R"(Shader "Seed/Tinted" {
    Properties { _Color ("Tint", Color) = (1, 0.5, 0.25, 1) _MainTex ("Base", 2D) = "white" {} _Cutoff ("Cut", Range(0, 1)) = 0.5 }
    SubShader { Tags { "Queue" = "Transparent" "RenderType" = "Transparent" } LOD 100
        Pass { Name "BASE" Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Back AlphaTest Greater [_Cutoff]
            SetTexture [_MainTex] { constantColor [_Color] combine texture * constant } }
        Pass { Program "vp" { SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color; }
#endif
" } } } }
    Fallback "Diffuse"
})");
    auto* material = Make<Material>();
    material->SetShader(shader);
    // The setters take the index of an interned name, not the string. The values differ from the
    // shader's defaults, for example 0.3 against 0.5 for _Cutoff, so the stored material carries
    // values of its own.
    material->SetColor(Prismal::FastPropertyName("_Color").index, ColorRGBAf{0.25f, 0.5f, 1.0f, 0.75f});
    material->SetFloat(Prismal::FastPropertyName("_Cutoff").index, 0.3f);
    material->SetTexture(Prismal::FastPropertyName("_MainTex").index, texture);
    material->SetTextureOffset(Prismal::FastPropertyName("_MainTex").index, Vector2f(0.5f, 0.25f));
    material->SetShaderKeywords({"LIGHTMAP_ON", "SEED_KEYWORD"});
    material->SetCustomRenderQueue(2450);
    auto* shaderNames = Make<ScriptMapper>();
    // The same name as in the shader's source text.
    shaderNames->AddShader(shader, "Seed/Tinted");

    auto* wavClip = Make<AudioClip>();
    wavClip->SetName("seed wav");
    // The sound type passed along has to match the encoder that made the bytes, here and for the
    // Ogg clip.
    wavClip->SetAudioData(audiotest::WriteWAV(audiotest::Sine(440.0f, 64, 2), 2, 2), audiokit::kSoundTypeWAV, 2,
                          AudioClip::kDecompressOnLoad, true);
    auto* oggClip = Make<AudioClip>();
    oggClip->SetName("seed ogg");
    oggClip->SetAudioData(audiotest::EncodeOgg(audiotest::Sine(440.0f, 2048, 1), 1), audiokit::kSoundTypeOggVorbis, 0,
                          AudioClip::kCompressedInMemory, false);

    auto* resources = Make<ResourceManager>();
    resources->AddResource("fonts/seed.ttf", font);
    resources->AddResource("textures/seed", texture);
    resources->AddResource("shaders/seed", shader);

    auto* preload = Make<PreloadData>();
    // The shader is not listed itself; of these assets the material is the one that refers to it.
    preload->m_Assets = {PPtr<Object>(texture), PPtr<Object>(mesh), PPtr<Object>(font), PPtr<Object>(material)};

    auto* bundle = Make<AssetBundle>();
    bundle->m_PreloadTable = {PPtr<Object>(texture), PPtr<Object>(font)};
    AssetInfo info;
    info.preloadIndex = 0;
    // The font's range covers both table entries, the texture at 0 and the font at 1, because the
    // font draws on that texture.
    info.preloadSize = 2;
    info.asset = font;
    bundle->m_Container.emplace("fonts/seed", info);
    // The same struct is reused: the index stays 0 and the size shrinks to 1, so the range now
    // holds just the texture. The main asset below is a copy of this state.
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

    // The first member becomes the name of the single-object file, so names must be unique and
    // differ from "all". Objects come after those they refer to, which the deletion at the end
    // builds on.
    const std::vector<std::pair<const char*, Object*>> objects = {
        {"texture", texture},
        {"mesh", mesh},
        {"font", font},
        {"shader", shader},
        {"material", material},
        {"wav-clip", wavClip},
        {"ogg-clip", oggClip},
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
        {"shader-names", shaderNames},
        {"audio", Make<AudioManager>()},
        {"render-settings", Make<RenderSettings>()},
        {"lightmap-settings", Make<LightmapSettings>()},
        {"graphics-settings", Make<GraphicsSettings>()},
    };
    SerializedFileWriter all;
    SInt64 pathID = 1;
    // Every instance ID gets its path ID before any object is written, so a reference can be
    // translated wherever its target stands in the list.
    for (const auto& [name, object] : objects)
        all.AddReference(object->GetInstanceID(), 0, SInt32(pathID++));
    // The count starts over and the list is walked in the same order, so each object lands on the
    // path ID announced for it: the texture on 1, the mesh on 2, the font on 3.
    pathID = 1;
    for (const auto& [name, object] : objects)
        all.AddObject(pathID++, *object);
    bool written = all.WriteToFile(folder + "/all");
    for (const auto& [name, object] : objects)
    {
        // A new writer for each object, with no references registered.
        SerializedFileWriter alone;
        alone.AddObject(1, *object);
        // The write stands left of the && so that it runs even after an earlier file has failed.
        written = alone.WriteToFile(folder + "/" + name) && written;
    }
    // Backwards, so that users go before what they use: the material is deleted before its shader,
    // and the font before its texture.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DeleteObjectLocked(it->second);
    return written ? 0 : 1;
}
