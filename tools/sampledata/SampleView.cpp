/*
 * Builds the objects of the sample view in memory: camera, light, three cubes, chime, particles,
 * trail and physics, appended to one list. Add is the way in: it has AddObjects append everything,
 * then puts each game object appended on the view's layer. The usual pattern is to produce an
 * asset or place a game object under the parent, attach components, set their values, and only
 * then call AppendComponents. One cube mesh and one particle material are made once and passed by
 * reference to the helpers that share them.
 */
#include "tools/sampledata/SampleView.h"
#include "tools/sampledata/SampleUI.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/CurveEditing.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/TrailRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/meshes/CubeMesh.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/SamplePhysics.h"
#include "tools/sampledata/shaders/GLESShaderText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace SampleView
{
namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kTextureSide = 4;
constexpr int kSpinWrapLoop = 2;

// The per-vertex light of the forward base pass: the constant fill plus one
// directional light's N.L, times the texture and the tint, as a program of
// the device the prefix names.
std::string ProgramText(const char* prefix)
{
    // The zero in vec4(_glesNormal, 0.0) keeps the object's position out of the normal, so only
    // its turn and scale act on it. The shade is worked out per vertex and blended across each
    // face. It is lowp, which promises a range of only -2 to 2, so the fill plus the light, times
    // the tint, has to stay under 2.
    return std::string(prefix) +
           "varying lowp vec3 shade;\n"
           "varying mediump vec2 uv;\n"
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "attribute mediump vec3 _glesNormal;\n"
           "attribute highp vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "uniform highp mat4 _Object2World;\n"
           "uniform mediump vec4 _WorldSpaceLightPos0;\n"
           "uniform lowp vec4 _LightColor0;\n"
           "uniform lowp vec4 _Color;\n"
           "void main() {\n"
           "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
           "  mediump vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);\n"
           "  mediump float d = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));\n"
           "  shade = (vec3(" +
           std::to_string(kFillLight) +
           ") + _LightColor0.rgb * d) * _Color.rgb;\n"
           "  uv = _glesMultiTexCoord0.xy;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp sampler2D _MainTex;\n"
           "void main() { gl_FragColor = vec4(shade * texture2D(_MainTex, uv).rgb, 1.0); }\n"
           "#endif\n";
}

// The first piece ends in an opening quote and the last begins with the closing one, so the
// program becomes one quoted string; a double quote inside ProgramText would end it early. The
// ForwardBase tag goes with a program that reads the main light's direction and colour.
std::string SubShaderText(const char* prefix)
{
    return R"(SubShader { Pass { Tags { "LightMode" = "ForwardBase" }
            Program "vp" { SubProgram { ")" +
           ProgramText(prefix) + R"(" } } } })";
}

// One sub-shader, for the OpenGL ES 2 device the sample data's player
// settings ask for: the device warns of every sub-shader it cannot run.
std::string ShaderText()
{
    // The property names tie three places together: the uniforms in ProgramText, the declarations
    // here and the keys AddMaterial writes. A name changed in only one of them would cost the
    // cubes their tint or their tile.
    return R"(Shader "Sample/Lit Texture" {
        Properties { _Color ("Tint", Color) = (1, 1, 1, 1) _MainTex ("Texture", 2D) = "white" {} }
        )" + SubShaderText("!!GLES") +
           "\n}";
}

// The cast is unchecked, so className must name T's class or one derived from it; a mismatch
// compiles and goes wrong only at run time. The object joins the list at once, so the list keeps
// the order of production.
template <class T> T& Produce(std::vector<Object*>& objects, const char* className)
{
    T* object = static_cast<T*>(ProduceByClassName(className));
    objects.push_back(object);
    return *object;
}

Texture2D& AddTexture(std::vector<Object*>& objects)
{
    Texture2D& texture = Produce<Texture2D>(objects, "Texture2D");
    texture.SetName("Sample Tile");
    texture.InitTextureData(kTextureSide, kTextureSide, RGBA32, 0, 1, 0);
    uint8_t* pixels = texture.GetRawImageData();
    for (int y = 0; y < kTextureSide; ++y)
    {
        for (int x = 0; x < kTextureSide; ++x)
        {
            // With a side of 4, x and y of 1 and 2 count as the middle: 4 texels inside a ring of
            // 12.
            const bool middle = x > 0 && x < kTextureSide - 1 && y > 0 && y < kTextureSide - 1;
            std::memcpy(pixels + 4 * (y * kTextureSide + x), middle ? kTextureMiddle : kTextureRing, 4);
        }
    }
    texture.SetWrapMode(kWrapClamp);
    return texture;
}

Material& AddMaterial(std::vector<Object*>& objects, Shader& shader, Texture2D& texture, const float tint[3])
{
    // Called once per tint. The three materials share the shader, the texture and even the name,
    // so only _Color tells them apart.
    Material& material = Produce<Material>(objects, "Material");
    material.SetName("Sample Cube");
    material.SetShader(&shader);
    NexilPropertySheet& properties = material.GetSavedProperties();
    NexilTexEnv mainTexture;
    mainTexture.m_Texture = &texture;
    // Saved properties are keyed by the name's index and not by its text, so the name goes through
    // FastPropertyName first.
    properties.m_TexEnvs[SavedPropertyName(Prismal::FastPropertyName("_MainTex").index)] = mainTexture;
    properties.m_Colors[SavedPropertyName(Prismal::FastPropertyName("_Color").index)] =
        ColorRGBAf(tint[0], tint[1], tint[2], 1.0f);
    return material;
}

