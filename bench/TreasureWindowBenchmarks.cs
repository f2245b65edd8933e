using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class TreasureWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.TreasureBenchmarks
{
    // The managed halves of the pack and treasure window benchmarks. Each
    // method does its work `count` times and returns how many came out
    // right; Check says whether what the last one left is right.
    public static class TreasureWindowBenchmarks
    {
        public const int Items = 100;
        private const int kFirstItem = 11900001;
        // Levels whose values the level search looks up: near the table's
        // start, in it and almost at its end.
        public static readonly int[] DeepLevels = { 100, 1000, 9990 };

        private static PackSlideWindow s_Pack;
        private static BagManager s_Bag;
        private static GameObject s_CellPrefab;
        private static GameObject s_BareParent;
        private static List<PropsItemData> s_Entries;
        private static readonly float[] s_DeepValues = new float[3];
        private static int s_LastDepth;
        private static int s_LastLevel;
        private static string s_Last = string.Empty;

        // A bag of a hundred items and the pack window in its sliding form
        // over it (the list-view form's prefab is left out of the table).
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            string packPath = UIWindowPaths.Get(PackWindowBase.WindowType);
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
            {
                if (entry.Path != packPath)
                    TreasureWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            }
            TreasureWindowResources.AddPrefab(packPath.ToLowerInvariant(), PackPrefabs.PackSlideWindow(build));
            s_CellPrefab = ResourceLoader.Instance.Load(BagPropsCellUI.PrefabPath) as GameObject;

            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            s_Bag = new BagManager();
            s_Bag.Start();
            s_Bag.propsCapacity = 200;
            for (int i = 0; i < Items; i++)
            {
                PropsPrototype record = new PropsPrototype();
                record.Id = kFirstItem + i;
                record.Name = "Item" + i;
                record.Grade = 1 + i % 6;
                record.PropsParam = i;
                PrototypeManager.Instance.RecordsById[record.Id] = record;
                s_Bag.props[record.Id] = new PropsItemData(1 + i, record.Id);
            }
            s_Entries = s_Bag.GetSortedProps();
            UIManager.Instance.OpenWindow(false, PackWindowBase.WindowType, new object[0]);
            s_Pack = UIManager.Instance.GetWindow<PackSlideWindow>(PackWindowBase.WindowType);
            s_BareParent = new GameObject("BareRows");
            for (int i = 0; i < DeepLevels.Length; i++)
                s_DeepValues[i] = TreasureStrengthenWindow.GetRequiredValue(DeepLevels[i], 1);
            return s_Pack != null && s_CellPrefab != null ? 1f : 0f;
        }

        // The first frame of a fill of the items tab: the rows of the last
        // fill cleared, four rows sliding in and the first of the others.
        public static float StartFill(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Pack.FillProps();
                if (s_Pack.filling && s_Pack.propsCells.Count == 5)
                    done += 1f;
            }
            s_Last = "fill";
            return done;
        }

        // 1 while the fill's block is open.
        public static float Filling(int unused)
        {
            return s_Pack.filling ? 1f : 0f;
        }

        // Baseline, per step: the hundred rows made and filled in one go.
        public static float BareRows(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                Transform parent = s_BareParent.transform;
                for (int n = parent.childCount - 1; n >= 0; n--)
                    NexilEngine.Object.DestroyImmediate(parent.GetChild(n).gameObject);
                for (int n = 0; n < Items; n++)
                {
                    GameObject row = UITools.AddChild(s_BareParent, s_CellPrefab);
                    row.GetComponent<BagPropsCellUI>().SetData(s_Entries[n]);
                    row.transform.localPosition = new Vector3(0f, -105f * n, 0f);
                }
                if (parent.childCount == Items)
                    done += 1f;
            }
            s_Last = "bare";
            return done;
        }

        // Per step: the level a value reaches, found by the window's search
        // from level 1, for values at levels 100, 1,000 and 9,990 of the table.
        public static float Level100(int count) { return LevelSearch(count, 0); }
        public static float Level1000(int count) { return LevelSearch(count, 1); }
        public static float Level9990(int count) { return LevelSearch(count, 2); }

        // Baselines, per step: the same levels by halving the range of levels
        // in place, with the same required values.
        public static float Bisection100(int count) { return LevelBisection(count, 0); }
        public static float Bisection1000(int count) { return LevelBisection(count, 1); }
        public static float Bisection9990(int count) { return LevelBisection(count, 2); }

        private static float LevelSearch(int count, int depth)
        {
            float done = 0f;
            float value = s_DeepValues[depth];
            for (int i = 0; i < count; i++)
            {
                s_LastLevel = TreasureStrengthenWindow.GetLevelForValue(1, value, 1);
                if (s_LastLevel == DeepLevels[depth])
                    done += 1f;
            }
            s_Last = "level";
            s_LastDepth = depth;
            return done;
        }

        private static float LevelBisection(int count, int depth)
        {
            float done = 0f;
            float value = s_DeepValues[depth];
            for (int i = 0; i < count; i++)
            {
                int low = 1;
                int high = 9999;
                while (high - low > 1)
                {
                    int middle = (low + high) / 2;
                    if (value < TreasureStrengthenWindow.GetRequiredValue(middle, 1))
                        high = middle;
                    else
                        low = middle;
                }
                s_LastLevel = low;
                if (s_LastLevel == DeepLevels[depth])
                    done += 1f;
            }
            s_Last = "level";
            s_LastDepth = depth;
            return done;
        }

        public static float Check(int unused)
        {
            switch (s_Last)
            {
                case "fill": return !s_Pack.filling && s_Pack.propsCells.Count == Items ? 1f : 0f;
                case "bare": return s_BareParent.transform.childCount == Items ? 1f : 0f;
                case "level": return s_LastLevel == DeepLevels[s_LastDepth] ? 1f : 0f;
                default: return 1f;
            }
        }
    }
}
