#include "tests/support/meshes/BuiltinRenderResources.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

const char* FullScreenQuadVertexText()
{
    return R"(varying mediump vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
)";
}

namespace
{
// The keyword line of a subprogram and the defines its text starts with:
// the devices compile a subprogram's text as it stands, so each variant
// defines its own keywords for its "#if defined(...)" to see.
std::string SubProgram(const char* device, const std::string& body, const std::vector<std::string>& keywords)
{
    std::string keywordLine;
    std::string defines;
    for (const std::string& keyword : keywords)
    {
        keywordLine += "\"" + keyword + "\" ";
        defines += "#define " + keyword + "\n";
    }
    if (!keywordLine.empty())
        keywordLine = "Keywords { " + keywordLine + "} ";
    // A version line stays first.
    const size_t at = body.rfind("#version", 0) == 0 ? body.find('\n') + 1 : 0;
    const std::string prefix = std::string(device) == "gles3" ? "!!GLES3\n" : "!!GLES\n";
    return "SubProgram \"" + std::string(device) + " \" { " + keywordLine + "\"" + prefix + body.substr(0, at) +
           defines + body.substr(at) + "\" } ";
}

// One program body (GLSL ES 1.00, which both devices compile) as a
// subprogram for each device, tagged with the keywords given.
std::string SubPrograms(const std::string& body, const std::vector<std::string>& keywords = {})
{
    return SubProgram("gles", body, keywords) + SubProgram("gles3", body, keywords);
}

const std::string kBlitCopyBody = std::string(FullScreenQuadVertexText()) + R"(#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
)";

// The two GLSL ES languages of the programs: 1.00, which both devices
// compile, and 3.00 (OpenGL ES 3 only), which has shadow samplers.
enum class Glsl
{
    kES100,
    kES300,
};

// What the lighting and the shadow collection share: the fragment's view ray
// (scaled to reach the far plane) and its position rebuilt from the camera
// depth texture. A volume's ray comes from its camera-space position; a
// screen quad carries its ray as the vertex normal (camera space, z forward).
std::string DeferredVertex(Glsl glsl)
{
    const char* const main = R"(uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
void main() {
  highp vec4 clip = glstate_matrix_mvp * _glesVertex;
  gl_Position = clip;
  screenPos = clip;
  highp vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
  ray = mix(viewRay, _glesNormal, _LightAsQuad);
}
#endif
)";
    if (glsl == Glsl::kES300)
        return std::string("#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\nin highp vec3 _glesNormal;\n"
                           "out highp vec4 screenPos;\nout highp vec3 ray;\n") +
               main;
    return std::string("varying highp vec4 screenPos;\nvarying highp vec3 ray;\n#ifdef VERTEX\n"
                       "attribute highp vec4 _glesVertex;\nattribute highp vec3 _glesNormal;\n") +
           main;
}

// The fragment side of it, placed inside the one fragment block a program
// has (its text splits at the first vertex and fragment blocks). In GLSL ES
// 3.00 the fragment's colour goes to fragColor.
std::string DeferredFragment(Glsl glsl)
{
    const bool es300 = glsl == Glsl::kES300;
    return std::string(es300 ? "in highp vec4 screenPos;\nin highp vec3 ray;\nout lowp vec4 fragColor;\n" : "") +
           R"(uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
highp vec2 ScreenUV() { return screenPos.xy / screenPos.w * 0.5 + 0.5; }
highp vec3 WorldPosition(highp vec2 uv) {
  highp float depth = )" +
           (es300 ? "texture" : "texture2D") + R"((_CameraDepthTexture, uv).r;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec3 viewPos = ray * (_ProjectionParams.z / ray.z) * linear01;
  return (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
}
)";
}