GameObject& AddPlacedObject(std::vector<Object*>& objects, const char* name, Transform* parent,
                            const Vector3f& position, const Vector3f& eulerDegrees)
{
    GameObject& gameObject = *AddGameObject(objects, name);
    Transform& transform = *gameObject.GetTransform();
    // The parent goes in first, so that the position and rotation set next are local to it and are
    // not altered by the change of parent. With a null parent the object stays a root and they are
    // its world values.
    if (parent != nullptr)
        transform.SetParent(parent, kSetParentDefault);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(EulerToQuaternion(eulerDegrees * kDegreesToRadians));
    return gameObject;
}

void PutLE(std::vector<UInt8>& out, uint32_t value, int bytes)
{
    // Lowest byte first, as WAV files keep their numbers: 0x1234 in two bytes goes out as 34 12.
    // The count must not pass 4, since shifting a 32-bit value by 32 is undefined.
    for (int i = 0; i < bytes; ++i)
        out.push_back(UInt8(value >> (8 * i)));
}

void PutTag(std::vector<UInt8>& out, const char* tag)
{
    // Copies the characters without the closing zero, which would shift everything after the tag.
    out.insert(out.end(), tag, tag + std::strlen(tag));
}

// The chime as a WAV file's bytes.
std::vector<UInt8> ChimeWAV()
{
    // The cast drops a part frame at the end. This one count sets both length fields and the loop
    // below, so header and samples agree.
    const int frames = int(kChimeSeconds * float(kChimeRate));
    std::vector<UInt8> bytes;
    PutTag(bytes, "RIFF");
    // The length of all that follows this field: 4 bytes of WAVE, 24 of the format chunk with its
    // header and 8 of the data chunk's header make 36, then come two bytes a frame.
    PutLE(bytes, uint32_t(36 + frames * 2), 4);
    PutTag(bytes, "WAVEfmt ");
    // The length of the format chunk's body, the six fields written next: 2 + 2 + 4 + 4 + 2 + 2 =
    // 16.
    PutLE(bytes, 16, 4);
    PutLE(bytes, 1, 2); // integer PCM
    PutLE(bytes, 1, 2); // mono
    PutLE(bytes, uint32_t(kChimeRate), 4);
    // Bytes a second, then bytes a frame, then bits a sample: one channel of 16 bits makes 2 bytes
    // a frame. Another channel count or depth has to be carried through these fields, both lengths
    // and the sample loop.
    PutLE(bytes, uint32_t(kChimeRate * 2), 4);
    PutLE(bytes, 2, 2);
    PutLE(bytes, 16, 2);
    PutTag(bytes, "data");
    PutLE(bytes, uint32_t(frames * 2), 4);
    for (int i = 0; i < frames; ++i)
    {
        // Falls from 1 at the first frame to 1 / frames at the last, so the chime ends next to
        // silence and not with a click.
        const double fade = 1.0 - double(i) / double(frames);
        const double value =
            kChimePeak * fade * std::sin(2.0 * 3.14159265358979 * kChimeFrequency * double(i) / kChimeRate);
        // Going through int32_t keeps the sign, and the mask leaves the low 16 bits of the two's
        // complement: -1 goes out as FF FF. kChimePeak must not pass 1, where the largest sample
        // is 32767; beyond that, samples would flip to the other sign.
        PutLE(bytes, uint32_t(int32_t(std::lround(value * 32767.0))) & 0xFFFF, 2);
    }
    return bytes;
}

