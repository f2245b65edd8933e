using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class WelfareWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.WelfareBenchmarks
{
    // The managed halves of the welfare benchmarks: the level reward window
    // open over 40 rewards of 3 goods, its list built again per step,
    // against the same rows and slots added bare in the same places.
    public static class WelfareWindowBenchmarks
    {
        public const int Rewards = 40;
        public const int GoodsPerReward = 3;
        private const int FirstGoods = 11400001;

        private static LevelRewardWindow s_Window;
        private static GameObject s_SlotPrefab;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                WelfareWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            for (int g = 0; g < GoodsPerReward; g++)
                PrototypeManager.Instance.RecordsById[FirstGoods + g] =
                    new PropsPrototype { Id = FirstGoods + g, Name = "Goods " + g, Icon = "icon", SecondIcon = "frame", Grade = 2 };
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            for (int i = 1; i <= Rewards; i++)
            {
                LevelRewardPrototype record = new LevelRewardPrototype { Id = 10690000 + i, Level = i, Grade = i };
                record.Rewards = new Dictionary<int, int>();
                for (int g = 0; g < GoodsPerReward; g++)
                    record.Rewards[FirstGoods + g] = i + g;
                table[record.Id] = record;
                PrototypeManager.Instance.RecordsById[record.Id] = record;
            }
            PrototypeManager.Instance.RecordsByTable[LevelRewardWindow.WelfareTable] = table;
            FeatureManager464 welfare = new FeatureManager464();
            welfare.Start();
            welfare.claimedB = new WelfareClaimedData(new List<int> { 1, 2, 3 });
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, "20");
            UIManager.Instance.OpenWindow(false, LevelRewardWindow.WindowType, null);
            s_Window = UIManager.Instance.GetWindow<LevelRewardWindow>(LevelRewardWindow.WindowType);
            s_SlotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
            return s_Window != null && s_Window.rowPrefab != null && s_SlotPrefab != null && s_Window.rows.Count == Rewards
                       ? 1f
                       : 0f;
        }

        // Per step: the window's own build (it clears the old rows first).
        public static float BuildList(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Window.Build();
                if (s_Window.listParent.transform.childCount == Rewards)
                    built += 1f;
            }
            return built;
        }

        // Baseline, per step: the old rows gone, 40 bare rows in the list's
        // places and three bare slots in each, unfilled.
        public static float AddBareRows(int count)
        {
            float added = 0f;
            for (int i = 0; i < count; i++)
            {
                foreach (LevelRewardRow old in s_Window.listParent.GetComponentsInChildren<LevelRewardRow>(true))
                    Object.DestroyImmediate(old.gameObject);
                for (int n = 0; n < Rewards; n++)
                {
                    GameObject row = UITools.AddChild(s_Window.listParent, s_Window.rowPrefab);
                    row.transform.localPosition = new Vector3(0f, -LevelRewardWindow.Pitch * n, 0f);
                    GameObject goods = row.GetComponent<LevelRewardRow>().goodsParent;
                    for (int g = 0; g < GoodsPerReward; g++)
                        UITools.AddChild(goods, s_SlotPrefab).transform.localPosition =
                            new Vector3(WelfareRewardRow.SlotStep * g, WelfareRewardRow.SlotY, 0f);
                }
                if (s_Window.listParent.transform.childCount == Rewards)
                    added += 1f;
            }
            return added;
        }

        // The list holds its 40 rows of three slots each.
        public static float Check(int unused)
        {
            if (s_Window.listParent.transform.childCount != Rewards)
                return 0f;
            return s_Window.listParent.GetComponentsInChildren<ItemSlotView>(true).Length == Rewards * GoodsPerReward ? 1f : 0f;
        }
    }
}
