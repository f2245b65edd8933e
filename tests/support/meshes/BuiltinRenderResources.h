#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Mesh;

// The shaders and meshes the renderer looks up in the built-in resources to
// draw with (the copy blit, the light pre-pass lighting, shadow collection
// and depth-normals combine, and the light volumes), made in code for the
// player's Data folder and for the tests that draw with them.
struct BuiltinRenderResource
{
    // The local ID in the built-in resources file.
    int64_t localID;
    const char* fileName;
    // The shader's name ("Hidden/...") for a shader, null for a mesh.
    const char* shaderName;
};
const std::vector<BuiltinRenderResource>& GetBuiltinRenderResources();

// The shader text of the resource of that file name, with a subprogram for
// each OpenGL ES device; empty for a name that is not a shader here.
std::string BuiltinRenderShaderText(const std::string& fileName);

// The varying uv and the vertex block of a full-screen quad's program
// (GLSL ES 1.00): the position through the MVP matrix, uv from texture
// coordinate 0. A fragment block reading uv completes it.
const char* FullScreenQuadVertexText();

// Fills the light-volume mesh of that file name; false for other names.
// Every volume holds its unit shape: the two spheres contain the unit
// sphere (the coarse icosahedron scaled by the inverse of its inradius, the
// finer icosphere likewise), and the pyramid has its apex at the origin and
// its base corners at (+-1, +-1, 1). Faces are wound clockwise seen from
// outside, as front faces are.
bool FillLightVolumeMesh(Mesh& mesh, const std::string& fileName);