// Particles are soft spots of their colour: blended over what is behind them
// by the spot's falloff, in the transparent queue without depth writes (so
// that no overlap brightens past the particles' own colours).
std::string ParticleShaderText()
{
    // The opening has to supply the #ifdef VERTEX that the first #endif closes, and to declare the
    // attributes, the matrix and the varyings used here.
    const std::string program = GLESColoredQuadProgramOpening(false) +
                                "void main() {\n"
                                "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "    xlv_COLOR = _glesColor;\n"
                                "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() {\n"
                                "    gl_FragColor = vec4(xlv_COLOR.rgb, xlv_COLOR.a * texture2D(_MainTex, xlv_TEXCOORD0).a);\n"
                                "}\n"
                                "#endif\n";
    // The texture gives only its alpha; the colour comes from the vertices, so systems of
    // different colours can share one material. Culling is off, so a quad seen from behind still
    // shows.
    return R"(Shader "Sample/Particle Spot" {
        Properties { _MainTex ("Spot", 2D) = "white" {} }
        SubShader { Tags { "Queue" = "Transparent" }
            Pass { ZWrite Off Cull Off Lighting Off Fog { Mode Off } Blend SrcAlpha OneMinusSrcAlpha
                )" +
           GLESProgramBlock(program) + "\n} } }";
}

// A round spot: opaque in the middle, fading out to the edge.
Texture2D& AddParticleSpot(std::vector<Object*>& objects)
{
    Texture2D& texture = Produce<Texture2D>(objects, "Texture2D");
    texture.SetName("Sample Particle Spot");
    texture.InitTextureData(kParticleSpotSide, kParticleSpotSide, RGBA32, 0, 1, 0);
    uint8_t* pixels = texture.GetRawImageData();
    // With an even side the centre falls between texels: a side of 16 would put it at 7.5. The
    // side must be above 1, or this is 0 and the divisions below fail.
    const float middle = 0.5f * float(kParticleSpotSide - 1);
    for (int y = 0; y < kParticleSpotSide; ++y)
    {
        for (int x = 0; x < kParticleSpotSide; ++x)
        {
            const float dx = (float(x) - middle) / middle;
            const float dy = (float(y) - middle) / middle;
            // The distance is 1 at the middle of an edge. Times 1.5 and capped at 1, the falloff
            // stays opaque out to a third of the way; half-way out 0.75 is left, an alpha of 191.
            // The corners, about 1.41 away, would go negative and are held at 0.
            const float fade = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* texel = pixels + 4 * (y * kParticleSpotSide + x);
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = uint8_t(std::lround(255.0f * std::min(1.0f, 1.5f * fade)));
        }
    }
    texture.SetWrapMode(kWrapClamp);
    return texture;
}

// The sun's lens flare: a wide glow at the source and two smaller rings
// towards the middle of the view, all cut from one soft spot.
Flare& AddSunFlare(std::vector<Object*>& objects)
{
    Flare& flare = Produce<Flare>(objects, "Flare");
    flare.SetName("Sample Sun Flare");
    // Each call of AddParticleSpot makes a new texture, so the flare's spot and the particle
    // material's are two objects with the same name.
    flare.m_FlareTexture = &AddParticleSpot(objects);
    // One image filling the texture.
    flare.m_TextureLayout = 2;
    flare.m_UseFog = false;
    FlareElement glow;
    glow.size = 30.0f;
    glow.color = ColorRGBAf(1.0f, 0.9f, 0.7f, 1.0f);
    glow.useLightColor = true;
    FlareElement ring;
    ring.position = 0.6f;
    ring.size = 8.0f;
    ring.color = ColorRGBAf(0.4f, 0.5f, 0.8f, 1.0f);
    // Starts as a copy of ring, so a change to ring's colour carries over; only position, size and
    // zoom are its own.
    FlareElement far = ring;
    far.position = 1.3f;
    far.size = 5.0f;
    far.zoom = true;
    flare.m_Elements = {glow, ring, far};
    return flare;
}

Material& AddParticleMaterial(std::vector<Object*>& objects)
{
    // AddObjects calls this once and hands the material to each particle system, old and new.
    // _MainTex is the only property its shader declares, so a tint set on the material would do
    // nothing.
    Shader& shader = Produce<Shader>(objects, "Shader");
    shader.AssignScriptText(ParticleShaderText());
    shader.SetName("Sample/Particle Spot");
    Texture2D& spot = AddParticleSpot(objects);
    Material& material = Produce<Material>(objects, "Material");
    material.SetName("Sample Particles");
    material.SetShader(&shader);
    NexilTexEnv mainTexture;
    mainTexture.m_Texture = &spot;
    material.GetSavedProperties().m_TexEnvs[SavedPropertyName(Prismal::FastPropertyName("_MainTex").index)] =
        mainTexture;
    return material;
}

// The renderer that draws the system on the game object, and its start colour.
ParticleSystemRenderer& AttachParticleRenderer(GameObject& gameObject, ParticleSystem& system, Material& material,
                                               int renderMode, const uint8_t color[3])
{
    // With no tint in the shared material, the start colour written here is what tells the systems
    // apart. The renderer is returned for settings that only some modes need, such as the streaks'
    // length or the chips' mesh.
    ParticleSystemRenderer& renderer =
        AttachNewComponent<ParticleSystemRenderer>(gameObject, "ParticleSystemRenderer");
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(&material), 0);
    renderer.SetRenderMode(renderMode);
    system.GetInitialModule().startColor.maxColor = ColorRGBA32(color[0], color[1], color[2], 255);
    return renderer;
}

// These go to SetAudioData along with the chime's bytes, and have to agree with what ChimeWAV
// writes: a WAV header and 16-bit integer samples.
constexpr int kWAVType = 20;
constexpr int kPCM16Format = 2;

// A curve over a particle's life from one value to another, straight.
void SetStraightCurve(MinMaxCurve& curve, float from, float to)
{
    // The keys stand at 0 and 1, so the slope of the line between them is simply to - from; a
    // cubic with that slope at both ends is straight. From 1.0 to 0.3 the slope is -0.7 and the
    // value half-way is 0.65.
    curve.SetState(MinMaxCurve::kCurve);
    AnimationCurve& keys = curve.GetMaxCurve();
    keys.GetKeys().clear();
    for (const float time : {0.0f, 1.0f})
    {
        Keyframe key(time, time == 0.0f ? from : to);
        key.inSlope = key.outSlope = to - from;
        keys.GetKeys().push_back(key);
    }
    // The keys were changed in place through GetKeys, so anything the curve cached from the old
    // ones must be dropped.
    keys.InvalidateCache();
    curve.SetScalar(1.0f);
}

