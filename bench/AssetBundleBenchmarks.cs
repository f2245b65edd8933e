using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The managed half of the asset-bundle benchmarks: name lookups through
    // AssetBundle.Contains, on a bundle the native side made.
    public static class AssetBundleBenchmarks
    {
        private static AssetBundle s_Bundle;
        // Two hits in different letter cases and a miss, as scripts ask.
        private static readonly string[] s_Names = { "assets/items/item17.txt", "Assets/Items/Item150.TXT", "assets/none" };

        public static float SetBundle(AssetBundle bundle)
        {
            s_Bundle = bundle;
            return 0f;
        }

        // Per step: one AssetBundle.Contains (an internal call).
        public static float BundleContains(int count)
        {
            int found = 0;
            for (int i = 0; i < count; i++)
            {
                if (s_Bundle.Contains(s_Names[i % s_Names.Length]))
                    found++;
            }
            return found;
        }
    }
}