// The light at the pixel from the normals (rgb: world normal * 0.5 + 0.5,
// a: shininess) and the rebuilt position: rgb the diffuse light, a the
// specular term. The LDR pass writes exp2(-light) for the buffer to be
// multiplied down from white; the HDR pass writes the light to be added.
std::string LightingFragment(bool hdr)
{
    return "#ifdef FRAGMENT\n" + DeferredFragment(Glsl::kES100) + R"(uniform mediump sampler2D _CameraNormalsTexture;
uniform lowp sampler2D _LightTextureB0;
uniform lowp sampler2D _LightTexture0;
uniform lowp sampler2D _ShadowMapTexture;
uniform highp mat4 _LightMatrix0;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightShadowData;
void main() {
  highp vec2 uv = ScreenUV();
  highp vec3 worldPos = WorldPosition(uv);
  mediump vec4 stored = texture2D(_CameraNormalsTexture, uv);
  mediump vec3 n = normalize(stored.rgb * 2.0 - 1.0);
#if defined(DIRECTIONAL) || defined(DIRECTIONAL_COOKIE)
  mediump vec3 toLight = -_LightDir.xyz;
  mediump float atten = 1.0;
#else
  highp vec3 delta = _LightPos.xyz - worldPos;
  highp float d2 = dot(delta, delta);
  mediump vec3 toLight = delta * inversesqrt(d2);
  mediump float atten = texture2D(_LightTextureB0, vec2(d2 * _LightPos.w, 0.5)).a;
#endif
#if defined(SPOT)
  // The light's projection leaves w at minus the depth along the light:
  // negative in front of it, where the cone is.
  highp vec4 cookieUV = _LightMatrix0 * vec4(worldPos, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV.xy / cookieUV.w).a * (cookieUV.w < 0.0 ? 1.0 : 0.0);
#endif
#if defined(POINT_COOKIE) || defined(DIRECTIONAL_COOKIE)
  highp vec4 cookieUV = _LightMatrix0 * vec4(worldPos, 1.0);
  atten *= texture2D(_LightTexture0, cookieUV.xy).a;
#endif
#if defined(SHADOWS_SCREEN)
  atten *= texture2D(_ShadowMapTexture, uv).r;
#endif
  mediump float diffuse = max(0.0, dot(toLight, n));
  mediump vec3 h = normalize(toLight + normalize(_WorldSpaceCameraPos - worldPos));
  mediump float specular = pow(max(0.0, dot(h, n)), max(stored.a, 0.001) * 128.0) * diffuse;
  mediump vec4 light = vec4(_LightColor.rgb * diffuse, specular * dot(_LightColor.rgb, vec3(0.22, 0.707, 0.071))) * atten;
)" + std::string(hdr ? "  gl_FragColor = light;\n" : "  gl_FragColor = exp2(-light);\n") + "}\n#endif\n";
}

std::string LightingPass(bool hdr)
{
    const std::vector<std::string> variants[] = {{"POINT"},
                                                 {"SPOT"},
                                                 {"DIRECTIONAL"},
                                                 {"POINT_COOKIE"},
                                                 {"DIRECTIONAL_COOKIE"},
                                                 {"DIRECTIONAL", "SHADOWS_SCREEN"}};
    const std::string body = DeferredVertex(Glsl::kES100) + LightingFragment(hdr);
    std::string programs;
    for (const std::vector<std::string>& keywords : variants)
        programs += SubPrograms(body, keywords);
    return std::string("Pass { ZWrite Off ") + (hdr ? "Blend One One " : "Blend DstColor Zero ") +
           "Program \"vp\" { " + programs + "} } ";
}

std::string PrePassLightingText()
{
    return "Shader \"Hidden/Internal-PrePassLighting\" { Properties { _LightTexture0 (\"\", any) = \"\" {} "
           "_LightTextureB0 (\"\", 2D) = \"\" {} _ShadowMapTexture (\"\", any) = \"\" {} } SubShader { " +
           LightingPass(false) + LightingPass(true) + "} }";
}