// A fountain on the left: particles thrown up out of a hemisphere, pulled
// down by a force, their speed limited, spinning and shrinking as they age,
// drifting right, bouncing off a floor; each that dies splashes a few drops. Sparks on the right
// start on the centre cube's faces and head out along their normals.
void AddParticleSystems(std::vector<Object*>& objects, Transform* parent, Mesh& cubeMesh, Material& look)
{
    // An unseen floor under the fountain: a static box collider.
    GameObject& floorObject = AddPlacedObject(objects, "Sample Floor", parent,
                                              Vector3f(-kFountainX, kFloorTop - 0.5f * kFloorThickness, -1.0f),
                                              Vector3f(0, 0, 0));
    // The object's centre was put half a thickness below kFloorTop, so a box of this height has
    // its top face at kFloorTop. A thicker floor grows downwards and the drops still bounce at the
    // same height.
    BoxCollider& floor = AttachNewComponent<BoxCollider>(floorObject, "BoxCollider");
    floor.SetSize(Vector3f(kFloorWidth, kFloorThickness, kFloorWidth));
    AppendComponents(floorObject, objects);

    GameObject& fountainObject =
        AddPlacedObject(objects, "Sample Fountain", parent, Vector3f(-kFountainX, -1.0f, -1.0f), Vector3f(-90, 0, 0));
    // The object is turned -90 degrees about x, which points its own z axis up, and with it the
    // hemisphere.
    ParticleSystem& fountain = AttachNewComponent<ParticleSystem>(fountainObject, "ParticleSystem");
    // The three systems here take kFountainSeed, then one and two more: fixed, so that a run can
    // be repeated, and different, so that they do not draw the same random numbers.
    fountain.GetSettings().randomSeed = kFountainSeed;
    fountain.GetSettings().lengthInSec = 2.0f;
    fountain.GetEmissionModule().rate.SetScalar(kFountainRate);
    fountain.GetInitialModule().startLifetime.SetScalar(0.7f);
    fountain.GetInitialModule().startSpeed.SetScalar(3.0f);
    fountain.GetInitialModule().startSize.SetScalar(0.12f);
    // A drop lives 0.7 seconds, so about 0.7 times kFountainRate are alive at once; a rate beyond
    // some 285 a second would run into this cap.
    fountain.GetInitialModule().maxNumParticles = 200;
    ShapeModule& spout = fountain.GetShapeModule();
    spout.type = kShapeHemisphereVolume;
    spout.radius = 0.2f;
    ForceModule& pull = fountain.GetForceModule();
    pull.enabled = true;
    // World space matters because the object is turned: its own y axis lies level, so a local -5
    // would push the drops along the view's depth and not down.
    pull.inWorldSpace = true;
    pull.x.SetScalar(0.0f);
    pull.y.SetScalar(-5.0f);
    pull.z.SetScalar(0.0f);
    ClampVelocityModule& limit = fountain.GetClampVelocityModule();
    limit.enabled = true;
    // Drops start at 3, under this limit. One thrown out level gains 3.5 downwards in its 0.7
    // seconds under the force of -5, which would make about 4.6 without the limit; those are the
    // ones it slows.
    limit.magnitude.SetScalar(3.5f);
    limit.dampen = 0.3f;
    VelocityModule& drift = fountain.GetVelocityModule();
    drift.enabled = true;
    drift.inWorldSpace = true;
    drift.x.SetScalar(0.3f);
    drift.y.SetScalar(0.0f);
    drift.z.SetScalar(0.0f);
    fountain.GetRotationModule().enabled = true;
    fountain.GetRotationModule().curve.SetScalar(2.0f);
    fountain.GetSizeModule().enabled = true;
    // A drop shrinks to three tenths of its starting size, from 0.12 to 0.036, by the end of its
    // life.
    SetStraightCurve(fountain.GetSizeModule().curve, 1.0f, 0.3f);
    // The drops bounce off the floor, every one testing its own step against
    // the physics world.
    CollisionModule& bounce = fountain.GetCollisionModule();
    bounce.enabled = true;
    bounce.type = CollisionModule::kWorld;
    bounce.quality = 0;
    bounce.bounce = 0.5f;
    bounce.dampen = 0.2f;
    // Streaks along their flight.
    ParticleSystemRenderer& streaks =
        AttachParticleRenderer(fountainObject, fountain, look, kParticleRenderStretch, kFountainColor);
    streaks.SetLengthScale(1.0f);
    streaks.SetVelocityScale(0.05f);
    AppendComponents(fountainObject, objects);

    GameObject& splashObject =
        AddPlacedObject(objects, "Sample Splash", parent, Vector3f(-kFountainX, -1.0f, -1.0f), Vector3f(0, 0, 0));
    ParticleSystem& splash = AttachNewComponent<ParticleSystem>(splashObject, "ParticleSystem");
    splash.GetSettings().randomSeed = kFountainSeed + 1;
    // Kept from starting by itself, since the fountain's dying drops set it off.
    splash.GetSettings().playOnAwake = false;
    // No steady flow, just one burst of kSplashDrops each time. A second burst would need
    // burstCount raised as well as its own entry in burstCounts.
    splash.GetEmissionModule().rate.SetScalar(0.0f);
    splash.GetEmissionModule().burstCount = 1;
    splash.GetEmissionModule().burstCounts[0] = kSplashDrops;
    splash.GetInitialModule().startLifetime.SetScalar(0.4f);
    splash.GetInitialModule().startSpeed.SetScalar(0.6f);
    splash.GetInitialModule().startSize.SetScalar(0.05f);
    splash.GetInitialModule().maxNumParticles = 300;
    splash.GetShapeModule().type = kShapeSphereSurface;
    splash.GetShapeModule().radius = 0.05f;
    splash.GetRotationBySpeedModule().enabled = true;
    splash.GetRotationBySpeedModule().curve.SetScalar(4.0f);
    AttachParticleRenderer(splashObject, splash, look, kParticleRenderBillboard, kSplashColor);
    AppendComponents(splashObject, objects);
    fountain.GetSubModule().enabled = true;
    // Slot 4 is the one for particles that die; in another slot the splash would answer to a
    // different moment of the drop's life.
    fountain.GetSubModule().subEmitters[4] = PPtr<ParticleSystem>(&splash);

    GameObject& cubeSparksObject =
        AddPlacedObject(objects, "Sample Cube Sparks", parent, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    ParticleSystem& cubeSparks = AttachNewComponent<ParticleSystem>(cubeSparksObject, "ParticleSystem");
    // Stands where the centre cube stands, but under the parent and not under the cube: the sparks
    // leave the faces as they were placed and do not turn with the spin.
    cubeSparks.GetSettings().randomSeed = kFountainSeed + 2;
    cubeSparks.GetEmissionModule().rate.SetScalar(kCubeSparksRate);
    cubeSparks.GetInitialModule().startLifetime.SetScalar(0.6f);
    cubeSparks.GetInitialModule().startSpeed.SetScalar(0.8f);
    cubeSparks.GetInitialModule().startSize.SetScalar(0.06f);
    cubeSparks.GetInitialModule().maxNumParticles = 100;
    ShapeModule& faces = cubeSparks.GetShapeModule();
    faces.type = kShapeMeshGeometry;
    faces.placementMode = kMeshPlacementTriangle;
    faces.m_Mesh = PPtr<Mesh>(&cubeMesh);
    cubeSparks.GetSizeBySpeedModule().enabled = true;
    // Speeds from 0 to 1 are spread over the curve. A chip starting at 0.8 gets 0.5 + 0.5 x 0.8 =
    // 0.9 of its size, 0.054 instead of 0.06.
    cubeSparks.GetSizeBySpeedModule().range = Vector2f(0.0f, 1.0f);
    SetStraightCurve(cubeSparks.GetSizeBySpeedModule().curve, 0.5f, 1.0f);
    // Small copies of the cube, flying off its faces.
    ParticleSystemRenderer& chips =
        AttachParticleRenderer(cubeSparksObject, cubeSparks, look, kParticleRenderMesh, kCubeSparksColor);
    chips.SetMesh(0, PPtr<Mesh>(&cubeMesh));
    AppendComponents(cubeSparksObject, objects);
}

// The older chain on one object: the animator ages, pushes and fades what
// the emitter starts, and the renderer draws it.
ParticleAnimator& AttachOlderChain(GameObject& gameObject, Material& look, int renderMode)
{
    // Both callers attach their emitter first, then set the forces and colours on the animator
    // returned. The draw mode goes into m_StretchParticles, billboard modes included.
    ParticleAnimator& animator = AttachNewComponent<ParticleAnimator>(gameObject, "ParticleAnimator");
    ParticleRenderer& renderer = AttachNewComponent<ParticleRenderer>(gameObject, "ParticleRenderer");
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(&look), 0);
    renderer.m_StretchParticles = renderMode;
    return animator;
}

