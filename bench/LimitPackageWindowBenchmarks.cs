using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class LimitPackageWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.LimitPackageBenchmarks
{
    // The managed halves of the VIP package benchmark: the window open on a
    // package of six tiers of five goods each, and two ways of listing them.
    public static class LimitPackageWindowBenchmarks
    {
        public const int Tiers = 6;
        public const int GoodsPerTier = 5;
        public const int PackageId = 101;
        public const int FirstGoods = 10010001;

        private static LimitVipPackageWindow s_Window;
        private static LimitDungeonVipPackagePrototype s_Package;
        private static GameObject s_GoodsPrefab;
        private static string s_Last = string.Empty;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                LimitPackageWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            s_Package = new LimitDungeonVipPackagePrototype { Id = 11120001, PackageParamA = PackageId, PackageParamB = 1 };
            s_Package.Rewards = new Dictionary<int, Dictionary<int, int>>();
            s_Package.MapB = new Dictionary<int, Dictionary<int, int>>();
            s_Package.PackageMapC = new Dictionary<int, Dictionary<int, int>>();
            for (int t = 0; t < Tiers; t++)
            {
                Dictionary<int, int> goods = new Dictionary<int, int>();
                for (int g = 0; g < GoodsPerTier; g++)
                    goods.Add(FirstGoods + g, t + g + 1);
                s_Package.Rewards.Add(t, goods);
                s_Package.MapB.Add(t, new Dictionary<int, int> { { PlayerAttributeStore.Premium, 10 * (t + 1) } });
                s_Package.PackageMapC.Add(t, new Dictionary<int, int> { { PlayerAttributeStore.Premium, 20 * (t + 1) } });
            }
            PrototypeManager.Instance.RecordsById[s_Package.Id] = s_Package;
            PrototypeManager.Instance.RecordsByTable[LimitLevelsVipRewardManager.PackageTable] =
                new Dictionary<int, BasePrototype> { { s_Package.Id, s_Package } };
            for (int g = 0; g < GoodsPerTier; g++)
            {
                BasePrototype goods = new BasePrototype { Id = FirstGoods + g, Name = "Goods " + g, Icon = "icon_" + g,
                                                          SecondIcon = "frame", Grade = 1 + g };
                PrototypeManager.Instance.RecordsById[goods.Id] = goods;
            }
            LimitLevelsVipRewardManager manager = new LimitLevelsVipRewardManager();
            manager.Start();
            manager.offers[PackageId] = new LimitLevelsVipRewardData(PackageId, new List<int> { 0 });
            UIManager.Instance.OpenWindow(false, LimitVipPackageWindow.WindowType, new object[] { PackageId });
            s_Window = UIManager.Instance.GetWindow<LimitVipPackageWindow>(LimitVipPackageWindow.WindowType);
            s_GoodsPrefab = ResourceLoader.Instance.Load(LimitVipTierCell.GoodsPath) as GameObject;
            return s_Window != null && s_Window.cellPrefab != null && s_GoodsPrefab != null ? 1f : 0f;
        }

        private static void Clear()
        {
            Transform list = s_Window.listPanel.transform;
            for (int i = list.childCount - 1; i >= 0; i--)
                Object.DestroyImmediate(list.GetChild(i).gameObject);
        }

        // Per step: the list emptied, then the tiers listed as the window
        // lists them (six rows, each with its prices, bought state and five
        // goods items).
        public static float Draw(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                s_Window.BuildList();
                if (s_Window.listPanel.transform.childCount == Tiers)
                    done += 1f;
            }
            s_Last = "draw";
            return done;
        }

        // Baseline, per step: the list emptied, then the same rows and goods
        // items copied and their labels and sprites written directly.
        public static float BareRows(int count)
        {
            GameObject list = s_Window.listPanel.gameObject;
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                Clear();
                float y = 0f;
                foreach (KeyValuePair<int, Dictionary<int, int>> tier in s_Package.Rewards)
                {
                    GameObject copy = UITools.AddChild(list, s_Window.cellPrefab);
                    copy.transform.localPosition = new Vector3(0f, y, 0f);
                    y -= LimitVipPackageWindow.CellPitch;
                    LimitVipTierCell row = copy.GetComponent<LimitVipTierCell>();
                    row.priceLabel.text = s_Package.MapB[tier.Key][PlayerAttributeStore.Premium].ToString();
                    row.listPriceLabel.text = s_Package.PackageMapC[tier.Key][PlayerAttributeStore.Premium].ToString();
                    row.vipSprite.spriteName = LimitVipTierCell.VipSpritePrefix + tier.Key;
                    float x = LimitVipTierCell.GoodsStartX;
                    foreach (KeyValuePair<int, int> goods in tier.Value)
                    {
                        BasePrototype record = PrototypeManager.Instance.RecordsById[goods.Key];
                        GameObject item = UITools.AddChild(row.goodsPanel, s_GoodsPrefab);
                        item.transform.localPosition = new Vector3(x, LimitVipTierCell.GoodsY, 0f);
                        x += LimitVipTierCell.GoodsStep;
                        LimitVipGoodsItem view = item.GetComponent<LimitVipGoodsItem>();
                        view.iconSprite.spriteName = record.Icon;
                        view.frameSprite.spriteName = record.SecondIcon;
                        view.nameLabel.text = record.Name;
                        view.countLabel.text = goods.Value.ToString();
                    }
                }
                if (list.transform.childCount == Tiers)
                    done += 1f;
            }
            s_Last = "bare";
            return done;
        }

        public static float Check(int unused)
        {
            if (s_Last != "draw")
                return 1f;
            LimitVipTierCell last = s_Window.listPanel.transform.GetChild(Tiers - 1).GetComponent<LimitVipTierCell>();
            return last.Tier.vipLevel == Tiers - 1 && last.goodsPanel.transform.childCount == GoodsPerTier &&
                   last.priceLabel.text == (10 * Tiers).ToString() ? 1f : 0f;
        }
    }
}
