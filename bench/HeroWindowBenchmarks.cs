using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Xml;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class HeroWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.HeroBenchmarks
{
    // The managed halves of the hero window benchmarks. Each method does its
    // work `count` times and returns how many came out right; Check says
    // whether what the last one left is right.
    public static class HeroWindowBenchmarks
    {
        public const int Heroes = 300;
        public const int Unlocks = 12;
        // What the unit detail's sections make for the record below: a
        // placeholder for the bonds, two labels per unlock, the description.
        public const int DetailLabels = 2 + 2 * Unlocks;
        private const int kHeroRecord = 10030001;
        private const int kDetailRecord = 10030002;
        private const int kFirstUnlock = 10030101;
        private const string kModelPath = "Models/BenchHero";

        private static HeroManager s_Heroes;
        private static HeroListWindow s_List;
        private static HeroListWindowPooled s_Pooled;
        private static MethodInfo s_AddRemaining;
        private static GameObject s_CellPrefab;
        private static GameObject s_LabelPrefab;
        private static GameObject s_PlainParent;
        private static readonly List<GameObject> s_Plain = new List<GameObject>();
        private static Window860 s_Detail;
        private static HeroItemData s_DetailHero;
        private static GameObject s_PlainLabels;
        private static string s_Last = string.Empty;

        // 300 heroes of one record, both hero list forms over them, the unit
        // detail window over a hero whose record lists twelve unlocks.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                HeroWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            HeroWindowResources.AddPrefab(kModelPath.ToLowerInvariant(), build.Root("BenchHero"));
            s_CellPrefab = ResourceLoader.Instance.Load(HeroListWindow.HeroCellPath) as GameObject;
            s_LabelPrefab = ResourceLoader.Instance.Load(GameUtil.LabelPrefabPath) as GameObject;

            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            new FeatureManager518().Start();
            new HeroShardManager().Start();
            new FeatureManager513().Start();
            s_Heroes = new HeroManager();
            s_Heroes.Start();
            HeroRecord(kHeroRecord, string.Empty);
            List<string> unlocks = new List<string>();
            for (int i = 0; i < Unlocks; i++)
            {
                BasePrototype unlock = new UnlockEntryPrototype();
                unlock.Id = kFirstUnlock + i;
                unlock.Name = "Unlock" + i;
                unlock.Description = "What unlock " + i + " does";
                PrototypeManager.Instance.RecordsById[unlock.Id] = unlock;
                unlocks.Add(unlock.Id.ToString(CultureInfo.InvariantCulture) + "=" + (i % 3).ToString(CultureInfo.InvariantCulture));
            }
            HeroRecord(kDetailRecord, string.Join(",", unlocks.ToArray()));
            for (int i = 1; i <= Heroes; i++)
                s_Heroes.PutHero(i, new HeroItemData(i, 1 + i % 90, 0, 0, kHeroRecord, null));

            UIManager.Instance.OpenWindow(false, HeroListWindowBase.WindowType, null);
            s_List = UIManager.Instance.GetWindow<HeroListWindow>(HeroListWindowBase.WindowType);
            s_Pooled = ((GameObject)NexilEngine.Object.Instantiate(HeroPrefabs.HeroListWindowPooled(build)))
                           .GetComponent<HeroListWindowPooled>();
            s_AddRemaining = typeof(HeroListWindowPooled).GetMethod("AddRemainingRows",
                                                                     BindingFlags.NonPublic | BindingFlags.Instance);
            UIManager.Instance.OpenWindow(false, Window860.WindowType, null);
            s_Detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            s_DetailHero = new HeroItemData(5000, 10, 1, 0, kDetailRecord, null);
            s_PlainParent = new GameObject("PlainRows");
            s_PlainLabels = new GameObject("PlainLabels");
            bool ready = s_List != null && s_Pooled != null && s_AddRemaining != null && s_Detail != null &&
                         s_CellPrefab != null && s_LabelPrefab != null && s_DetailHero.unlockEntries.Count == Unlocks;
            return ready ? 1f : 0f;
        }

        private static void HeroRecord(int id, string unlocks)
        {
            XmlDocument document = new XmlDocument();
            XmlElement element = document.CreateElement("HeroPrototype");
            element.SetAttribute(ConfigAttributes.Id, id.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Name, "Hero" + id.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Grade, "4");
            element.SetAttribute(ConfigAttributes.Growth, "30");
            element.SetAttribute(ConfigAttributes.ModelNames, kModelPath);
            element.SetAttribute(ConfigAttributes.Description, "A hero of the benchmark");
            if (unlocks.Length > 0)
                element.SetAttribute(ConfigAttributes.MapJ, unlocks);
            HeroPrototype record = new HeroPrototype();
            record.Load(element);
            PrototypeManager.Instance.RecordsById[id] = record;
        }

        // Per step: the list view form's hero list rebuilt over 300 heroes
        // (the heroes listed, the rows in sight filled from reused cells).
        public static float ListViewRebuild(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_List.RebuildHeroList();
                if (s_List.heroes.Count == Heroes && s_List.heroTable.layout.VisibleCells.Count > 0)
                    done += 1f;
            }
            s_Last = "list";
            return done;
        }

        // Per step: the pooled form's hero list rebuilt over 300 heroes, with
        // the rows it spreads over frames added at once: every row a pooled
        // copy, filled and placed.
        public static float PooledRebuild(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Pooled.RebuildHeroList();
                IEnumerator rest = (IEnumerator)s_AddRemaining.Invoke(s_Pooled, new object[]
                {
                    s_Pooled.heroListRoot, HeroListWindowPooled.HeroPoolName, HeroListWindow.HeroCellPath,
                    s_Heroes.LoadHeroes(), HeroListWindowPooled.SlidingRows, HeroListWindowPooled.HeroRowX
                });
                while (rest.MoveNext())
                {
                }
                if (PooledRows() == Heroes)
                    done += 1f;
            }
            s_Last = "pooled";
            return done;
        }

        // Baseline, per step: the previous 300 copies destroyed and 300 bare
        // copies of the same row added and placed under one parent.
        public static float BareRows(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                foreach (GameObject old in s_Plain)
                    NexilEngine.Object.DestroyImmediate(old);
                s_Plain.Clear();
                for (int n = 0; n < Heroes; n++)
                {
                    GameObject copy = UITools.AddChild(s_PlainParent, s_CellPrefab);
                    copy.transform.localPosition = new Vector3(0f, -100f * n, 0f);
                    s_Plain.Add(copy);
                }
                if (s_Plain.Count == Heroes)
                    done += 1f;
            }
            s_Last = "bare";
            return done;
        }

        // Per step: the unit detail's sections drawn again (the labels of the
        // previous drawing destroyed first).
        public static float DrawDetails(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                DestroyLabels(s_Detail.linkedPanel);
                DestroyLabels(s_Detail.unlockPanel);
                DestroyLabels(s_Detail.descriptionPanel);
                s_Detail.DrawDetails(s_DetailHero);
                if (DetailLabelCount() == DetailLabels)
                    done += 1f;
            }
            s_Last = "details";
            return done;
        }

        // Baseline, per step: as many label copies destroyed and made again,
        // placed, scaled and given their texts directly.
        public static float PlainLabels(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                DestroyLabels(s_PlainLabels.transform);
                for (int n = 0; n < DetailLabels; n++)
                {
                    GameObject copy = UITools.AddChild(s_PlainLabels, s_LabelPrefab);
                    copy.transform.localPosition = new Vector3(-120f, 10f - 25f * n, 0f);
                    copy.transform.localScale = new Vector3(10f, 10f, 1f);
                    copy.GetComponent<UITextWidget>().text = "What unlock " + n + " does";
                }
                if (s_PlainLabels.transform.childCount == DetailLabels)
                    done += 1f;
            }
            s_Last = "labels";
            return done;
        }

        // The list's own content object is no row.
        private static int PooledRows()
        {
            return s_Pooled.heroListRoot.GetComponentsInChildren<HeroListCell>(false).Length;
        }

        private static int DetailLabelCount()
        {
            return s_Detail.linkedPanel.GetComponentsInChildren<UITextWidget>(true).Length +
                   s_Detail.unlockPanel.GetComponentsInChildren<UITextWidget>(true).Length +
                   s_Detail.descriptionPanel.GetComponentsInChildren<UITextWidget>(true).Length;
        }

        private static void DestroyLabels(Component panel)
        {
            foreach (UITextWidget label in panel.GetComponentsInChildren<UITextWidget>(true))
                NexilEngine.Object.DestroyImmediate(label.gameObject);
        }

        public static float Check(int unused)
        {
            switch (s_Last)
            {
                case "list": return s_List.heroTable.layout.VisibleCells.Count <= 8 ? 1f : 0f;
                case "pooled": return PooledRows() == Heroes ? 1f : 0f;
                case "bare": return s_PlainParent.transform.childCount == Heroes ? 1f : 0f;
                case "details": return DetailLabelCount() == DetailLabels ? 1f : 0f;
                case "labels": return s_PlainLabels.transform.childCount == DetailLabels ? 1f : 0f;
                default: return 1f;
            }
        }
    }
}
