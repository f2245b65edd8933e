#pragma once

namespace Prismal
{
// The tokens of the shader language. Keywords are one token each ("On" and
// "True" share On, "Off" and "False" share Off, "Float" and "Int" share Float,
// "Pass" inside a stencil block is StencilPass); the keyword classes carry an
// int value, Number a float, Identifier, String and BracketedName a text.
enum class ShaderToken : int
{
    End = 0,
    // Single characters; Other is any character no rule expects.
    LeftBrace, RightBrace, LeftParen, RightParen, Comma, Equals, Star, Plus, Minus, Other,
    Identifier, String, BracketedName, Number,
    // Keyword classes.
    CullFace, BlendFactor, BlendOperation, CompareFunction, StencilOperation, FogMode, ColorMaterialMode,
    TexGenMode, TextureDimension, CombinerSource, VertexChannel, ColorMaskBits,
    // Structure.
    Shader, Properties, SubShader, Category, Pass, GrabPass, UsePass, Fallback, Dependency, CustomEditor, Tags, LOD,
    Name, Program, SubProgram, GpuProgramID, Range, Bind, BindChannels, On, Off,
    // Render state.
    ZWrite, ZTest, AlphaTest, Cull, Offset, Blend, BlendOp, ColorMask, AlphaToMask, Stencil, Fog, SeparateSpecular,
    Lighting, Material, Ambient, Diffuse, Specular, Emission, Shininess, ColorMaterial, Color,
    // Texture stages and sub-program parameters.
    SetTexture, Float, Vector, Matrix, Keywords, ConstBuffer, BindCB, SetBuffer, VectorInt, ScalarInt, VectorBool,
    ScalarBool, ConstantColor, Combine, One, Quad, Double, Lerp, Dot3, Dot3rgba, LightmapMode, TexGen,
    // Fog and stencil blocks.
    Mode, Density, Ref, ReadMask, WriteMask, Comp, CompFront, CompBack, StencilPass, Fail, ZFail, PassFront,
    FailFront, ZFailFront, PassBack, FailBack, ZFailBack,
};

// The scanner's lexical states.
enum class ShaderScanState : int
{
    Initial,
    Compare,
    ColorMask,
    Bind,
    TexGen,
    Fog,
    Stencil,
    Texture,
    ColorMaterial,
};
}