// Shadows of the main directional light in screen space: the rebuilt world
// position compared against the shadow map through the first
// world-to-shadow matrix; 1 lit, the shadow strength's complement in shadow.
// Where the device has shadow samplers ("SHADOWS_NATIVE") the map compares
// in its sampler (less-or-equal: 1 lit) and must be read through a shadow
// sampler; otherwise the stored depth is read and compared here.
std::string CollectProgram(Glsl glsl)
{
    const char* const compare = glsl == Glsl::kES300 ? R"(uniform highp sampler2DShadow _ShadowMapTexture;
lowp float Lit(highp vec3 coord) { return texture(_ShadowMapTexture, coord); }
)"
                                                     : R"(uniform highp sampler2D _ShadowMapTexture;
lowp float Lit(highp vec3 coord) { return texture2D(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0; }
)";
    const char* const output = glsl == Glsl::kES300 ? "fragColor" : "gl_FragColor";
    return DeferredVertex(glsl) + "#ifdef FRAGMENT\n" + DeferredFragment(glsl) + compare +
           R"(uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
void main() {
  highp vec4 shadowCoord = _World2Shadow * vec4(WorldPosition(ScreenUV()), 1.0);
  )" + output +
           R"( = vec4(mix(_LightShadowData.x, 1.0, Lit(shadowCoord.xyz)));
}
#endif
)";
}

std::string CollectShadowsText()
{
    return "Shader \"Hidden/Internal-PrePassCollectShadows\" { Properties { _ShadowMapTexture (\"\", any) = \"\" {} } "
           "SubShader { Pass { ZTest Always Cull Off ZWrite Off Program \"vp\" { " +
           SubPrograms(CollectProgram(Glsl::kES100)) +
           SubProgram("gles3", CollectProgram(Glsl::kES300), {"SHADOWS_NATIVE"}) + "} } } }";
}

// The camera's depth-and-normals texture from the pre-pass buffers: rg the
// view-space normal's x and y (z faces the camera) mapped to 0-1, ba the
// linear 0-1 depth in two bytes (b the high byte, a the low one).
const std::string kCombineBody = std::string(FullScreenQuadVertexText()) + R"(#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform mediump sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
void main() {
  highp float depth = texture2D(_CameraDepthTexture, uv).r;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  mediump vec3 n = texture2D(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0;
  mediump vec3 viewNormal = normalize(mat3(_WorldToCamera) * n);
  highp vec2 depthBytes = fract(vec2(1.0, 255.0) * min(linear01, 0.9999));
  depthBytes.x -= depthBytes.y / 255.0;
  gl_FragColor = vec4(viewNormal.xy * 0.5 + 0.5, depthBytes);
}
#endif
)";

std::string CombineDepthNormalsText()
{
    return "Shader \"Hidden/Internal-CombineDepthNormals\" { SubShader { Pass { ZTest Always Cull Off ZWrite Off "
           "Program \"vp\" { " +
           SubPrograms(kCombineBody) + "} } } }";
}

std::string BlitCopyText()
{
    return "Shader \"Hidden/BlitCopy\" { Properties { _MainTex (\"\", 2D) = \"white\" {} } SubShader { Pass { "
           "ZTest Always Cull Off ZWrite Off Program \"vp\" { " +
           SubPrograms(kBlitCopyBody) + "} } } }";
}

using Triangle = std::array<uint32_t, 3>;

// Winds every triangle clockwise seen from outside: (b - a) x (c - a) points
// away from the centre, a point inside the (convex) volume.
void FillMesh(Mesh& mesh, const std::vector<Vector3f>& positions, std::vector<Triangle> triangles,
              const Vector3f& centre)
{
    for (Triangle& t : triangles)
    {
        const Vector3f& a = positions[t[0]];
        const Vector3f normal = Cross(positions[t[1]] - a, positions[t[2]] - a);
        const Vector3f mid = (a + positions[t[1]] + positions[t[2]]) * (1.0f / 3.0f);
        if (Dot(normal, mid - centre) < 0.0f)
            std::swap(t[1], t[2]);
    }
    std::vector<uint32_t> indices;
    for (const Triangle& t : triangles)
        indices.insert(indices.end(), t.begin(), t.end());
    mesh.SetVertices(positions.data(), int(positions.size()));
    mesh.SetIndices(indices.data(), int(indices.size()), 0, 0);
    mesh.RecalculateBounds();
}

