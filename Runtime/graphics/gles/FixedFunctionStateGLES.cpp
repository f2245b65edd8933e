/*
 * Turns the fixed-function state in the device's state cache into a compact key, generates GLSL
 * vertex and fragment shaders from that key, and orders keys so that maps can find shaders already
 * built. SetCurrentPrimitiveType records the topology in the cache first, then
 * BuildFixedFunctionStateGLES reads the cache and fills the key. The generators never look at the
 * cache, so whatever changes their text has to be in the key and in the matching comparator. Both
 * generators must also agree on the names and types of the values passed from vertex to fragment
 * stage. The fragment generator hands each stage's packed combiner words to GenerateFFCombiner,
 * which builds its operands through GenerateFFCombinerArg.
 */
#include "Runtime/graphics/gles/FixedFunctionStateGLES.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/graphics/gles/GLESStateCache.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace
{
// The vertex shader declares uniforms for this many lights and adds up no more than this many,
// even when the key counts more.
constexpr int kMaxGeneratedLights = 4;
constexpr int kPointsTopology = 5;
constexpr int kAlphaFuncNever = 1;
constexpr int kAlphaFuncAlways = 8;
// An alpha function of -1 becomes 255 in the cast to uint8_t, and is treated as no alpha test.
constexpr int kAlphaFuncUnset = 255;
constexpr int kTexGenObjectLinearCode = 2;
constexpr int kTexGenCubeReflectCode = 4;

const char* const kMVP = "glstate_matrix_mvp";
const char* const kMV = "glstate_matrix_modelview0";
// The four light names are prefixes: the generator appends the light's index, as in
// nexil_LightColor0.
const char* const kLightColor = "nexil_LightColor";
const char* const kLightPosition = "nexil_LightPosition";
const char* const kSpotDirection = "nexil_SpotDirection";
const char* const kLightAtten = "nexil_LightAtten";

// The block names are property names like any other, made once.
const std::string& TransformBlockName()
{
    // Built on the first call and kept until exit, so the returned reference stays valid for
    // callers.
    static const std::string name = Prismal::FastPropertyName("_ffTransform").GetName();
    return name;
}
const std::string& UVTransformBlockName()
{
    static const std::string name = Prismal::FastPropertyName("_ffUVTransform").GetName();
    return name;
}

// A cube stage multiplies by its texture matrix in every case, so it declares
// that matrix too (the key alone would not).
bool DeclaresMatrix(const FixedFunctionStateGLES& state, int stage)
{
    return StageUsesMatrix(state, stage) || StageIsCube(state, stage);
}

bool Lit(const FixedFunctionStateGLES& state)
{
    return (state.flags & kFFLighting) != 0;
}

int StageCount(const FixedFunctionStateGLES& state)
{
    // Bounds the per-stage array reads, whatever count the key carries.
    return std::min<int>(state.stageCount, kMaxFixedFunctionStages);
}

// Rejecting comparison for each alpha function, indexed by the function.
const char* RejectingComparison(int alphaFunc)
{
    // Gives the opposite of the passing test, because the shader discards on a match. Function 7
    // passes on greater or equal, so it rejects with "<": with a reference of 0.5, an alpha of 0.4
    // is discarded and 0.5 is kept.
    switch (alphaFunc)
    {
    case 2:
        return ">=";
    case 3:
        return "!=";
    case 4:
        return ">";
    case 5:
        return "<=";
    case 6:
        return "==";
    case 7:
        return "<";
    default:
        return "<";
    }
}
} // namespace

// Has to run before the key is built for a draw, since the topology decides whether the vertex
// shader writes a point size.
void SetCurrentPrimitiveType(GLESStateCache& cache, int primitiveType)
{
    cache.topology = primitiveType;
}