// Embers rising from an ellipsoid on the right, mirroring the fountain,
// glowing then fading as they shrink; and motes leaving the corners of the
// right cube in turn, handed its mesh by their object's mesh filter.
void AddOlderParticles(std::vector<Object*>& objects, Transform* parent, Mesh& cubeMesh, Material& look)
{
    GameObject& embersObject =
        AddPlacedObject(objects, "Sample Embers", parent, Vector3f(kFountainX, -1.0f, -1.0f), Vector3f(0, 0, 0));
    auto& embers = AttachNewComponent<EllipsoidParticleEmitter>(embersObject, "EllipsoidParticleEmitter");
    embers.m_Ellipsoid = Vector3f(0.3f, 0.1f, 0.3f);
    // Equal lower and upper rates make the flow steady. With lives of 0.8 to 1.2 seconds, about
    // kEmbersRate embers are alive at once.
    embers.minEmission = embers.maxEmission = kEmbersRate;
    embers.minEnergy = 0.8f;
    embers.maxEnergy = 1.2f;
    embers.minSize = 0.08f;
    embers.maxSize = 0.14f;
    embers.localVelocity = Vector3f(0, 0.8f, 0);
    embers.rndVelocity = Vector3f(0.2f, 0.1f, 0.2f);
    embers.rndRotation = true;
    embers.rndAngularVelocity = 90.0f;
    ParticleAnimator& glow = AttachOlderChain(embersObject, look, kLegacyRenderBillboard);
    glow.force = Vector3f(0, 0.6f, 0);
    glow.damping = 0.7f;
    glow.sizeGrow = -0.3f;
    const std::uint8_t alphas[ParticleAnimator::kColorKeys] = {60, 220, 255, 160, 0};
    // Green climbs by 20 a key, 80 by the fifth, so kEmbersColor[1] must not pass 175 or the byte
    // wraps round to a dark value. The alphas begin faint, are full at the third key and end at 0,
    // so that an ember does not vanish abruptly.
    for (int i = 0; i < ParticleAnimator::kColorKeys; ++i)
        glow.colorAnimation[i] = ColorRGBA32(kEmbersColor[0], std::uint8_t(kEmbersColor[1] + 20 * i),
                                             kEmbersColor[2], alphas[i]);
    AppendComponents(embersObject, objects);

    // The same place and turn as Sample Cube Right in AddObjects, which is what puts the motes on
    // that cube's corners; move or turn the two together.
    GameObject& motesObject = AddPlacedObject(objects, "Sample Motes", parent, Vector3f(kSideCubeX, 0, 0),
                                              Vector3f(-20, -35, 0));
    AttachNewComponent<MeshFilter>(motesObject, "MeshFilter").SetSharedMesh(PPtr<Mesh>(&cubeMesh));
    auto& motes = AttachNewComponent<MeshParticleEmitter>(motesObject, "MeshParticleEmitter");
    motes.m_Systematic = true;
    motes.m_MinNormalVelocity = 0.3f;
    motes.m_MaxNormalVelocity = 0.5f;
    motes.minEmission = motes.maxEmission = kMotesRate;
    // Each mote lives one second, so about kMotesRate of them are in the air at once.
    motes.minEnergy = motes.maxEnergy = 1.0f;
    motes.minSize = motes.maxSize = 0.07f;
    ParticleAnimator& drift = AttachOlderChain(motesObject, look, kLegacyRenderSortedBillboard);
    drift.rndForce = Vector3f(0.5f, 0.5f, 0.5f);
    drift.damping = 0.5f;
    AppendComponents(motesObject, objects);
}

