// The shader language's parse of a 200 KB synthetic shader (properties, many
// subshaders with state commands, texture stages and program blocks) against a
// memchr line count over the same bytes; and a property-name lookup against a
// plain std::map lookup of the same names.
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Works out to 204,800 bytes. It is a floor for the text, which ends up longer by at most one
// subshader plus the closing lines.
constexpr size_t kShaderBytes = 200 * 1024;

// The block is appended over and over, so its braces and quotes have to balance within it. As a
// raw string it can hold the quoted program text and its line breaks without escapes.
const char* const kSubShader = R"shader(
    SubShader {
        Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
        LOD 200
        Pass {
            Name "FORWARD"
            Tags { LightMode = ForwardBase }
            Blend SrcAlpha OneMinusSrcAlpha
            Cull Back ZWrite Off ZTest LEqual
            Fog { Mode Linear Color (0, 0, 0, 0) }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "LIGHTMAP_OFF" }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    Vector 0 [_Color]
                    Matrix 4 [_Object2World]
                    "!!GLES
                    attribute vec4 _glesVertex;
                    uniform highp mat4 glstate_matrix_mvp;
                    void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    SetTexture 0 [_MainTex] 2D
                    "!!GLES
                    uniform sampler2D _MainTex;
                    void main() { gl_FragColor = texture2D(_MainTex, vec2(0.5)); }"
                }
            }
        }
        Pass {
            Material { Diffuse [_Color] Ambient (1, 1, 1, 1) }
            Lighting On
            SetTexture [_MainTex] { combine texture * primary double, texture alpha * primary }
        }
    }
)shader";

// Whole subshaders are appended until the size is reached, so the text stops between two blocks,
// never inside one. The opening brace of the shader in the header is closed by the last line,
// after the fallback.
std::string MakeShaderText()
{
    std::string text = R"shader(Shader "Bench/Synthetic" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
        _Cutoff ("Alpha cutoff", Range (0, 1)) = 0.5
    }
)shader";
    while (text.size() < kShaderBytes)
        text += kSubShader;
    return text + "    Fallback \"Diffuse\"\n}\n";
}

// The text is built on the first call and kept, so the parser and the line count read the same
// buffer and their bytes per second can be compared directly.
const std::string& ShaderText()
{
    static const std::string text = MakeShaderText();
    return text;
}

void BM_ParseShader(benchmark::State& state)
{
    // Runs before the timed loop, so the parser's set-up is not counted in the first iteration.
    Prismal::InitPrismal();
    const std::string& text = ShaderText();
    for (auto _ : state)
    {
        // The error list and the parsed shader live for one iteration. Their destruction at its
        // end is therefore part of the measured time, along with the parse.
        Prismal::ShaderErrors errors;
        auto shader = Prismal::ParseShader(text.data(), text.size(), Prismal::kPlatformGLES, &errors);
        if (!shader)
        {
            // SkipWithError marks the run as failed but does not leave the loop by itself, hence
            // the break.
            state.SkipWithError("the synthetic shader did not parse");
            break;
        }
        // Using a value of the result keeps the compiler from treating the parse as work without
        // effect.
        benchmark::DoNotOptimize(shader->subShaders.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseShader)->Unit(benchmark::kMillisecond);
// The baseline function is defined further down, so the macro gets by with its name alone.
NEXIL_BENCHMARK_BASELINE(BM_ParseShader, BM_MemchrLineCount);

// The baseline: one pass over the same bytes finding every line break.
void BM_MemchrLineCount(benchmark::State& state)
{
    const std::string& text = ShaderText();
    for (auto _ : state)
    {
        size_t lines = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        // The length is what remains from p, so it shrinks with each hit. For the four bytes
        // "a\nb\n" the hits are at 1 and 3; p then equals end, the length is 0, memchr returns
        // null and the loop stops with two lines.
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr)
        {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemchrLineCount)->Unit(benchmark::kMillisecond);

// Gives 256 different names, "_BenchProperty0" to "_BenchProperty255". They share a long prefix,
// so an ordered comparison of two of them has to run through to the digits.
std::vector<std::string> PropertyNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 256; ++i)
        names.push_back("_BenchProperty" + std::to_string(i));
    return names;
}

void BM_FastPropertyNameInit(benchmark::State& state)
{
    const std::vector<std::string> names = PropertyNames();
    // Each name goes through Init once before timing, so the timed calls are for names already
    // seen.
    for (const std::string& name : names)
        Prismal::FastPropertyName().Init(name.c_str());
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Prismal::FastPropertyName().Init(names[i].c_str()));
        // Walks the names in turn and wraps from 255 to 0, so any number of iterations stays in
        // range.
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_FastPropertyNameInit);
NEXIL_BENCHMARK_BASELINE(BM_FastPropertyNameInit, BM_StdMapFind);

void BM_StdMapFind(benchmark::State& state)
{
    const std::vector<std::string> names = PropertyNames();
    std::map<std::string, int> map;
    // The names differ, so each emplace inserts an entry and each timed find is a hit.
    for (size_t n = 0; n < names.size(); ++n)
        map.emplace(names[n], static_cast<int>(n));
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.find(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_StdMapFind);
} // namespace

BENCHMARK_MAIN();