// Fills the whole key from the cache. Lighting, stage, fog and alpha values are brought into range
// here, which the generators rely on.
void BuildFixedFunctionStateGLES(const GLESStateCache& cache, int fogMode, FixedFunctionStateGLES& state)
{
    // Gives unused entries one fixed value, so nothing left in the caller's memory reaches the
    // key. The fields below are cleared again because they are built up by setting bits or are
    // tested for being above zero.
    std::memset(&state, 0xFF, sizeof(state));
    std::fill(std::begin(state.texGen), std::end(state.texGen), 0);
    state.cubeMask = 0;
    state.flags = 0;
    state.texCoordBits = 0;

    if (cache.lightingEnabled)
    {
        state.flags |= kFFLighting;
        const int lights = std::clamp(cache.activeLights, 0, kMaxSupportedVertexLights);
        state.lightCount = static_cast<uint8_t>(lights);
        // Stays true when lighting is on with no lights, so readers of the flag check the light
        // count as well.
        bool allDirectional = true;
        for (int j = 0; j < lights; ++j)
        {
            const uint32_t type = static_cast<uint32_t>(cache.lightTypes[j]) & 0xFu;
            // Each light owns four bits, which start as all ones and must be cleared before the
            // type is put in. A spot light (0) followed by a directional one (1) makes the low
            // byte 0x10; the bits of lights not in use stay set.
            state.lightTypes &= ~(0xFu << (4 * j));
            state.lightTypes |= type << (4 * j);
            allDirectional = allDirectional && cache.lightTypes[j] == kLightDirectional;
        }
        if (allDirectional)
            state.flags |= kFFAllLightsDirectional;
        if (cache.separateSpecular)
            state.flags |= kFFSeparateSpecular;
        switch (cache.colorMaterial)
        {
        case 0:
            break;
        case 1:
            state.flags |= kFFColorMaterialEmission;
            break;
        case 2:
            state.flags |= kFFColorMaterialAmbientDiffuse;
            break;
        // An unknown mode is logged and leaves both colour material flags clear, so the material's
        // own colours are used.
        default:
            LogString("Unsupported color material mode", 0, "", 0, kLogModeError);
            break;
        }
    }
    else
        state.lightCount = 0;

    const int stages = std::clamp(cache.textureUnitsInUse, 0, kMaxFixedFunctionStages);
    state.stageCount = static_cast<uint8_t>(stages);
    for (int i = 0; i < stages; ++i)
    {
        const TextureUnitState& unit = cache.textureUnits[i];
        if (unit.dimension == 4)
            state.cubeMask |= static_cast<uint8_t>(1u << i);
        state.colorCombiner[i] = unit.colorCombiner;
        state.alphaCombiner[i] = unit.alphaCombiner;
        state.texGen[i] = unit.texGen;
        // Two bits per stage: the lower one asks for the texture matrix, the upper one for the
        // projective divide. Stage 1 with a matrix that is both non-identity and projective sets
        // bits 2 and 3, which is 0xC. Generated coordinates ask for the matrix even when it is
        // identity.
        if (!unit.identityMatrix || unit.texGen > 0)
            state.texCoordBits |= 1u << (2 * i);
        if (unit.projectiveMatrix)
            state.texCoordBits |= 1u << (2 * i + 1);
    }

    state.fogMode = static_cast<uint8_t>(fogMode < 0 ? 0 : fogMode);

    // Functions that reject nothing collapse to 0, so they share one program instead of making
    // equal shaders under different keys. The same happens where the QCOM alpha test extension is
    // present, as the test then needs no shader code.
    int alphaFunc = static_cast<uint8_t>(cache.alphaFunction);
    if (GetGraphicsCaps().hasAlphaTestQCOM || alphaFunc == 0 || alphaFunc == kAlphaFuncAlways ||
        alphaFunc == kAlphaFuncUnset)
        alphaFunc = 0;
    state.alphaFunc = static_cast<uint8_t>(alphaFunc);

    if (cache.topology == kPointsTopology)
        state.flags |= kFFPoints;
    // A disabled colour attribute reads as opaque black, so a mesh without
    // colours would lose the pass's colour.
    if (!cache.vertexColorFlag)
        state.flags |= kFFConstantColor;
}

