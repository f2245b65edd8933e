using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class SelectWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.SelectBenchmarks
{
    // The managed halves of the batch selection benchmarks. Each method does
    // its work `count` times and returns how many came out right; Check
    // says whether what the last one left is right.
    public static class SelectWindowBenchmarks
    {
        // The bag's items: the list view lists them all; the placed form's
        // fills list the first 100, all 1,000 or, by hand, 10,000 (a fill adds its rows over
        // frames, so how the fill's time grows with the rows shows whether
        // the frames' cost as the rows pile up adds up).
        public const int Items = 1000;
        public const int FewItems = 100;
        // Made only when a fill of that many is asked for (by hand).
        public const int ManyItems = 10000;
        private const int kFirstItem = 11950001;
        private const int kKind = (int)EnumBatchSelectType.Props;

        private static BatchSelectTableWindow s_Table;
        private static BatchSelectWindow s_Placed;
        private static BagManager s_Bag;
        private static Dictionary<int, PropsItemData> s_AllProps;
        private static Dictionary<int, PropsItemData> s_FewProps;
        private static Dictionary<int, PropsItemData> s_ManyProps;
        private static int s_PlacedRows;

        // A bag of a thousand items that may be sold, the list-view form
        // open over it (the catalog's) and the placed form made beside it.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                SelectWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));

            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            s_Bag = new BagManager();
            s_Bag.Start();
            s_Bag.propsCapacity = 2 * Items;
            for (int i = 0; i < Items; i++)
                AddItem(s_Bag.props, i);
            s_AllProps = s_Bag.props;
            s_FewProps = new Dictionary<int, PropsItemData>();
            for (int i = 0; i < FewItems; i++)
                s_FewProps[kFirstItem + i] = s_AllProps[kFirstItem + i];
            UIManager.Instance.OpenWindow(false, BatchSelectWindowBase.WindowType, new object[] { EnumBatchSelectType.Props });
            s_Table = UIManager.Instance.GetWindow<BatchSelectTableWindow>(BatchSelectWindowBase.WindowType);
            GameObject placed = (GameObject)NexilEngine.Object.Instantiate(SelectPrefabs.BatchSelectWindow(build));
            s_Placed = placed.GetComponent<BatchSelectWindow>();
            if (s_Placed != null)
                s_Placed.mode = kKind;
            return s_Table != null && s_Placed != null ? 1f : 0f;
        }

        private static void AddItem(Dictionary<int, PropsItemData> props, int i)
        {
            PropsPrototype record = new PropsPrototype();
            record.Id = kFirstItem + i;
            record.Name = "Item" + i;
            record.Grade = 1 + i % 6;
            record.FlagA = true;
            record.IntAttributes[BatchSelectWindowBase.SaleCurrency] = 5 + i % 7;
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            props[record.Id] = new PropsItemData(1 + i % 9, record.Id);
        }

        // Per step: the list view's rows listed again, every item reachable.
        public static float ListViewReload(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Table.ReloadRows(null);
                if (s_Table.candidates.Count == Items && s_Table.tableView.layout.VisibleCells.Count > 0)
                    done += 1f;
            }
            return done;
        }

        // The placed form's first frame of a fill: the last fill's rows
        // destroyed, four rows sliding in, the block opened.
        public static float StartPlacedFill100(int unused) { return StartPlacedFill(FewItems); }
        public static float StartPlacedFill1000(int unused) { return StartPlacedFill(Items); }
        public static float StartPlacedFill10000(int unused) { return StartPlacedFill(ManyItems); }

        private static float StartPlacedFill(int rows)
        {
            if (rows == ManyItems && s_ManyProps == null)
            {
                s_ManyProps = new Dictionary<int, PropsItemData>(s_AllProps);
                for (int i = Items; i < ManyItems; i++)
                    AddItem(s_ManyProps, i);
            }
            s_Bag.props = rows == ManyItems ? s_ManyProps : rows == Items ? s_AllProps : s_FewProps;
            s_PlacedRows = rows;
            s_Placed.RefreshKind(kKind, null);
            s_Bag.props = s_AllProps;
            return s_Placed.filling ? 1f : 0f;
        }

        // 1 while the placed form's block is open.
        public static float PlacedFilling(int unused)
        {
            return s_Placed.filling ? 1f : 0f;
        }

        public static float CheckPlaced(int unused)
        {
            int rows = s_Placed.listPanel.GetComponentsInChildren<PropsSaleCell>(true).Length;
            return !s_Placed.filling && rows == s_PlacedRows ? 1f : 0f;
        }

        public static float Check(int unused)
        {
            return s_Table.candidates != null && s_Table.candidates.Count == Items ? 1f : 0f;
        }
    }
}
