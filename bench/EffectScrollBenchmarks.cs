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
    // copy's offset) against 200 empty behaviour updates; one frame of 100
    // sprite animations fed by their set lists, each moved on to its next
    // frame, against 100 bare quad UV writes on the same meshes; and one
    // frame of 100 billboards turning to the main camera, and of 100
    // rotators, against the same turns made directly.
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
        public const int Billboards = 100;
        private static Transform s_Eye;
        private static KxBillboard[] s_Billboards;
        private static KxRotator[] s_Rotators;
        private static Transform[] s_Turned;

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
            return SetUpBillboards() ? 1f : 0f;
        }

        private static bool SetUpBillboards()
        {
            GameObject eye = new GameObject("Eye");
            eye.tag = "MainCamera";
            eye.AddComponent<Camera>();
            eye.transform.position = new Vector3(0f, 5f, -10f);
            eye.transform.rotation = Quaternion.Euler(25f, 10f, 0f);
            s_Eye = eye.transform;
            s_Billboards = new KxBillboard[Billboards];
            s_Rotators = new KxRotator[Billboards];
            s_Turned = new Transform[Billboards];
            for (int i = 0; i < Billboards; i++)
            {
                GameObject card = new GameObject("Card" + i);
                card.transform.position = new Vector3(i % 10, 0f, i / 10);
                s_Billboards[i] = card.AddComponent<KxBillboard>();
                s_Billboards[i].rotation = BillboardRotation.Spin;
                s_Rotators[i] = new GameObject("Wheel" + i).AddComponent<KxRotator>();
                s_Turned[i] = new GameObject("Turned" + i).transform;
            }
            return Camera.main != null;
        }

        // Per item: every billboard faces the camera once, spinning about its axis.
        public static float BillboardFrames(int count)
        {
            for (int i = 0; i < count; i++)
                for (int b = 0; b < s_Billboards.Length; b++)
                    s_Billboards[b].Face();
            return count;
        }

        // Baseline: the same facing made directly, the camera found once a frame.
        public static float BareLookAts(int count)
        {
            for (int i = 0; i < count; i++)
            {
                Quaternion view = Camera.main.transform.rotation;
                Vector3 back = view * Vector3.back;
                Vector3 up = view * Vector3.up;
                for (int b = 0; b < s_Turned.Length; b++)
                {
                    Transform t = s_Turned[b];
                    t.LookAt(t.position + back, up);
                }
            }
            return count;
        }

        // Every billboard's face turned towards the camera.
        public static float CheckBillboards(int unused)
        {
            foreach (KxBillboard card in s_Billboards)
                if (Vector3.Dot(card.transform.forward, s_Eye.forward) > -0.99f)
                    return 0f;
            return 1f;
        }

        public static float RotatorFrames(int count)
        {
            for (int i = 0; i < count; i++)
                for (int r = 0; r < s_Rotators.Length; r++)
                    s_Rotators[r].Update();
            return count;
        }

        // Baseline: the rotators' turn by the frame's time, made directly.
        public static float BareRotations(int count)
        {
            for (int i = 0; i < count; i++)
            {
                float turn = Time.deltaTime * 360f;
                for (int r = 0; r < s_Turned.Length; r++)
                    s_Turned[r].Rotate(0f, turn, 0f, Space.Self);
            }
            return count;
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