// Writes declarations first and main last, leaving out whatever the key doesn't need. The version
// picks the keywords, while the context picks uniform blocks or loose uniforms. Blocks exist only
// from GLSL ES 3.00 on, so a 3.0 context needs version 300 here.
std::string GenerateFFVertexShader(const FixedFunctionStateGLES& state, int version)
{
    const bool gles3Context = GetGraphicsCaps().isGLES3Context;
    const char* in = version > 299 ? "in " : "attribute ";
    const char* out = version > 299 ? "out " : "varying ";
    // Inside a block the members go without the keyword; outside one, each matrix is a uniform of
    // its own.
    const char* member = gles3Context ? " " : "uniform ";
    const int stages = StageCount(state);
    const bool lit = Lit(state);
    const int lightCount = lit ? state.lightCount : 0;

    // The eye-space position is needed by spot and point lights and by cube reflection. The flag
    // comes from kLightDirectional, while main picks the light function by type 1; the two have to
    // agree, or main would use an eyePosition it never declared.
    bool needEye = lit && lightCount > 0 && (state.flags & kFFAllLightsDirectional) == 0;
    bool anyMatrix = false;
    for (int i = 0; i < stages; ++i)
    {
        needEye = needEye || state.texGen[i] == kTexGenCubeReflectCode;
        anyMatrix = anyMatrix || DeclaresMatrix(state, i);
    }

    std::ostringstream s;
    // The version directive has to come before everything else in the source. Without one the
    // compiler assumes GLSL ES 1.00, which is what version 200 relies on.
    if (version > 299)
        s << "#version " << version << " es\n";

    if (gles3Context)
        s << "uniform " << TransformBlockName() << " {\n";
    s << "    " << member << "highp mat4 " << kMVP << ";\n";
    // The block holds one matrix or two depending on the key, so its size is not the same for all
    // programs.
    if (needEye)
        s << "    " << member << "highp mat4 " << kMV << ";\n";
    if (gles3Context)
        s << "};\n";

    s << in << "highp vec4 _glesVertex;\n";
    s << in << "mediump vec3 _glesNormal;\n";
    s << in << "lowp vec4 _glesColor;\n";
    s << out << "lowp vec4 v_color;\n";
    if (state.flags & kFFConstantColor)
        s << "uniform lowp vec4 _glesFFColor;\n";

    if (state.fogMode > 0)
    {
        s << "uniform highp vec4 _glesFogParams;\n";
        s << "uniform lowp vec4 _glesFogColor;\n";
        s << out << "lowp vec4 _glesFogColorPreMul;\n";
        s << out << "lowp vec4 _glesFogVar;\n";
    }

    for (int i = 0; i < stages; ++i)
    {
        // Coordinates that go through a matrix are read at high precision, the others at medium.
        s << in << (DeclaresMatrix(state, i) ? "highp" : "mediump") << " vec4 _glesMultiTexCoord" << i << ";\n";
        // These three forms must match the fragment shader's inputs in name and type, or the
        // program won't link. Object-linear stages pass all four components under another name,
        // because their divide is done per fragment.
        if (StageIsCube(state, i))
            s << out << "highp vec3 v_texCoord" << i;
        else if (state.texGen[i] == kTexGenObjectLinearCode)
            s << out << "highp vec4 v_texGenObjCoord" << i;
        else
            s << out << "mediump vec2 v_texCoord" << i;
        s << ";\n";
    }

    // GLSL doesn't allow an empty block, so the block is written only if at least one stage
    // declares a matrix.
    if (anyMatrix)
    {
        if (gles3Context)
            s << "uniform " << UVTransformBlockName() << " {\n";
        for (int k = 0; k < stages; ++k)
        {
            if (DeclaresMatrix(state, k))
                s << "    " << member << "highp mat4 glstate_matrix_texture" << k << ";\n";
        }
        if (gles3Context)
            s << "};\n";
    }

    if (lit)
    {
        s << "struct LightModelParameters {\n"
             "    vec4 ambient;\n"
             "};\n"
             "struct MaterialParameters {\n"
             "    vec4 emission;\n"
             "    vec4 ambient;\n"
             "    vec4 diffuse;\n"
             "    vec4 specular;\n"
             "    float shininess;\n"
             "};\n"
             "uniform LightModelParameters _glesLightModel;\n"
             "uniform MaterialParameters _glesFrontMaterial;\n";
        if (lightCount > 0)
        {
            s << "struct LightSourceParameters {\n"
                 "    vec4 diffuse;\n"
                 "    vec4 position;\n"
                 "    vec3 spotDirection;\n"
                 "    vec4 atten;\n"
                 "};\n";
            s << "uniform vec4 glstate_lightmodel_ambient;\n";
            // Uniforms for all four lights are declared whatever the count; main reads only those
            // in use.
            for (int j = 0; j < kMaxGeneratedLights; ++j)
            {
                s << "uniform vec4 " << kLightColor << j << ";\n";
                s << "uniform vec4 " << kLightPosition << j << ";\n";
                s << "uniform vec4 " << kSpotDirection << j << ";\n";
                s << "uniform vec4 " << kLightAtten << j << ";\n";
            }
            // With both w values at 1 this is the plain difference. A light position with w of 0
            // gives its xyz scaled by the vertex's w, so the vertex position drops out.
            s << "uniform mat3 _glesNormalMatrix;\n"
                 "\nvec3 direction(vec4 from, vec4 to)\n"
                 "{\n"
                 "    return (to.xyz * from.w - from.xyz * to.w);\n"
                 "}\n";
            const char* diffuse =
                (state.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
            s << "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
                 "vertexColor)\n"
                 "{\n"
                 "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
                 "    vec3 color = NdotL * "
              << diffuse << ".rgb * light.diffuse.rgb;\n";
            if (state.flags & kFFSeparateSpecular)
            {
                // The half vector uses a fixed view direction along +z instead of the real one, so
                // the highlight needs no eye position. Surfaces turned away from the light get
                // none.
                s << "    if (NdotL > 0.0)\n"
                     "    {\n"
                     "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
                     "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                     "        color += pow(HdotN, _glesFrontMaterial.shininess) * "
                     "_glesFrontMaterial.specular.rgb * light.diffuse.rgb;\n"
                     "    }\n";
            }
            s << "    return color;\n"
                 "}\n";
            // Uses the light's position as a direction without normalizing it, so it has to arrive
            // as a unit vector.
            s << "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
                 "{\n"
                 "    vec3 dirToLight = light.position.xyz;\n"
                 "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
                 "}\n";
            // Shared by point and spot lights. The squared distance is taken before the vector is
            // normalized, because the attenuation needs it: with atten.z of 1 and a squared
            // distance of 3, att is 0.25.
            const char* pointBody = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                                    "    float distSqr = dot(dirToLight, dirToLight);\n"
                                    "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                    "    dirToLight *= inversesqrt(distSqr);\n";
            s << "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                 "vertexColor)\n"
                 "{\n"
              << pointBody
              << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
                 "}\n";
            // The cone is a linear ramp on the cosine: with atten.x of 0.5 and atten.y of 4, a rho
            // of 0.5 gives 0, 0.625 gives 0.5, and 0.75 or more gives 1. As rho is taken against
            // the vector to the light, spotDirection has to point back towards the light.
            s << "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
                 "vertexColor)\n"
                 "{\n"
              << pointBody
              << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
                 "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
                 "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
                 "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
                 "1.0);\n"
                 "}\n";
        }
    }

    s << "\nvoid main()\n"
         "{\n"
         "    gl_Position = "
      << kMVP << " * _glesVertex;\n";
    // The point size is undefined in OpenGL ES if points are drawn and the shader doesn't write
    // it.
    if (state.flags & kFFPoints)
        s << "    gl_PointSize = 1.0;\n";
    s << "    vec4 vertexColor = " << ((state.flags & kFFConstantColor) ? "_glesFFColor" : "_glesColor") << ";\n";
    if (needEye)
        s << "    highp vec4 eyePosition  = " << kMV << " * _glesVertex;\n";

    for (int j = 0; j < stages; ++j)
    {
        if (StageIsCube(state, j))
        {
            s << "    v_texCoord" << j << " = vec3(glstate_matrix_texture" << j << " * _glesMultiTexCoord" << j
              << ");\n";
            // The transformed coordinate serves as the normal here and is then replaced by the
            // reflected vector. The copy in n keeps the two apart, and the braces let several
            // stages each declare their own n.
            if (state.texGen[j] == kTexGenCubeReflectCode)
            {
                s << "{\n"
                  << "    vec3 n = v_texCoord" << j << ".xyz;\n"
                  << "    v_texCoord" << j << " = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                  << "}\n";
            }
        }
        else if (state.texGen[j] == kTexGenObjectLinearCode)
            s << "    v_texGenObjCoord" << j << " = (glstate_matrix_texture" << j << " * _glesMultiTexCoord" << j
              << ").xyzw;\n";
        else if (StageUsesMatrix(state, j))
        {
            s << "    vec4 tmpTexCoord" << j << " = (glstate_matrix_texture" << j << " * _glesMultiTexCoord" << j
              << ").xyzw;\n";
            s << "    v_texCoord" << j << " = tmpTexCoord" << j;
            // The divide happens per vertex: a transformed coordinate of (2, 4, 0, 2) becomes (1,
            // 2).
            if (StageIsProjective(state, j))
                s << ".xy / tmpTexCoord" << j << ".w;\n";
            else
                s << ".xy;\n";
        }
        else
            s << "    v_texCoord" << j << " = _glesMultiTexCoord" << j << ".xy;\n";
    }

    // The factor is the share of the surface colour that is kept. Its alpha is set to 1 before the
    // fog colour is multiplied, so the fog's alpha becomes 0 and the fragment's alpha passes
    // through unchanged. The order of the two strings matters for that.
    const char* fogExp = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    const char* fogPreMul = "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    switch (state.fogMode)
    {
    // Each mode reads its own part of the fog parameters: x for squared exponential, y for
    // exponential, z and w for the linear scale and offset. All three use the clip-space z.
    case 3:
        s << "    float _patchFog = _glesFogParams.x * gl_Position.z;\n"
             "    _patchFog = _patchFog * _patchFog;\n"
          << fogExp << fogPreMul;
        break;
    case 2:
        s << "    float _patchFog = _glesFogParams.y * gl_Position.z;\n" << fogExp << fogPreMul;
        break;
    case 1:
        s << "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
             "_glesFogVar.a = 1.0;\n"
          << fogPreMul;
        break;
    default:
        break;
    }

    if (lit)
    {
        const char* emission = (state.flags & kFFColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission";
        const bool ambientDiffuse = (state.flags & kFFColorMaterialAmbientDiffuse) != 0;
        const char* ambient = ambientDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
        const char* diffuse = ambientDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";
        s << "    vec3 color        = " << emission << ".rgb + " << ambient << ".rgb * _glesLightModel.ambient.rgb;\n";
        if (lightCount > 0)
        {
            s << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int j = 0; j < std::min(lightCount, kMaxGeneratedLights); ++j)
            {
                s << "    LightSourceParameters light" << j << ";\n";
                s << "    light" << j << ".diffuse = " << kLightColor << j << ";\n";
                s << "    light" << j << ".position = " << kLightPosition << j << ";\n";
                s << "    light" << j << ".spotDirection = " << kSpotDirection << j << ".xyz;\n";
                s << "    light" << j << ".atten = " << kLightAtten << j << ";\n";
                // Type 0 is a spot light, 1 a directional one, and any other value is treated as a
                // point light.
                const uint32_t type = (state.lightTypes >> (4 * j)) & 0xFu;
                if (type == 0)
                    s << "    color += computeSpotLight(light" << j << ", eyePosition, eyeNormal, vertexColor);\n";
                else if (type == 1)
                    s << "    color += computeDirLight(light" << j << ", eyeNormal, vertexColor);\n";
                else
                    s << "    color += computePointLight(light" << j << ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        // Lights add to the colour only; alpha comes from the diffuse source.
        s << "    float alpha = " << diffuse << ".a;\n";
        s << "    v_color = vec4(color, alpha);\n";
    }
    else
        s << "    v_color = vertexColor;\n";

    s << "}\n";
    return s.str();
}

// Writes one operand as a parenthesized expression followed by a swizzle for the target. Operands
// 0 and 1 take colour and alpha, 2 and 3 their complements. Source 1 with operand 3 for an RGB
// target gives "(vec4(1.0) - texture).aaa"; the parentheses make the swizzle cover the whole
// subtraction.
void GenerateFFCombinerArg(std::ostringstream& out, int stage, int target, int operand, int source)
{
    out << "(";
    if (operand == 2 || operand == 3)
        out << "vec4(1.0) - ";
    switch (source)
    {
    case 0:
        out << "prev";
        break;
    case 1:
        out << "texture";
        break;
    case 2:
        out << "_glesTextureEnvColor" << stage;
        break;
    case 3:
        out << "v_color";
        break;
    default:
        PrintConsole("Error: Unsupported combiner source %d\n", source);
        out << "vec4(1.0)";
        break;
    }
    out << ")";
    if (operand > 3)
        return;
    const bool alphaOperand = operand == 1 || operand == 3;
    if (target == kFFCombineAlpha)
        out << ".a";
    else if (target == kFFCombineRGB)
        out << (alphaOperand ? ".aaa" : ".rgb");
    else
        out << (alphaOperand ? ".aaaa" : ".rgba");
}

// Unpacks one combiner word and writes a single assignment to color, or nothing. In 0x01010100 the
// scale is 1, source A is 1 (texture), the operation is 1 (multiply) and source B is 0 (prev), so
// an RGBA target gets "color = (texture).rgba * (prev).rgba;".
void GenerateFFCombiner(std::ostringstream& out, int stage, uint32_t word, int target)
{
    const int sourceA = static_cast<int>((word >> 16) & 3u);
    const int operandA = static_cast<int>((word >> 18) & 0x3Fu);
    const int sourceB = static_cast<int>(word & 3u);
    const int operandB = static_cast<int>((word >> 2) & 0x3Fu);
    const uint32_t scale = word >> 24;

    // Values below 100 come straight from the word; those from 100 up are internal names for the
    // three-operand forms, which a word can't spell directly.
    enum Operation
    {
        kReplace = 0,
        kMultiply = 1,
        kAdd = 2,
        kAddSigned = 3,
        kSubtract = 4,
        kDot3 = 6,
        kDot3RGBA = 7,
        kInterpolate = 100,
        kMultiplyAdd = 101,
        kMultiplySubtract = 102,
    };

    int operation = 0;
    int sourceC = 0;
    int operandC = 0;
    // Bit 15 marks a three-operand word, where the operation byte is split into source C, its
    // operand and a two-bit selector. Plain operations therefore have to stay below 128.
    if (word & (1u << 15))
    {
        sourceC = static_cast<int>((word >> 8) & 3u);
        // The low bit is forced on, so operand C always reads alpha. Bit 11 of the word turns it
        // into the complement: 1 becomes 3.
        operandC = static_cast<int>(((word >> 10) & 6u) | 1u);
        switch ((word >> 13) & 3u)
        {
        case 1:
            operation = kMultiplyAdd;
            break;
        case 3:
            operation = kMultiplySubtract;
            break;
        case 2:
            LogString("Combiner function not supported by OpenGLES, defaulting to LERP!", 0, "", 0, kLogModeError);
            operation = kInterpolate;
            break;
        default:
            operation = kInterpolate;
            break;
        }
    }
    else
    {
        operation = static_cast<int>((word >> 8) & 0xFFu);
        if (operation == kDot3 || operation == kDot3RGBA)
        {
            // A dot product writes the whole colour, so an alpha-only line adds nothing.
            if (target == kFFCombineAlpha)
                return;
            // Widens a colour line to all four components. The alpha line that follows may still
            // overwrite alpha with its own result.
            target = kFFCombineRGBA;
        }
    }

    // The constructor type and the suffix on color must go together, since GLSL doesn't convert
    // between vector sizes.
    const char* type = target == kFFCombineRGBA ? "vec4" : (target == kFFCombineRGB ? "vec3" : "float");
    const char* suffix = target == kFFCombineRGBA ? "" : (target == kFFCombineRGB ? ".rgb" : ".a");
    auto arg = [&](int source, int operand, int argTarget)
    {
        std::ostringstream text;
        GenerateFFCombinerArg(text, stage, argTarget, operand, source);
        return text.str();
    };
    const std::string a = arg(sourceA, operandA, target);
    const std::string b = arg(sourceB, operandB, target);

    std::string expression;
    switch (operation)
    {
    case kReplace:
        expression = a;
        break;
    case kMultiply:
        expression = a + " * " + b;
        break;
    case kAdd:
        expression = "(" + a + " + " + b + ")";
        break;
    case kAddSigned:
        expression = "(" + a + " + " + b + " - " + type + "(0.5)" + ")";
        break;
    case kSubtract:
        expression = "(" + a + " - " + b + ")";
        break;
    case kInterpolate:
        // Operand C weights A: at 1 the result is A, at 0 it is B.
        expression = "mix(" + b + ", " + a + ", " + arg(sourceC, operandC, kFFCombineAlpha) + ")";
        break;
    case kMultiplyAdd:
        expression = "(" + a + " * " + arg(sourceC, operandC, target) + " + " + b + ")";
        break;
    case kMultiplySubtract:
        expression = "(" + a + " * " + arg(sourceC, operandC, target) + " - " + b + ")";
        break;
    // Operands are moved from 0..1 to -0.5..0.5, and the factor 4 restores the range: two inputs
    // of (1, 0.5, 0.5) give 4 * 0.25 = 1. Alpha is taken from operand A, whereas the RGBA form
    // below puts the product in alpha too.
    case kDot3:
        if (target == kFFCombineRGBA)
            expression = std::string(type) + "(vec3(4.0 * dot(" + arg(sourceA, operandA, kFFCombineRGB) +
                         " - vec3(0.5), " + arg(sourceB, operandB, kFFCombineRGB) + " - vec3(0.5))), " +
                         arg(sourceA, operandA, kFFCombineAlpha) + ")";
        else
            expression = std::string(type) + "(4.0* dot(" + arg(sourceA, operandA, kFFCombineRGB) + " - vec3(0.5), " +
                         arg(sourceB, operandB, kFFCombineRGB) + " - vec3(0.5)))";
        break;
    case kDot3RGBA:
        expression = std::string(type) + "(4.0 * dot(" + arg(sourceA, operandA, kFFCombineRGB) + " - vec3(0.5), " +
                     arg(sourceB, operandB, kFFCombineRGB) + " - vec3(0.5)))";
        break;
    // A constant of ones keeps the shader compiling after the error is logged.
    default:
        LogString(FormatString("Error: Unsupported combiner operation %d\n", operation).c_str(), 0, "", 0,
                  kLogModeError);
        expression = std::string(type) + "(1.0)";
        break;
    }

    out << "        color" << suffix << " = " << expression;
    // The scale applies to the whole expression, which is why sums are put in parentheses above. A
    // top byte of 2 appends " * float(2.0)"; a top byte of 0 multiplies the result by zero.
    if (scale != 1)
        out << " * float(" << scale << ".0)";
    out << ";\n";
}

// Runs the stages in order on one running colour, then applies fog and the alpha test. Fragment
// shaders have no default float precision, so every float declaration written here carries its own
// qualifier.
std::string GenerateFFFragmentShader(const FixedFunctionStateGLES& state, int version)
{
    const char* in = version > 299 ? "in " : "varying ";
    const char* output = version < 300 ? "gl_FragColor" : "_glesFragColor";
    const int stages = StageCount(state);
    const bool alphaTest = state.alphaFunc != 0 && state.alphaFunc != kAlphaFuncAlways;

    std::ostringstream s;
    if (version > 299)
        s << "#version " << version << " es\n";
    s << in << "lowp vec4 v_color;\n";
    if (alphaTest)
        s << "uniform lowp float _glesAlphaTestReference;\n";
    if (state.fogMode > 0)
    {
        s << in << "lowp vec4 _glesFogColorPreMul;\n";
        s << in << "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < stages; ++i)
    {
        if (StageIsCube(state, i))
        {
            s << in << "highp vec3 v_texCoord" << i << ";\n";
            s << "uniform samplerCube u_sampler" << i << ";\n";
        }
        else
        {
            if (state.texGen[i] == kTexGenObjectLinearCode)
                s << in << "highp vec4 v_texGenObjCoord" << i;
            else
                s << in << "mediump vec2 v_texCoord" << i;
            s << ";\n";
            s << "uniform sampler2D u_sampler" << i << ";\n";
        }
        s << "uniform lowp vec4 _glesTextureEnvColor" << i << ";\n";
    }
    if (version > 299)
        s << "out lowp vec4 _glesFragColor;\n";

    s << "\nvoid main()\n"
         "{\n"
         "    lowp vec4 color = v_color;\n";
    // Declares the divided coordinate under the usual name, so the sampling code below needs no
    // special case. It can't clash, as such a stage has no input called v_texCoord.
    for (int i = 0; i < stages; ++i)
    {
        if (!StageIsCube(state, i) && state.texGen[i] == kTexGenObjectLinearCode)
            s << "\thighp vec2 v_texCoord" << i << " = v_texGenObjCoord" << i << ".xy / v_texGenObjCoord" << i
              << ".w;\n";
    }
    for (int j = 0; j < stages; ++j)
    {
        const char* sampler = version >= 300 ? "texture" : (StageIsCube(state, j) ? "textureCube" : "texture2D");
        // Each stage gets its own scope. The local named texture hides the built-in function only
        // after its own initializer, so the next stage can call the function again and reuse both
        // names.
        s << "    {\n        /* Combiner " << j << " */\n";
        s << "        lowp vec4 texture = " << sampler << "(u_sampler" << j << ", v_texCoord" << j << ");\n";
        // A copy of the earlier result, so the alpha line still reads the previous stage's value
        // after the colour line has changed color.
        s << "        lowp vec4 prev = " << (j > 0 ? "color" : "v_color") << ";\n";
        // Equal words are written as one four-component line; different ones need separate colour
        // and alpha lines, in this order because a dot product in the first also writes alpha.
        if (state.colorCombiner[j] != state.alphaCombiner[j])
        {
            GenerateFFCombiner(s, j, state.colorCombiner[j], kFFCombineRGB);
            GenerateFFCombiner(s, j, state.alphaCombiner[j], kFFCombineAlpha);
        }
        else
            GenerateFFCombiner(s, j, state.alphaCombiner[j], kFFCombineRGBA);
        s << "    }\n";
    }
    // A fog factor of 0.25 keeps a quarter of the colour and adds the fog colour already
    // multiplied by 0.75 in the vertex shader.
    s << "    " << output << (state.fogMode > 0 ? " = color * _glesFogVar + _glesFogColorPreMul;\n" : " = color;\n");
    if (alphaTest)
    {
        // The test reads color.a after the output is written, which is fine because a discard
        // drops the fragment with its output. The function that never passes needs no comparison.
        if (state.alphaFunc == kAlphaFuncNever)
            s << "        discard;\n";
        else
            s << "    if (color.a " << RejectingComparison(state.alphaFunc) << "_glesAlphaTestReference)\n"
              << "        discard;\n";
    }
    s << "}\n";
    return s.str();
}

namespace
{
auto ProgramFields(const FixedFunctionStateGLES& s)
{
    // The tuples hold references into the key, so they must not outlive it; the comparators use
    // them only within one expression.
    return std::tie(s.lightTypes, s.texCoordBits, s.cubeMask, s.stageCount, s.lightCount, s.fogMode, s.alphaFunc,
                    s.flags);
}
auto VertexFields(const FixedFunctionStateGLES& s)
{
    // Leaves out the alpha function, which the vertex generator never reads.
    return std::tie(s.lightTypes, s.texCoordBits, s.cubeMask, s.stageCount, s.lightCount, s.fogMode, s.flags);
}
auto FragmentFields(const FixedFunctionStateGLES& s)
{
    // Leaves out lights, flags and texture coordinate bits, so states that differ only there share
    // one fragment shader.
    return std::tie(s.cubeMask, s.stageCount, s.fogMode, s.alphaFunc);
}

int StagesOf(const FixedFunctionStateGLES& a)
{
    return std::min<int>(a.stageCount, kMaxFixedFunctionStages);
}
} // namespace

// Covers everything either shader depends on, since a program joins both. The scalar fields are
// compared first, so the stage counts are equal by the time the loop runs and one key's count
// serves for both. Entries past that count don't take part.
bool FFProgramKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const
{
    if (ProgramFields(a) != ProgramFields(b))
        return ProgramFields(a) < ProgramFields(b);
    for (int i = 0; i < StagesOf(a); ++i)
    {
        const auto left = std::make_tuple(static_cast<uint32_t>(a.texGen[i]), a.colorCombiner[i], a.alphaCombiner[i]);
        const auto right = std::make_tuple(static_cast<uint32_t>(b.texGen[i]), b.colorCombiner[i], b.alphaCombiner[i]);
        if (left != right)
            return left < right;
    }
    return false;
}

// Of the per-stage values only texGen counts here, so states that differ just in their combiners
// reuse one vertex shader. If the vertex generator starts reading another field, it has to be
// added here, or a lookup will return a shader made for a different state.
bool FFVertexKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const
{
    if (VertexFields(a) != VertexFields(b))
        return VertexFields(a) < VertexFields(b);
    for (int i = 0; i < StagesOf(a); ++i)
    {
        if (a.texGen[i] != b.texGen[i])
            return static_cast<uint32_t>(a.texGen[i]) < static_cast<uint32_t>(b.texGen[i]);
    }
    return false;
}

// The same rule holds for the fragment generator: the combiner words and texGen shape its text, so
// both are compared for each stage in use.
bool FFFragmentKeyLess::operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const
{
    if (FragmentFields(a) != FragmentFields(b))
        return FragmentFields(a) < FragmentFields(b);
    for (int i = 0; i < StagesOf(a); ++i)
    {
        const auto left = std::make_tuple(static_cast<uint32_t>(a.texGen[i]), a.colorCombiner[i], a.alphaCombiner[i]);
        const auto right = std::make_tuple(static_cast<uint32_t>(b.texGen[i]), b.colorCombiner[i], b.alphaCombiner[i]);
        if (left != right)
            return left < right;
    }
    return false;
}