// A slow turn about the vertical axis, one loop in four seconds, keyed every
// quarter turn; a bob of its child on the way, and an event half-way round.
AnimationClip& AddSpinClip(std::vector<Object*>& objects)
{
    AnimationClip& clip = Produce<AnimationClip>(objects, "AnimationClip");
    clip.SetName("Sample Spin");
    clip.SetSampleRate(30.0f);
    clip.SetWrapMode(kSpinWrapLoop);
    AnimationCurve y;
    AnimationCurve w;
    for (int quarter = 0; quarter <= 4; ++quarter)
    {
        // A quaternion holds half the angle, so each quarter turn adds 45 degrees here. The first
        // gives y and w of about 0.707; the fourth gives y 0 and w -1, the same rotation as the
        // starting w of 1, so the loop closes without a jump.
        const float half = 0.25f * float(quarter) * 3.14159265358979f;
        y.AddKey(Keyframe(float(quarter) * kSpinSeconds / 4.0f, std::sin(half)));
        w.AddKey(Keyframe(float(quarter) * kSpinSeconds / 4.0f, std::cos(half)));
    }
    // Done when all the keys are in, since a smoothed slope depends on the neighbouring keys. Both
    // curves are keyed at the same times, so y's count serves for w too.
    for (int i = 0; i < y.GetKeyCount(); ++i)
    {
        SmoothTangents(y, i, 0.0f);
        SmoothTangents(w, i, 0.0f);
    }
    // Only y and w need curves: a turn about the vertical axis leaves x and z of the quaternion at
    // 0.
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.y", &y);
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalRotation.w", &w);
    AnimationCurve bob;
    // Begins and ends at 0 so that the loop does not jump. The curve replaces the local height and
    // does not add to it, which suits a cube placed at y 0.
    bob.AddKey(Keyframe(0.0f, 0.0f));
    bob.AddKey(Keyframe(kSpinSeconds / 2.0f, kSpinBob));
    bob.AddKey(Keyframe(kSpinSeconds, 0.0f));
    clip.SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.y", &bob);
    AnimationEvent halfWay;
    halfWay.time = kSpinSeconds / 2.0f;
    // The name has to be that of a method on the script AddSpin attaches, or the event finds
    // nothing to call.
    halfWay.functionName = kSpinHalfWayMethod;
    clip.AddEvent(halfWay);
    // Comes after both rotation curves are set, as it goes through their keys together and removes
    // sign flips between neighbours, which would send the blend the long way round.
    clip.EnsureQuaternionContinuity();
    return clip;
}

// The chime's colour: its low rumble and hiss trimmed, a little warmth and
// width, and a soft repeat as it rings out.
void AddChimeFilters(GameObject& cube)
{
    // The order of attachment counts, since audio filters work on the sound in the order of the
    // components. The cube must have its AudioSource already, which AddCube attaches when it is
    // given the chime.
    AttachNewComponent<AudioHighPassFilter>(cube, "AudioHighPassFilter").SetCutoffFrequency(kChimeHighPassHz);
    AudioLowPassFilter& lowPass = AttachNewComponent<AudioLowPassFilter>(cube, "AudioLowPassFilter");
    lowPass.SetCutoffFrequency(kChimeLowPassHz);
    // The distance curve drives the cutoff as the cube plays: rebuilt for this one.
    lowPass.GetCustomCurve() = AnimationCurve();
    // Has to follow both the new cutoff and the emptied curve, because it refills the curve from
    // the cutoff then in force.
    lowPass.CheckConsistency();
    AttachNewComponent<AudioDistortionFilter>(cube, "AudioDistortionFilter").SetDistortionLevel(kChimeWarmth);
    AudioChorusFilter& chorus = AttachNewComponent<AudioChorusFilter>(cube, "AudioChorusFilter");
    chorus.SetValue(0, 1.0f);
    // The three taps share one level; value 0, set above, is not one of them.
    for (int tap = 1; tap <= 3; ++tap)
        chorus.SetValue(tap, kChimeChorusWet);
    AudioEchoFilter& echo = AttachNewComponent<AudioEchoFilter>(cube, "AudioEchoFilter");
    echo.SetDelay(kChimeEchoMs);
    echo.SetDecayRatio(kChimeEchoDecay);
    echo.SetWetMix(kChimeEchoWet);
}

// Returns the cube before its components are appended, so that the caller can attach more; the
// caller then has to call AppendComponents itself. Without a chime the cube gets no AudioSource.
GameObject& AddCube(std::vector<Object*>& objects, Transform* parent, const char* name, Mesh& mesh,
                    Material& material, const Vector3f& position, const Vector3f& eulerDegrees,
                    AudioClip* chime = nullptr)
{
    GameObject& cube = AddPlacedObject(objects, name, parent, position, eulerDegrees);
    if (chime != nullptr)
        AttachNewComponent<AudioSource>(cube, "AudioSource").SetClip(chime);
    AttachNewComponent<MeshFilter>(cube, "MeshFilter").SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer& renderer = AttachNewComponent<MeshRenderer>(cube, "MeshRenderer");
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(&material), 0);
    return cube;
}

