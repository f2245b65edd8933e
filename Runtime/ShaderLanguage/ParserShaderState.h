#pragma once

#include <map>
#include <string>

namespace Prismal
{
// Targets of channel bindings: the VertexChannel values 0 to 28 (0 none, 1
// Vertex, 2 Color, 3 Normal, 4 TexCoord, 5-12 TexCoord0-7, 13-28 Attr0-15).
constexpr int kParserChannelTargetCount = 29;

// A numeric state value, or the material property that supplies it.
struct ParserValue
{
    float value = 0.0f;
    int propertyID = -1; // -1: the value is literal

    ParserValue() = default;
    explicit ParserValue(float literal) : value(literal) {}
    bool operator==(const ParserValue&) const = default;
};

struct ParserColor
{
    ParserValue r, g, b, a;
    int wholePropertyID = -1; // a colour property that supplies all four

    ParserColor() = default;
    ParserColor(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA) {}
    bool operator==(const ParserColor&) const = default;
};

struct ParserChannelBindings
{
    ParserChannelBindings()
    {
        for (int& source : sourceOfTarget)
            source = -1;
    }

    int sourceOfTarget[kParserChannelTargetCount]; // -1 unbound
    int targetMask = 0;                            // bit t: target t is bound
    int sourceMask = 0;                            // bit s: source channel s is used
};

using ParserTagMap = std::map<int, int>;

// The render state the parser stacks: a category, a subshader and a pass each
// start from a copy of the state around them, and a pass keeps a copy of its own.
struct ParserShaderState
{
    std::string name;
    ParserValue zTest{4.0f}; // LEqual
    ParserValue zWrite{1.0f};
    ParserValue alphaTestFunc{0.0f}; // off
    ParserValue alphaTestRef{0.0f};
    ParserValue shininess{0.0f};
    ParserValue cull{2.0f}; // Back
    ParserValue offsetFactor{0.0f};
    ParserValue offsetUnits{0.0f};
    bool lighting = false;
    ParserValue alphaToMask{0.0f};
    ParserValue blendSrc{1.0f}; // One
    ParserValue blendDst{0.0f}; // Zero
    ParserValue blendSrcAlpha{1.0f};
    ParserValue blendDstAlpha{0.0f};
    ParserValue blendOp{0.0f}; // Add
    ParserValue blendOpAlpha{0.0f};
    ParserValue colorMask{15.0f}; // RGBA
    ParserColor color{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor diffuse{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor ambient{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor specular{0.0f, 0.0f, 0.0f, 1.0f};
    ParserColor emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool separateSpecular = false;
    ParserValue stencilPass{0.0f}; // Keep
    ParserValue stencilFail{0.0f};
    ParserValue stencilZFail{0.0f};
    ParserValue stencilComp{8.0f}; // Always
    ParserValue stencilPassFront{0.0f};
    ParserValue stencilFailFront{0.0f};
    ParserValue stencilZFailFront{0.0f};
    ParserValue stencilCompFront{8.0f};
    ParserValue stencilPassBack{0.0f};
    ParserValue stencilFailBack{0.0f};
    ParserValue stencilZFailBack{0.0f};
    ParserValue stencilCompBack{8.0f};
    ParserValue stencilReadMask{255.0f};
    ParserValue stencilWriteMask{255.0f};
    ParserValue stencilRef{0.0f};
    ParserValue fogStart;
    ParserValue fogEnd;
    ParserValue fogDensity;
    ParserColor fogColor{0.0f, 0.0f, 0.0f, 0.0f};
    int fogMode = -1; // not set
    int gpuProgramID = -1;
    int colorMaterial = 0; // none
    ParserChannelBindings channels;
    ParserTagMap tags;
    int lod = 0;
};

// The state every parse starts from: the defaults above, with the fog values
// bound to the engine's fog properties.
ParserShaderState MakeRootParserShaderState();

// Combiner words: (scale, first source, operation, second source) from the
// highest byte down.
constexpr int MakeCombiner(int scale, int first, int operation, int second)
{
    return (scale << 24) | (first << 16) | (operation << 8) | second;
}

// One fixed-function texture stage.
struct ParserTexStage
{
    int textureProperty = -1;
    int matrixProperty = -1;
    int colorCombiner = MakeCombiner(1, 1, 0, 0); // the texture
    int alphaCombiner = MakeCombiner(1, 5, 0, 4); // the texture's alpha
    ParserColor constantColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool hasConstantColor = false;
};
}