void Icosahedron(std::vector<Vector3f>& positions, std::vector<Triangle>& triangles)
{
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const float points[12][3] = {{-1, g, 0}, {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                                 {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    positions.clear();
    for (const auto& p : points)
        positions.push_back(Normalize(Vector3f(p[0], p[1], p[2])));
    triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                 {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
}

// Each triangle split into four, the new corners pushed out to the sphere.
void Subdivide(std::vector<Vector3f>& positions, std::vector<Triangle>& triangles)
{
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    const auto midpoint = [&](uint32_t a, uint32_t b)
    {
        const std::pair<uint32_t, uint32_t> key(std::min(a, b), std::max(a, b));
        const auto found = midpoints.find(key);
        if (found != midpoints.end())
            return found->second;
        positions.push_back(Normalize(positions[a] + positions[b]));
        const uint32_t index = uint32_t(positions.size() - 1);
        midpoints.emplace(key, index);
        return index;
    };
    std::vector<Triangle> finer;
    for (const Triangle& t : triangles)
    {
        const uint32_t ab = midpoint(t[0], t[1]), bc = midpoint(t[1], t[2]), ca = midpoint(t[2], t[0]);
        finer.push_back({t[0], ab, ca});
        finer.push_back({t[1], bc, ab});
        finer.push_back({t[2], ca, bc});
        finer.push_back({ab, bc, ca});
    }
    triangles = std::move(finer);
}

// Scales the shape so that its nearest face lies at distance 1.
void ScaleToContainUnitSphere(std::vector<Vector3f>& positions, const std::vector<Triangle>& triangles)
{
    float inradius = 1.0f;
    for (const Triangle& t : triangles)
    {
        const Vector3f& a = positions[t[0]];
        const Vector3f normal = Normalize(Cross(positions[t[1]] - a, positions[t[2]] - a));
        inradius = std::min(inradius, std::fabs(Dot(normal, a)));
    }
    for (Vector3f& p : positions)
        p = p * (1.0f / inradius);
}
} // namespace

const std::vector<BuiltinRenderResource>& GetBuiltinRenderResources()
{
    static const std::vector<BuiltinRenderResource> resources = {
        {63, "Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting"},
        {64, "Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows"},
        {65, "Internal-CombineDepthNormals.shader", "Hidden/Internal-CombineDepthNormals"},
        {66, "Internal-BlitCopy.shader", "Hidden/BlitCopy"},
        {10211, "icosphere.fbx", nullptr},
        {10212, "icosahedron.fbx", nullptr},
        {10213, "pyramid.fbx", nullptr},
    };
    return resources;
}

std::string BuiltinRenderShaderText(const std::string& fileName)
{
    if (fileName == "Internal-PrePassLighting.shader")
        return PrePassLightingText();
    if (fileName == "Internal-PrePassCollectShadows.shader")
        return CollectShadowsText();
    if (fileName == "Internal-CombineDepthNormals.shader")
        return CombineDepthNormalsText();
    if (fileName == "Internal-BlitCopy.shader")
        return BlitCopyText();
    return std::string();
}

bool FillLightVolumeMesh(Mesh& mesh, const std::string& fileName)
{
    std::vector<Vector3f> positions;
    std::vector<Triangle> triangles;
    if (fileName == "icosahedron.fbx" || fileName == "icosphere.fbx")
    {
        Icosahedron(positions, triangles);
        if (fileName == "icosphere.fbx")
        {
            Subdivide(positions, triangles);
            Subdivide(positions, triangles);
        }
        ScaleToContainUnitSphere(positions, triangles);
    }
    else if (fileName == "pyramid.fbx")
    {
        positions = {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1),
                     Vector3f(-1, 1, 1)};
        triangles = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {1, 3, 2}, {1, 4, 3}};
        FillMesh(mesh, positions, triangles, Vector3f(0, 0, 0.75f));
        return true;
    }
    else
        return false;
    FillMesh(mesh, positions, triangles, Vector3f(0, 0, 0));
    return true;
}
