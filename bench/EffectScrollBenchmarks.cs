using NexilEngine;

namespace GameEffects.ScrollBenchmarks
{
    // A script behaviour whose Update does nothing: the baseline's cost is
    // the call alone.
    public class EmptyEffectUpdate : MonoBehaviour
    {
        public int updates;

        public void Update()
        {
            updates++;
        }
    }

    // One game frame of 200 texture scrolls (each moving its own material
    // copy's offset) against 200 empty behaviour updates; and one frame of
    // 100 sprite animations fed by their set lists, each moved on to its next
    // frame, against 100 bare quad UV writes on the same meshes.
    public static class EffectScrollBenchmarks
    {
        public const int Scrolls = 200;
        public const int Sprites = 100;
        public const int SpriteFrames = 8;
        public const float SpriteFramesPerSecond = 20f;
        private static KxUvScroll[] s_Scrolls;
        private static EmptyEffectUpdate[] s_Empty;
        private static KxSpriteAnimation[] s_Sprites;
        private static MeshFilter[] s_Quads;
        private static KxSpriteFrame[] s_Frames;
        private static int s_LastFrame = -1;

        public static float SetUp(int unused)
        {
            Shader shader = Shader.Find("UIKit/Transparent Colored");
            if (shader == null)
                return 0f;
            Material shared = new Material(shader);
            shared.mainTexture = new Texture2D(2, 2);
            s_Scrolls = new KxUvScroll[Scrolls];
            s_Empty = new EmptyEffectUpdate[Scrolls];
            for (int i = 0; i < Scrolls; i++)
            {
                GameObject strip = new GameObject("Strip" + i);
                strip.AddComponent<MeshRenderer>().sharedMaterial = shared;
                s_Scrolls[i] = strip.AddComponent<KxUvScroll>();
                s_Scrolls[i].scrollSpeedX = 0.5f;
                s_Scrolls[i].Start();
                s_Empty[i] = new GameObject("Empty" + i).AddComponent<EmptyEffectUpdate>();
            }
            s_Frames = new KxSpriteFrame[SpriteFrames];
            for (int f = 0; f < SpriteFrames; f++)
            {
                s_Frames[f] = new KxSpriteFrame();
                s_Frames[f].width = s_Frames[f].height = 1f;
                s_Frames[f].vertexRect = new Rect(-0.5f, -0.5f, 1f, 1f);
                s_Frames[f].uvRect = new Rect(f / (float)SpriteFrames, 0f, 1f / SpriteFrames, 1f);
            }
            s_Sprites = new KxSpriteAnimation[Sprites];
            s_Quads = new MeshFilter[Sprites];
            for (int i = 0; i < Sprites; i++)
            {
                GameObject sprite = new GameObject("Sprite" + i);
                sprite.AddComponent<MeshRenderer>().sharedMaterial = shared;
                KxSpriteAnimation animation = sprite.AddComponent<KxSpriteAnimation>();
                animation.frameSource = KxSpriteAnimation.OwnFramesSource;
                KxSpriteSetList list = sprite.AddComponent<KxSpriteSetList>();
                KxSpriteSetEntry entry = list.GetEntry(list.AddEntry());
                entry.sourceName = "sheet";
                entry.frames = s_Frames;
                entry.frameCount = SpriteFrames;
                entry.framesPerSecond = SpriteFramesPerSecond;
                entry.loop = true;
                animation.Awake();
                list.SelectAndPlay(0);
                s_Sprites[i] = animation;
                s_Quads[i] = animation.CachedMeshFilter;
            }
            return 1f;
        }

        // Per item: every animation's clock moved on by one frame, then its update.
        public static float SpriteFramesStep(int count)
        {
            for (int i = 0; i < count; i++)
            {
                float at = (i % SpriteFrames + 0.5f) / SpriteFramesPerSecond;
                for (int s = 0; s < s_Sprites.Length; s++)
                {
                    s_Sprites[s].SeekTime(at);
                    s_Sprites[s].Update();
                }
                s_LastFrame = i % SpriteFrames;
            }
            return count;
        }

        // Baseline: the quad UVs of the same frames written directly.
        public static float BareQuadUVs(int count)
        {
            for (int i = 0; i < count; i++)
            {
                Rect uv = s_Frames[i % SpriteFrames].uvRect;
                for (int s = 0; s < s_Quads.Length; s++)
                    KxSpriteQuad.SetQuadUV(s_Quads[s], uv);
            }
            return count;
        }

        // Every animation still playing, on the last frame it was moved to,
        // with that frame's texture area on its quad.
        public static float CheckSprites(int unused)
        {
            Vector2 corner = new Vector2(s_Frames[s_LastFrame].uvRect.x, 0f);
            foreach (KxSpriteAnimation sprite in s_Sprites)
                if (!sprite.enabled || sprite.GetShownFrame() != s_LastFrame ||
                    sprite.CachedMeshFilter.sharedMesh.uv[2] != corner)
                    return 0f;
            return 1f;
        }

        public static float ScrollFrames(int count)
        {
            for (int i = 0; i < count; i++)
                for (int s = 0; s < s_Scrolls.Length; s++)
                    s_Scrolls[s].Update();
            return count;
        }

        public static float EmptyFrames(int count)
        {
            for (int i = 0; i < count; i++)
                for (int e = 0; e < s_Empty.Length; e++)
                    s_Empty[e].Update();
            return count;
        }

        // Every scroll still playing on its own material copy.
        public static float Check(int unused)
        {
            foreach (KxUvScroll scroll in s_Scrolls)
                if (!scroll.enabled || scroll.CreatedObjectCount != 1)
                    return 0f;
            return 1f;
        }
    }
}