// A ribbon behind a point beside the centre cube: where the cube turns, the
// point circles it and leaves a fading trail.
void AddTrail(std::vector<Object*>& objects, Transform* cube)
{
    Texture2D& plain = Produce<Texture2D>(objects, "Texture2D");
    plain.SetName("Sample Trail Texture");
    plain.InitTextureData(2, 2, RGBA32, 0, 1, 0);
    // White and opaque in all four channels. The shader multiplies the ribbon's alpha by the
    // texture's, so the trail's colours come through unchanged, without the round falloff a
    // particle has.
    std::memset(plain.GetRawImageData(), 255, 2 * 2 * 4);
    Shader& shader = Produce<Shader>(objects, "Shader");
    shader.AssignScriptText(ParticleShaderText());
    shader.SetName("Sample/Trail");
    Material& material = Produce<Material>(objects, "Material");
    material.SetName("Sample Trail");
    material.SetShader(&shader);
    NexilTexEnv mainTexture;
    mainTexture.m_Texture = &plain;
    material.GetSavedProperties().m_TexEnvs[SavedPropertyName(Prismal::FastPropertyName("_MainTex").index)] =
        mainTexture;

    // A child of the cube, so the cube's turn carries it round. An offset lying on the turning
    // axis would leave it nothing to circle.
    GameObject& point = AddPlacedObject(objects, "Sample Trail", cube, kTrailOffset, Vector3f(0, 0, 0));
    TrailRenderer& trail = AttachNewComponent<TrailRenderer>(point, "TrailRenderer");
    trail.SetMaterialCount(1);
    trail.SetMaterial(PPtr<Material>(&material), 0);
    trail.m_Time = kTrailSeconds;
    trail.m_StartWidth = kTrailWidth;
    trail.m_EndWidth = 0.0f;
    trail.m_MinVertexDistance = 0.05f;
    for (int i = 0; i < TrailColors::kCount; ++i)
    {
        // Runs from 0 at the first key to 1 at the last, taking the colour from (255, 220, 120)
        // opaque to (255, 120, 40) clear. Half-way it is (255, 170, 80) with an alpha of 127, the
        // fraction being cut off.
        const float t = float(i) / float(TrailColors::kCount - 1);
        trail.m_Colors.keys[i] = ColorRGBA32(255, std::uint8_t(220.0f - 100.0f * t), std::uint8_t(120.0f - 80.0f * t),
                                             std::uint8_t(255.0f * (1.0f - t)));
    }
    AppendComponents(point, objects);
}

// The cube plays the clip from the start and tells the listener half-way round.
void AddSpin(GameObject& cube, AnimationClip& spin, MonoScript& listener)
{
    Animation& animation = AttachNewComponent<Animation>(cube, "Animation");
    // The clip is given twice: here as the default, which is what plays at the start, and next in
    // the list of clips the component holds.
    animation.SetClip(PPtr<AnimationClip>(&spin));
    animation.SetClips({PPtr<AnimationClip>(&spin)});
    animation.SetPlayAutomatically(true);
    // Animation events go to the scripts on the animated object itself, so the listener has to sit
    // on this cube and not on a parent or child.
    AttachScript(cube, listener);
}
} // namespace

namespace
{
// Declared ahead because Add calls it. The definition stands in the second unnamed namespace
// below, which is the same one, so both signatures must change together or the call refers to a
// function without a body.
void AddObjects(std::vector<Object*>& objects, Transform* parent, MonoScript* spinListener, MonoScript* chimeFilter,
                bool chimeOnAwake);
} // namespace

void Add(std::vector<Object*>& objects, Transform* parent, MonoScript* spinListener, MonoScript* chimeFilter,
         bool chimeOnAwake)
{
    // Remembers where this call's objects begin, so that whatever the caller put in the list
    // before keeps its layer. Setting the layer in one sweep at the end also takes in the objects
    // made by SamplePhysics::Add; assets in the list fail the cast and are passed over.
    const size_t first = objects.size();
    AddObjects(objects, parent, spinListener, chimeFilter, chimeOnAwake);
    for (size_t i = first; i < objects.size(); ++i)
    {
        if (auto* gameObject = dynamic_cast<GameObject*>(objects[i]))
            gameObject->SetLayer(kLayer);
    }
}

