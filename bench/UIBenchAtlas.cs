using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The toolkit benchmarks' atlas: one white sprite "white" of 8 x 8
    // texels on a 64 x 64 texture, drawn with the toolkit's transparent
    // shader.
    public static class UIBenchAtlas
    {
        public const string White = "white";

        // Null when the toolkit's shader is not found.
        public static UIAtlas Make()
        {
            Shader shader = Shader.Find("UIKit/Transparent Colored");
            if (shader == null)
                return null;
            Material material = new Material(shader);
            material.name = "Benchmark atlas";
            material.mainTexture = new Texture2D(64, 64);
            UIAtlas atlas = new GameObject("Benchmark atlas").AddComponent<UIAtlas>();
            atlas.spriteMaterial = material;
            UIAtlasSprite white = new UIAtlasSprite();
            white.name = White;
            white.outer = new Rect(0f, 0f, 8f, 8f);
            white.inner = white.outer;
            atlas.spriteList.Add(white);
            return atlas;
        }
    }
}
