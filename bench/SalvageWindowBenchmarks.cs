using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class SalvageWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.SalvageBenchmarks
{
    // The managed halves of the salvage pick benchmarks: the pick window's
    // hero list view reloaded over 500 candidates (the rows in sight made
    // once, then reused), against the form that makes its rows itself, whose
    // first frame makes four rows and starts the routine for the rest.
    public static class SalvageWindowBenchmarks
    {
        public const int Candidates = 500;
        private const int HeroRecord = 10060001;
        private static SalvagePickTableWindow s_Table;
        private static SalvagePickWindow s_Making;

        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                SalvageWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            HeroPrototype record = new HeroPrototype();
            record.Id = HeroRecord;
            record.Name = "Squire";
            record.Grade = 2;
            record.FlagF = true;
            PrototypeManager.Instance.RecordsById[HeroRecord] = record;
            new FeatureManager518().Start();
            new EquipManager().Start();
            new BagManager().Start();
            HeroManager heroes = new HeroManager();
            heroes.Start();
            heroes.capacity = Candidates;
            for (int i = 0; i < Candidates; i++)
                heroes.PutHero(30001 + i, new HeroItemData(30001 + i, 1, 0, 0, HeroRecord, null));
            object[] args = { EnumSalvageMode.Decompose, EnumSalvageTab.Hero };
            UIManager.Instance.OpenWindow(false, SalvagePickWindowBase.WindowType, args);
            s_Table = UIManager.Instance.GetWindow<SalvagePickTableWindow>(SalvagePickWindowBase.WindowType);
            GameObject making = Object.Instantiate(SalvagePrefabs.SalvagePickWindow(build)) as GameObject;
            s_Making = making != null ? making.GetComponent<SalvagePickWindow>() : null;
            if (s_Making != null)
            {
                s_Making.Show();
                s_Making.SetShown(args);
            }
            return s_Table != null && s_Making != null ? 1f : 0f;
        }

        // The hero tab's list view loaded again: the selection copied, the
        // candidates fetched and the rows in sight filled from the reused cells.
        public static float ReloadTable(int count)
        {
            for (int i = 0; i < count; i++)
                s_Table.Reload(EnumSalvageTab.Hero);
            return Check(0) * count;
        }

        // Baseline: the making form's first frame of the same tab.
        public static float FillFirstRows(int count)
        {
            for (int i = 0; i < count; i++)
                s_Making.SwitchTab(EnumSalvageTab.Hero);
            return s_Making.heroPanel.GetComponentsInChildren<Cell862>(true).Length == SalvagePickWindow.FirstRows ? count : 0f;
        }

        public static float Check(int unused)
        {
            return s_Table.heroItems != null && s_Table.heroItems.Count == Candidates &&
                   s_Table.heroTable.GetComponentsInChildren<Cell862>(true).Length > 0 ? 1f : 0f;
        }
    }
}
