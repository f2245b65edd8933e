#pragma once

#include "Runtime/ShaderLanguage/FastPropertyName.h"

#include <cstdint>

// A colour input of a combiner stage: each channel is a literal or a sheet
// property; a whole-colour property, when present, overrides all four.
struct ColorProperty
{
    struct Channel
    {
        float value = 0.0f;
        // -1: the literal value is meant.
        int propertyID = -1;
    };
    Channel r, g, b, a;
    // -1 when absent.
    int colorPropertyID = -1;
};

// One texture-combiner stage as the shader runtime describes it. The combiner
// words are opaque to the device: it keeps them per unit for the program
// generator.
struct TextureCombinerStage
{
    Prismal::FastPropertyName textureName;
    uint32_t textureFlags = 0;
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    ColorProperty constantColor;
};

// What the device hands back for a set of stages. The stages stay the
// caller's and must outlive the handle.
struct TextureCombiners
{
    int stageCount = 0;
    const TextureCombinerStage* stages = nullptr;
};
