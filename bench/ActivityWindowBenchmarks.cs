using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class ActivityWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.ActivityBenchmarks
{
    // The managed halves of the activity benchmarks: the official events'
    // tab bar open over 12 events and the event shop over 50 entries, both
    // rebuilt per step (the shop's rows and the bar's tabs), against as
    // many bare copies of the row and the tab added in the same places.
    public static class ActivityWindowBenchmarks
    {
        public const int Entries = 50;
        public const int Tabs = 12;
        private const int FirstGoods = 11500001;
        private const int FirstEvent = 109501;

        public const int Tiers = 20;
        private const int FirstTier = 11070001;

        private static EventShopWindow s_Shop;
        private static OfficialEventsWindow s_Bar;
        private static EventRewardClaimWindow s_Claims;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                ActivityWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            List<EventIntEntry> entries = new List<EventIntEntry>();
            List<int> taken = new List<int>();
            for (int i = 0; i < Entries; i++)
            {
                int id = FirstGoods + i;
                PrototypeManager.Instance.RecordsById[id] =
                    new PropsPrototype { Id = id, Name = "Goods " + i, Icon = "icon", SecondIcon = "frame", Grade = 2 };
                entries.Add(new EventIntEntry(id, i + 1, FirstGoods, 10 * (i + 1)));
                if (i % 5 == 0)
                    taken.Add(id);
            }
            FeatureManager446 events = new FeatureManager446();
            events.Start();
            events.entryList2 = new EventEntryList2(entries, taken, 0, 3600);
            for (int i = 0; i < Tabs; i++)
            {
                int id = FirstEvent + i;
                PrototypeManager.Instance.RecordsById[id] =
                    new OfficialEventTabPrototype { Id = id, Name = "Event " + i, Icon = "icon", Tag = i };
                events.openEventTypes.Add(id);
            }
            Dictionary<int, BasePrototype> tiers = new Dictionary<int, BasePrototype>();
            PrototypeManager.Instance.RecordsByTable[OfficialEventTierPrototype.Table] = tiers;
            for (int i = 0; i < Tiers; i++)
            {
                OfficialEventTierPrototype tier = new OfficialEventTierPrototype
                {
                    Id = FirstTier + i, Name = "Tier " + i, ThresholdText = (10 * i).ToString(), KeyText = i.ToString(),
                    ExtraText = i.ToString(),
                };
                tiers[tier.Id] = tier;
                PrototypeManager.Instance.RecordsById[tier.Id] = tier;
            }
            OfficialEventsManager official = new OfficialEventsManager();
            official.Start();
            official.SetCurrentEvent(EventRewardClaimWindow.FirstEvent);
            official.idList = new EventIdList { value = 95 };
            official.idList.ids.AddRange(new[] { 0, 1, 2, 3 });
            UIManager.Instance.OpenWindow(false, EventRewardClaimWindow.FirstType, null);
            s_Claims = UIManager.Instance.GetWindow<EventRewardClaimWindow>(EventRewardClaimWindow.FirstType);
            UIManager.Instance.OpenWindow(false, OfficialEventsWindow.WindowType, new object[] { FirstEvent + 6 });
            UIManager.Instance.OpenWindow(false, EventShopWindow.WindowType, null);
            s_Bar = UIManager.Instance.GetWindow<OfficialEventsWindow>(OfficialEventsWindow.WindowType);
            s_Shop = UIManager.Instance.GetWindow<EventShopWindow>(EventShopWindow.WindowType);
            if (s_Bar == null || s_Shop == null || s_Shop.rowPrefab == null || s_Bar.tabPrefab == null ||
                s_Claims == null || s_Claims.panelPrefab == null)
                return 0f;
            Rebuild(1);
            BuildClaims(1);
            return Check(0) * CheckClaims(0);
        }

        // Per step: the bar's tabs and the shop's rows built again (each
        // clears its old ones first).
        public static float Rebuild(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Bar.BuildTabs();
                s_Bar.ScrollToSelected();
                s_Shop.RebuildList();
                built += Check(0);
            }
            return built;
        }

        // Baseline, per step: the old tabs and rows gone, as many bare copies
        // of the tab and the row in the same places, unfilled.
        public static float AddBare(int count)
        {
            float added = 0f;
            GameObject tabs = s_Bar.tabPanel.gameObject;
            GameObject rows = s_Shop.listPanel.gameObject;
            for (int i = 0; i < count; i++)
            {
                WindowList.DestroyCells<OfficialEventTab>(tabs);
                WindowList.DestroyCells<EventShopCell>(rows);
                for (int t = 0; t < Tabs; t++)
                    UITools.AddChild(tabs, s_Bar.tabPrefab).transform.localPosition =
                        new Vector3(OfficialEventsWindow.FirstTabX + OfficialEventsWindow.TabStep * t, 0f, 0f);
                for (int r = 0; r < Entries; r++)
                    UITools.AddChild(rows, s_Shop.rowPrefab).transform.localPosition =
                        new Vector3(0f, -EventShopWindow.RowPitch * r, 0f);
                added += Check(0);
            }
            return added;
        }

        // Per step: the claim page's tiers built again and laid out (the old
        // panels go first), as its list does over two frames.
        public static float BuildClaims(int count)
        {
            float built = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Claims.FillPanels();
                s_Claims.PlaceList();
                built += CheckClaims(0);
            }
            return built;
        }

        // Baseline, per step: the old panels gone, as many bare copies of the
        // panel under the list, unfilled.
        public static float AddBareClaims(int count)
        {
            float added = 0f;
            GameObject list = s_Claims.listContainer;
            for (int i = 0; i < count; i++)
            {
                WindowList.DestroyCells<EventClaimPanel>(list);
                for (int t = 0; t < Tiers; t++)
                {
                    GameObject made = (GameObject)Object.Instantiate(s_Claims.panelPrefab);
                    made.transform.parent = list.transform;
                    made.transform.localPosition = new Vector3(0f, -EventRewardClaimWindow.PanelPitch * t, 0f);
                }
                added += CheckClaims(0);
            }
            return added;
        }

        public static float CheckClaims(int unused)
        {
            return s_Claims.listContainer.GetComponentsInChildren<EventClaimPanel>(true).Length == Tiers ? 1f : 0f;
        }

        // The bar holds its 12 tabs and the shop its 50 rows.
        public static float Check(int unused)
        {
            return s_Bar.tabPanel.GetComponentsInChildren<OfficialEventTab>(true).Length == Tabs &&
                           s_Shop.listPanel.GetComponentsInChildren<EventShopCell>(true).Length == Entries
                       ? 1f
                       : 0f;
        }
    }
}
