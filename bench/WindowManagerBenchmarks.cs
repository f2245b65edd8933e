using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class WindowBenchmarkResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.Benchmarks
{
    // A window whose hooks do nothing, so that only the framework is measured.
    public class BenchmarkWindow : BaseWindow
    {
        public override EnumUIType GetUIType()
        {
            return EnumUIType.Window2;
        }
    }

    // The managed halves of the window benchmarks.
    public static class WindowBenchmarks
    {
        private const EnumUIType kType = EnumUIType.Window2;

        private static GameObject s_Prefab;

        // The window prefab under its type's path, built inactive.
        public static float RegisterWindow(int unused)
        {
            s_Prefab = new GameObject("BenchmarkWindow");
            s_Prefab.SetActive(false);
            s_Prefab.AddComponent<BenchmarkWindow>();
            WindowBenchmarkResources.AddPrefab(UIManager.Instance.GetWindowPath(kType).ToLowerInvariant(), s_Prefab);
            return Resources.Load(UIManager.Instance.GetWindowPath(kType)) != null ? 1f : 0f;
        }

        // Per step: one window opened and closed through the manager.
        public static float OpenAndCloseWindows(int count)
        {
            UIManager manager = UIManager.Instance;
            float opened = 0f;
            for (int i = 0; i < count; i++)
            {
                manager.OpenWindows(kType, null);
                if (manager.loadedWindows.Count == 1)
                    opened += 1f;
                manager.CloseWindow(kType);
            }
            return opened;
        }

        // Baseline, per step: the prefab instantiated and destroyed by the engine.
        public static float InstantiateAndDestroy(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject copy = (GameObject)Object.Instantiate(s_Prefab);
                made += 1f;
                Object.Destroy(copy);
            }
            return made;
        }

        public static float LiveWindows(int unused)
        {
            return Object.FindObjectsOfType(typeof(BenchmarkWindow)).Length + UIManager.Instance.loadedWindows.Count;
        }
    }
}
