// Writes a seed corpus of shader texts (one complete shader using every part of
// the language, and hostile ones: deep nesting, huge numbers, unterminated
// strings and comments, directives) into the folder given as the first
// argument, and the language's words as a libFuzzer dictionary into the file
// given as the second.
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Saves each text from Seeds as shader0, shader1 and so on, then writes kWords as quoted
// dictionary lines, which happens only if every seed was saved. This first text needs the raw
// string's own delimiter, because "Base (RGB)" contains a parenthesis followed by a quote, which
// would end a raw string without one. The comments and directives inside it are part of the seed.
// The text and kWords are separate lists, so a new keyword has to be added to each by hand.
const char* const kFullShader = R"shader(Shader "Seed/Full" {
Properties {
    _Color ("Main Color", Color) = (1, 0.5, 0.25, 1)
    [HideInInspector] [Toggle] _Cutoff ("Cutoff", Range (0, 1)) = 0.5
    _Count ("Count", Int) = 2
    _Dir ("Dir", Vector) = (0, 1, 0)
    _MainTex ("Base (RGB)", 2D) = "white" { TexGen EyeLinear Matrix [_TexMatrix] }
    _Cube ("Cube", Cube) = "" {}
}
Category {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    Blend SrcAlpha OneMinusSrcAlpha, One Zero
    BindChannels { Bind "vertex", vertex Bind "texcoord", texcoord0 Bind "color", color }
    SubShader {
        LOD 200
        Name "Base"
        Pass {
            Tags { LightMode = ForwardBase }
            Cull Front ZWrite Off ZTest LEqual AlphaTest Greater [_Cutoff] ColorMask RGB
            Offset -1, -1 AlphaToMask On Lighting On SeparateSpecular Off ColorMaterial AmbientAndDiffuse
            Color (1, 1, 1) Material { Diffuse [_Color] Shininess 0.7 }
            Fog { Mode Linear Color (0, 0, 0, 0) Density 0.1 Range 1, 100 }
            Stencil { Ref 1 ReadMask 255 Comp Always Pass Replace ZFailBack IncrWrap }
            BlendOp Add, Max GpuProgramID 12
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_OFF" }
                    Bind "vertex" Vertex Bind "texcoord" TexCoord0
                    Vector 0 [_Color] Matrix 4 [_Object2World] 3 ScalarBool 9 [_Flag]
                    ConstBuffer "$Globals" 64 Vector 1 [_Tint] 3 BindCB "$Globals" 0 SetBuffer 2 [_Buf]
                    SetTexture 0 [_MainTex] 2D 0
                    "!!GLES
                    void main() {}"
                }
                SubProgram "gles3 " { "!!GLES3" }
            }
            Program "fp" { SubProgram { "!!GLES" } }
            SetTexture [_MainTex] { combine texture * primary double, texture alpha * primary }
            SetTexture [_Cube] { ConstantColor (1, 1, 1, 1) Matrix [_M] combine previous lerp(texture) constant }
        }
        UsePass "Other/Shader/BASE"
        GrabPass { Name "grab" "_GrabTexture" Tags { "X" = "Y" } }
    }
}
/* nested /* comment */ */
// line comment
#warning low precision
#line 40
Dependency "BaseMap" = "Diffuse"
CustomEditor "Editor"
Fallback "Diffuse", 1
Fallback Off
}
)shader";

