#pragma once

#include <string>
#include <vector>

// The shaders the game's scripts find by name beyond the UI toolkit's, in the
// shader language: "Game/Model", the look of every unit model in the battle
// and in the windows that show one (hero detail, role creation, pets): the
// main texture times the vertex colour times the material's tint, opaque and
// depth-tested, unlit (the models carry their shading in their vertex colours);
// and "Game/Model Fade", the same look faded by the material's "_Fade" (1
// whole, 0 gone), which a fallen unit's model takes while it fades out.
struct GameShader
{
    std::string name;
    std::string text;
};

extern const char* const kGameModelShaderName;
extern const char* const kGameModelFadeShaderName;

std::vector<GameShader> GameShaders();
