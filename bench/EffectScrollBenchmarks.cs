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
    // copy's offset) against 200 empty behaviour updates.
    public static class EffectScrollBenchmarks
    {
        public const int Scrolls = 200;
        private static KxUvScroll[] s_Scrolls;
        private static EmptyEffectUpdate[] s_Empty;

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