// A count of zero or less gives an empty string. Seeds calls it with equal counts for opening and
// closing braces to keep them balanced.
std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// The position in the list becomes the number in the file name, so a text inserted in the middle
// renames all that follow it.
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    seeds.push_back(kFullShader);
    seeds.push_back("Shader \"Empty\" { }");
    // Starts with the UTF-8 byte order mark. The last hex escape ends where it should because the
    // S after it is not a hex digit.
    seeds.push_back("\xEF\xBB\xBFShader \"Marked\" { SubShader { Pass { } } }");
    // The braces balance, so depth is the only difficulty: the shader, 3000 categories, the
    // subshader and the pass nest 3003 levels deep.
    seeds.push_back("Shader \"Deep\" { " + Repeated("Category { ", 3000) + "SubShader { Pass { } }" +
                    Repeated(" }", 3000) + " }");
    // 4294967296 is 2 to the power of 32, one more than 32 unsigned bits can hold, and the longer
    // numbers do not fit in 64 bits either. The -.5 has no digit before its point.
    seeds.push_back("Shader \"Numbers\" { SubShader { LOD 99999999999999999999999999999999999999999999 "
                    "Pass { GpuProgramID -999999999999999999999999999999 Offset 99999999999999999999, -.5 "
                    "Program \"vp\" { SubProgram { VectorInt 4294967296 [_X] -77777777777777777777 } } } } }");
    // The quote before "never" is not closed, so the brace after it belongs to the string and the
    // text ends inside it.
    seeds.push_back("Shader \"Open\" { Fallback \"never closed }");
    // Two comment openings meet one close. A reader that nests comments runs out of text inside
    // the comment; one that does not still finds no closing brace.
    seeds.push_back("Shader \"Comment\" { /* /* */");
    seeds.push_back("Shader \"Directives\" {\n#warning\n#error");
    seeds.push_back("Shader \"Line\" {\n#line 99999999999999999999999999\n ! }");
    // The length is given because a string built from the pointer alone would stop at the zero
    // byte. That byte is the 17th of 19, with a space and the closing brace after it.
    seeds.push_back(std::string("Shader \"Zero\" { \0 }", 19));
    return seeds;
}

// The last two words each hold a backslash, an x and two hex digits as plain characters, which
// libFuzzer's dictionary syntax reads as one byte, a line feed or a carriage return. They rely on
// main copying backslashes unchanged, so a word meant to contain a real backslash needs it doubled
// in the dictionary.
const char* const kWords[] = {
    "Shader", "Properties", "SubShader", "Category", "Pass", "GrabPass", "UsePass", "Fallback", "Dependency",
    "CustomEditor", "Tags", "LOD", "Name", "Program", "SubProgram", "GpuProgramID", "Range", "Bind", "BindChannels",
    "On", "Off", "ZWrite", "ZTest", "AlphaTest", "Cull", "Offset", "Blend", "BlendOp", "ColorMask", "AlphaToMask",
    "Stencil", "Fog", "SeparateSpecular", "Lighting", "Material", "Ambient", "Diffuse", "Specular", "Emission",
    "Shininess", "ColorMaterial", "Color", "SetTexture", "Float", "Vector", "Matrix", "Keywords", "ConstBuffer",
    "BindCB", "SetBuffer", "VectorInt", "ScalarInt", "VectorBool", "ScalarBool", "2D", "3D", "Cube", "Any",
    "Combine", "ConstantColor", "Previous", "Texture Alpha", "Lerp", "Dot3", "Quad", "Double", "TexGen",
    "EyeLinear", "Mode", "Linear", "Density", "Ref", "Comp", "ReadMask", "Fail", "ZFail", "Keep", "Replace",
    "Less", "Always", "SrcAlpha", "OneMinusSrcAlpha", "RevSub", "Front", "Back", "RGBA", "vertex", "TexCoord0",
    "Attr3", "#line", "#warning", "#error", "/*", "*/", "//", "\"", "[_X]", "{", "}", "(", ")", ",", "=", "-",
    "\\x0a", "\\x0d",
};

// True only if all bytes were written and the close, which flushes them, also succeeded. The file
// is closed after a short write too.
bool Save(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <corpus folder> <dictionary file>\n", argv[0]);
        return 1;
    }
    const std::vector<std::string> seeds = Seeds();
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        if (!Save(std::string(argv[1]) + "/shader" + std::to_string(i), seeds[i]))
            return 1;
    }
    std::string dictionary;
    for (const char* word : kWords)
    {
        std::string escaped;
        for (const char* c = word; *c; ++c)
        {
            // A bare quote would end the dictionary entry early. The one-character word for a
            // quote becomes a backslash and a quote, and its line is that pair between two quotes.
            if (*c == '"')
                escaped += "\\\"";
            else
                escaped += *c;
        }
        dictionary += "\"" + escaped + "\"\n";
    }
    return Save(argv[2], dictionary) ? 0 : 1;
}
