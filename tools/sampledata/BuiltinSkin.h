#pragma once

#include "Runtime/serialize/SerializationTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class Object;
class SerializedFileWriter;
class ScriptFieldBytes;

// The built-in skin of the immediate-mode GUI, "GameSkin/GameSkin.guiskin":
// a script object of the engine's GUISkin whose twenty styles draw framed
// boxes from the skin's own small textures ("GameSkin/button.png" and the
// rest), with light text in the default font (the skin names none).
namespace BuiltinSkin
{
// The button's normal background, its frame and face (RGBA), and the text
// colour of the label and the button, which a player test reads back.
constexpr std::array<uint8_t, 4> kButtonFrame = {150, 150, 158, 255};
constexpr std::array<uint8_t, 4> kButtonFace = {74, 78, 92, 255};
constexpr std::array<uint8_t, 4> kTextColor = {230, 230, 230, 255};
// The width of the textures' frames in texels, and of the styles' borders.
constexpr int kFrameTexels = 1;
constexpr int kBorder = 4;

struct StoredObject
{
    SInt64 localID;
    Object* object;
};

// The skin's textures under the local IDs the built-in table gives their
// names; null when the texture class is not registered.
std::vector<StoredObject> MakeTextures();

// The skin's script fields, its styles' backgrounds written through the
// references of `writer` (which must know the textures). False (with a
// message) without the engine's GUISkin class.
bool Fields(const char* tool, const std::vector<StoredObject>& textures, const SerializedFileWriter& writer,
            ScriptFieldBytes& fields);

// The script asset of the engine's GUISkin class and the skin's script
// object, in this order; made after Fields (the script manager starts on an
// empty world).
std::vector<StoredObject> MakeScriptObjects();
} // namespace BuiltinSkin
