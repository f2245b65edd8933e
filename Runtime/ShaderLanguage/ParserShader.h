/*
 * Describes the tree that a parse yields: a shader holds properties and subshaders, a subshader
 * its passes, and a normal pass its render state, texture stages and programs. Passes sit behind a
 * common base whose type number tells which derived struct is there. Ownership runs downward
 * through unique_ptr, so deleting the shader frees the whole tree.
 */
#pragma once

#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/ParserShaderState.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Prismal
{
enum ParserPropertyType : int
{
    kParserPropertyColor = 0,
    kParserPropertyVector = 1,
    kParserPropertyFloat = 2,
    kParserPropertyRange = 3,
    kParserPropertyTexture = 4,
};

// Bit values that combine in ParserProperty::flags: 3 means both.
enum ParserPropertyFlags : int
{
    kParserPropertyHideInInspector = 1,
    kParserPropertyPerRendererData = 2,
};

struct ParserProperty
{
    std::string name;
    std::string description;
    std::vector<std::string> attributes; // other than the two flag attributes
    int type = kParserPropertyColor;
    int flags = 0;
    // Color and Vector: x, y, z, w. Float: [0]. Range: default, minimum, maximum.
    float defaultValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Texture properties only.
    std::string matrixName;
    std::string defaultTextureName;
    int dimension = 5;
    int texGenMode = 0;
};

enum ParserPassType : int
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

struct ParserBasePass
{
    explicit ParserBasePass(int passType) : type(passType) {}
    // Virtual because subshaders own their passes through pointers to this base; the derived
    // members are destroyed through it.
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    // A ParserPassType value. Each derived constructor passes its own, and a new kind of pass
    // needs a new value here before it can be told apart.
    int type;
};

struct ParserPass final : ParserBasePass
{
    ParserPass() : ParserBasePass(kParserPassNormal) {}

    ParserShaderState state;
    std::vector<ParserTexStage> texStages;
    // Indexed by program type, 1 to 5; a null entry means that the pass has no program of that
    // type.
    std::unique_ptr<ParserProgram> programs[kParserProgramTypeCount];
};

struct ParserUsePass final : ParserBasePass
{
    ParserUsePass() : ParserBasePass(kParserPassUse) {}

    std::string name; // shader name, "/", pass name
};

struct ParserGrabPass final : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string name; // upper-cased
    std::string textureName;
    ParserTagMap tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParserTagMap tags;
    int lod = 0;
};

// The parse tree of one shader text. Allocated under the shader memory label.
struct ParserShader
{
    // Declared in the class so that a plain new and the default deleter of unique_ptr both go
    // through the labelled allocator.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders; // categories flattened away
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};
}