namespace
{
void AddObjects(std::vector<Object*>& objects, Transform* parent, MonoScript* spinListener, MonoScript* chimeFilter,
                bool chimeOnAwake)
{
    Shader& shader = Produce<Shader>(objects, "Shader");
    // Stored as text: the player parses it when it loads the shader.
    shader.AssignScriptText(ShaderText());
    // The same name as in the shader's text; keep the two alike.
    shader.SetName("Sample/Lit Texture");
    Texture2D& texture = AddTexture(objects);
    Mesh& mesh = Produce<Mesh>(objects, "Mesh");
    mesh.SetName("Sample Cube");
    // This one mesh serves the three cubes, the centre cube's collider, the cube sparks as both
    // source and chip, and the motes, so a new size reaches all of them.
    FillCubeMesh(mesh, kCubeSize);
    // One material a cube: 0 for the centre, which the cloths use as well, 1 for the left and 2
    // for the right.
    Material* materials[3];
    for (int i = 0; i < 3; ++i)
        materials[i] = &AddMaterial(objects, shader, texture, kTints[i]);

    // Set back along z and not turned, so it looks down +z at the parent's origin, where the
    // centre cube stands.
    GameObject& cameraObject = AddPlacedObject(objects, "Sample Camera", parent, Vector3f(0, 0, -kCameraDistance),
                                               Vector3f(0, 0, 0));
    Camera& camera = AttachNewComponent<Camera>(cameraObject, "Camera");
    // This camera lays down the background. The UI camera clears only the depth and draws later,
    // so it leaves this picture standing behind the windows.
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(
        ColorRGBAf(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1.0f));
    camera.SetFieldOfView(kFieldOfView);
    // The windows on the user interface's layer are the UI camera's to draw.
    camera.SetCullingMask(~(1u << SampleUI::kLayer));
    AttachNewComponent<AudioListener>(cameraObject, "AudioListener");
    // A lens flare is drawn only by a camera that carries a flare layer; without this one the
    // light's flare set below would not show.
    AttachNewComponent<FlareLayer>(cameraObject, "FlareLayer");
    // A small room around everything the listener hears.
    AttachNewComponent<AudioReverbFilter>(cameraObject, "AudioReverbFilter").SetReverbPreset(kSampleReverbPreset);
    AppendComponents(cameraObject, objects);

    GameObject& roomObject =
        AddPlacedObject(objects, "Sample Room", parent, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    AudioReverbZone& zone = AttachNewComponent<AudioReverbZone>(roomObject, "AudioReverbZone");
    // The outer distance is the inner one plus the fade, so it stays the larger for any fade above
    // 0.
    zone.SetMinDistance(kSampleZoneFullStrength);
    zone.SetMaxDistance(kSampleZoneFullStrength + kSampleZoneFade);
    zone.SetReverbPreset(kSampleZonePreset);
    AppendComponents(roomObject, objects);

    GameObject& lightObject =
        AddPlacedObject(objects, "Sample Light", parent, Vector3f(0, 3, -3), Vector3f(kLightPitchDegrees, 0, 0));
    // A directional light shines alike everywhere, so the pitch given above decides the shading
    // and the position does not.
    Light& light = AttachNewComponent<Light>(lightObject, "Light");
    light.m_Type = Light::kDirectional;
    light.m_Color = ColorRGBAf(kLightColor[0], kLightColor[1], kLightColor[2], 1.0f);
    light.m_Intensity = kLightIntensity;
    light.m_Flare.m_InstanceID = AddSunFlare(objects).GetInstanceID();
    AppendComponents(lightObject, objects);

    AnimationClip& spin = AddSpinClip(objects);
    AudioClip& chime = Produce<AudioClip>(objects, "AudioClip");
    chime.SetName("Sample Chime");
    chime.SetAudioData(ChimeWAV(), kWAVType, kPCM16Format, AudioClip::kDecompressOnLoad, true);
    GameObject& centre =
        AddCube(objects, parent, "Sample Cube", mesh, *materials[0], Vector3f(0, 0, 0), Vector3f(0, 0, 0), &chime);
    // AddCube returns the game object and not the source, so the source is looked up again here to
    // tell it whether to play on waking.
    if (auto* source = static_cast<AudioSource*>(centre.QueryComponentDerived(AudioSource::kClassID)))
        source->SetPlayOnAwake(chimeOnAwake);
    AddChimeFilters(centre);
    // The chime's script filter, after the built-in ones.
    if (chimeFilter != nullptr)
        AttachScript(centre, *chimeFilter);
    // Without a listener the cube gets no Animation and stands still, though the clip is stored
    // all the same; the trail then has no turn to follow.
    if (spinListener != nullptr)
        AddSpin(centre, spin, *spinListener);
    AddTrail(objects, centre.GetTransform());
    SamplePhysics::AddCubeCollider(centre, mesh);
    // Comes after the source, filters, scripts, animation and collider are all on the cube. Attach
    // anything further before this call, so that it is appended with them.
    AppendComponents(centre, objects);
    // The left cube's turn is the right one's with both signs changed, so the two lean opposite
    // ways.
    AppendComponents(AddCube(objects, parent, "Sample Cube Left", mesh, *materials[1], Vector3f(-kSideCubeX, 0, 0),
                             Vector3f(20, 35, 0)),
                     objects);
    AppendComponents(AddCube(objects, parent, "Sample Cube Right", mesh, *materials[2], Vector3f(kSideCubeX, 0, 0),
                             Vector3f(-20, -35, 0)),
                     objects);

    // Sparks rising from above the centre cube, on a fixed seed.
    GameObject& sparks = AddPlacedObject(objects, "Sample Sparks", parent, Vector3f(0, kSparksHeight, 0),
                                         Vector3f(-90, 0, 0));
    ParticleSystem& system = AttachNewComponent<ParticleSystem>(sparks, "ParticleSystem");
    system.GetSettings().randomSeed = kSparksSeed;
    system.GetSettings().lengthInSec = 2.0f;
    system.GetEmissionModule().rate.SetScalar(kSparksRate);
    system.GetInitialModule().startLifetime.SetScalar(1.0f);
    system.GetInitialModule().startSpeed.SetScalar(1.5f);
    system.GetInitialModule().startSize.SetScalar(0.1f);
    // With a life of one second, about kSparksRate sparks are alive at once, so the rate has to
    // stay under this cap. At a speed of 1.5 a spark climbs about 1.5 units before it dies.
    system.GetInitialModule().maxNumParticles = 100;
    // Made here, ahead of the two calls below, because the fountain, splash, cube sparks, embers
    // and motes all draw with it too.
    Material& look = AddParticleMaterial(objects);
    AttachParticleRenderer(sparks, system, look, kParticleRenderBillboard, kSparksColor);
    AppendComponents(sparks, objects);
    AddParticleSystems(objects, parent, mesh, look);
    AddOlderParticles(objects, parent, mesh, look);

    SamplePhysics::Add(objects, parent, *materials[0]);
}
} // namespace
} // namespace SampleView
