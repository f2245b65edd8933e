using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class BattleWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.BattleBenchmarks
{
    // The managed halves of the battle window benchmarks. Each method does
    // its work `count` times and returns how many came out right.
    public static class BattleWindowBenchmarks
    {
        public const int Units = 12;

        private static BattleScene s_Scene;
        private static BattleWindow s_Window;
        private static GameObject s_BarPrefab;
        private static FightSprite[] s_Units;
        private static BattleRecordManager s_Record;
        private static string s_RoundNotice = "0:1";

        // The battle window open over a battle scene that announces its
        // events to it, twelve units without bars, the battle record.
        public static float SetUp(int unused)
        {
            s_Record = new BattleRecordManager();
            s_Record.Start();
            PrefabBuilder build = new PrefabBuilder();
            GameObject window = WindowPrefabCatalog.BuildWindow(build, BattleWindow.WindowType);
            s_BarPrefab = WindowPrefabCatalog.BuildPart(build, SpriteHeadBar.PrefabPath);
            BattleWindowResources.AddPrefab(UIManager.Instance.GetWindowPath(BattleWindow.WindowType).ToLowerInvariant(),
                                            window);
            BattleWindowResources.AddPrefab(SpriteHeadBar.PrefabPath.ToLowerInvariant(), s_BarPrefab);
            BattleWindowResources.AddPrefab(StageBanner.PrefabPath.ToLowerInvariant(),
                                            WindowPrefabCatalog.BuildPart(build, StageBanner.PrefabPath));
            UIManager.Instance.OpenWindows(BattleWindow.WindowType, new object[0]);
            s_Window = UIManager.Instance.GetWindow<BattleWindow>(BattleWindow.WindowType);
            if (s_Window == null)
                return 0f;
            s_Scene = new BattleScene();
            s_Window.scene = s_Scene;
            s_Scene.SceneNotify += s_Window.OnSceneNotify;
            s_Units = new FightSprite[Units];
            for (int i = 0; i < Units; i++)
                s_Units[i] = new FightSprite();
            // The round texts of the limit are made once, before the timing.
            RoundUpdates(100);
            return 1f;
        }

        // Per step: twelve units announced to the window, each getting its
        // head bar under the window's root; the bars go again.
        public static float AddUnitBars(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                FightSprite unit = s_Units[i % Units];
                unit.headBar = null;
                s_Scene.Notify(EnumSceneNotifyType.UnitFlag, unit);
                if (unit.headBar != null)
                {
                    made += 1f;
                    NexilEngine.Object.Destroy(unit.headBar.gameObject);
                }
            }
            return made;
        }

        // Baseline, per step: the bar's prefab instantiated and destroyed.
        public static float InstantiateBars(int count)
        {
            float made = 0f;
            for (int i = 0; i < count; i++)
            {
                GameObject copy = (GameObject)NexilEngine.Object.Instantiate(s_BarPrefab);
                if (copy != null)
                    made += 1f;
                NexilEngine.Object.Destroy(copy);
            }
            return made;
        }

        // Per step: one round advanced through the scene's notification, the
        // round label rewritten when its round changes; counts only when no
        // step allocated.
        public static float RoundUpdates(int count)
        {
            long before = System.GC.GetAllocatedBytesForCurrentThread();
            for (int i = 0; i < count; i++)
            {
                s_Record.RecordIndex = i % 40;
                s_Scene.Notify(EnumSceneNotifyType.RoundBegins, s_RoundNotice);
            }
            long allocated = System.GC.GetAllocatedBytesForCurrentThread() - before;
            return allocated == 0 && s_Window.roundLabel.text != null ? count : 0f;
        }

        // Baseline, per step: the same label written with a text at hand.
        public static float DirectLabelWrites(int count)
        {
            string[] texts = { "1/30", "2/30" };
            for (int i = 0; i < count; i++)
                WindowText.SetText(s_Window.roundLabel, texts[i & 1]);
            return count;
        }

        public static float LiveBars(int unused)
        {
            int live = 0;
            foreach (FightSprite unit in s_Units)
                if (unit.headBar != null)
                    live++;
            return live;
        }
    }
}
