using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class StageListResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.StageBenchmarks
{
    // A list row of the benchmark: it keeps the row it shows.
    public class BenchRow : ListItemBase
    {
        public object shown;

        public override void SetData(object data)
        {
            base.SetData(data);
            shown = data;
        }
    }

    // The managed halves of the stage list benchmarks. Each method does its
    // work `count` times and returns how many came out right; Check says
    // whether what the last one left is right.
    public static class StageListBenchmarks
    {
        public const int Rows = 10000;
        public const float Pitch = 100f;
        public const int Acts = 50;
        private const int kVisible = 9;

        private static TableView s_View;
        private static BenchRow s_Prefab;
        private static object[] s_Boxed;
        private static ValueEventArgs s_Down;
        private static ValueEventArgs s_Up;
        private static Transform[] s_Ring;
        private static BenchRow[] s_RingRows;
        private static int s_RingFirst;
        private static float s_RingScrolled;
        private static PveStageWindow s_Window;
        private static GameObject s_CellPrefab;
        private static GameObject s_PlainParent;
        private static string s_Last = string.Empty;
        private static int s_ListChildren;

        // The list view at 150 (its first row half hidden), the plain ring at
        // the same place, the stage window over 50 open acts.
        public static float SetUp(int unused)
        {
            s_Boxed = new object[Rows];
            for (int i = 0; i < Rows; i++)
                s_Boxed[i] = i;
            GameObject holder = new GameObject("Prefabs");
            holder.SetActive(false);
            GameObject row = new GameObject("Row");
            row.transform.parent = holder.transform;
            s_Prefab = row.AddComponent<BenchRow>();

            s_View = new GameObject("List").AddComponent<TableView>();
            s_View.cellWidth = 640f;
            s_View.cellHeight = Pitch;
            s_View.numberOfCells = view => Rows;
            s_View.cellForIndex = delegate(TableView view, int index)
            {
                BenchRow cell = view.TakeRecycledCell() as BenchRow;
                if (cell == null)
                    cell = (BenchRow)view.CreateCell(s_Prefab);
                cell.SetData(s_Boxed[index]);
                return cell;
            };
            s_View.Reposition();
            s_View.dragPanel.MoveBy(new Vector3(0f, 150f, 0f));
            s_Down = new ValueEventArgs(new Vector3(0f, Pitch, 0f));
            s_Up = new ValueEventArgs(new Vector3(0f, -Pitch, 0f));

            GameObject ring = new GameObject("Ring");
            s_Ring = new Transform[kVisible];
            s_RingRows = new BenchRow[kVisible];
            for (int i = 0; i < kVisible; i++)
            {
                GameObject cell = (GameObject)NexilEngine.Object.Instantiate(row);
                cell.transform.parent = ring.transform;
                s_Ring[i] = cell.transform;
                s_RingRows[i] = cell.GetComponent<BenchRow>();
            }
            s_RingScrolled = 150f;
            RelayoutRing();

            PrefabBuilder build = new PrefabBuilder();
            s_CellPrefab = WindowPrefabCatalog.BuildPart(build, PveStageWindow.CellPrefabPath);
            StageListResources.AddPrefab(PveStageWindow.CellPrefabPath.ToLowerInvariant(), s_CellPrefab);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 30);
            FeatureManager468 campaign = new FeatureManager468();
            campaign.Start();
            for (int id = 1; id <= Acts; id++)
            {
                DungeonPrototype act = new DungeonPrototype();
                act.Id = id;
                act.Name = "Act" + id;
                act.OptionA = 1;
                act.OptionC = 9;
                PrototypeManager.Instance.RecordsById[id] = act;
                campaign.SetAct(id, new PVEBigItemData(id, id % 10, null));
            }
            GameObject window = (GameObject)NexilEngine.Object.Instantiate(WindowPrefabCatalog.BuildWindow(build, PveStageWindow.WindowType));
            s_Window = window.GetComponent<PveStageWindow>();
            s_PlainParent = new GameObject("PlainRows");
            // The list's own children (its content object) besides the rows.
            s_ListChildren = s_Window.listRoot.transform.childCount;
            bool ready = s_View.layout.VisibleCells.Count == kVisible && s_Window.cellPrefab != null &&
                         ManagerRegistry.Instance.GetManager<FeatureManager468>() == campaign;
            return ready ? 1f : 0f;
        }

        // Per step: the content one row down, then one row up, as the drag
        // panel reports it; each move parks one cell and places one.
        public static float MoveListView(int count)
        {
            s_Last = "view";
            UIWidgetPanel clip = s_View.clipPanel;
            float moved = 0f;
            for (int i = 0; i < count; i++)
            {
                bool down = (i & 1) == 0;
                Vector4 range = clip.clipRange;
                range.y += down ? -Pitch : Pitch;
                clip.clipRange = range;
                s_View.OnPanelMoved(s_View.dragPanel, down ? s_Down : s_Up);
                if (s_View.layout.VisibleCells.Count == kVisible)
                    moved += 1f;
            }
            return moved;
        }

        // Baseline, per step: the same moves by hand: the row that left at
        // one end refilled for the row that came in at the other, and placed.
        public static float MovePlainRing(int count)
        {
            s_Last = "ring";
            UIWidgetPanel clip = s_View.clipPanel;
            float moved = 0f;
            for (int i = 0; i < count; i++)
            {
                bool down = (i & 1) == 0;
                // The clip area moves as it does for the list view.
                Vector4 range = clip.clipRange;
                range.y += down ? -Pitch : Pitch;
                clip.clipRange = range;
                s_RingScrolled += down ? Pitch : -Pitch;
                int first = (int)(s_RingScrolled / Pitch);
                int slot;
                int row;
                if (down)
                {
                    slot = s_RingFirst;
                    row = first + kVisible - 1;
                    s_RingFirst = (s_RingFirst + 1) % kVisible;
                }
                else
                {
                    s_RingFirst = (s_RingFirst + kVisible - 1) % kVisible;
                    slot = s_RingFirst;
                    row = first;
                }
                s_RingRows[slot].SetData(s_Boxed[row]);
                s_RingRows[slot].Index = row;
                s_Ring[slot].localPosition = new Vector3(0f, -row * Pitch, 0f);
                moved += 1f;
            }
            return moved;
        }

        // Per step: the list rebuilt at its scroll position (as after a change of its rows).
        public static float RepositionListView(int count)
        {
            s_Last = "view";
            float rebuilt = 0f;
            for (int i = 0; i < count; i++)
            {
                s_View.Reposition();
                if (s_View.layout.VisibleCells.Count == kVisible)
                    rebuilt += 1f;
            }
            return rebuilt;
        }

        // Baseline, per step: the 9 rows refilled and placed by hand.
        public static float RelayoutPlainRing(int count)
        {
            s_Last = "ring";
            float rebuilt = 0f;
            for (int i = 0; i < count; i++)
            {
                RelayoutRing();
                rebuilt += 1f;
            }
            return rebuilt;
        }

        // As the list view's rebuild after a change of its rows: the scroll
        // kept within the rows (as many as the view has), then the rows in
        // sight refilled and placed.
        private static void RelayoutRing()
        {
            float most = System.Math.Max(0f, Rows * Pitch - s_View.clipPanel.clipRange.w);
            if (s_RingScrolled > most)
                s_RingScrolled = most;
            int first = (int)(s_RingScrolled / Pitch);
            s_RingFirst = 0;
            for (int k = 0; k < kVisible; k++)
            {
                s_RingRows[k].SetData(s_Boxed[first + k]);
                s_RingRows[k].Index = first + k;
                s_Ring[k].localPosition = new Vector3(0f, -(first + k) * Pitch, 0f);
            }
        }

        // Per step: the stage selection's act list rebuilt (its old rows
        // destroyed, 50 rows made from the prefab and filled).
        public static float FillActList(int count)
        {
            s_Last = "acts";
            float filled = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Window.FillActList();
                if (s_Window.listRoot.transform.childCount == Acts + s_ListChildren)
                    filled += 1f;
            }
            return filled;
        }

        // Baseline, per step: the old rows destroyed and 50 bare copies added.
        public static float AddChildRows(int count)
        {
            s_Last = "plain";
            float filled = 0f;
            Transform parent = s_PlainParent.transform;
            for (int i = 0; i < count; i++)
            {
                for (int k = parent.childCount - 1; k >= 0; k--)
                    NexilEngine.Object.DestroyImmediate(parent.GetChild(k).gameObject);
                for (int k = 0; k < Acts; k++)
                    UITools.AddChild(s_PlainParent, s_CellPrefab).transform.localPosition = new Vector3(0f, -70f * k, 0f);
                if (parent.childCount == Acts)
                    filled += 1f;
            }
            return filled;
        }

        public static float Check(int unused)
        {
            switch (s_Last)
            {
                case "view":
                {
                    List<IListItem> cells = s_View.layout.VisibleCells;
                    for (int i = 0; i < cells.Count; i++)
                    {
                        if (cells[i].Index != s_View.firstIndex + i || cells[i].LocalPosition.y != -cells[i].Index * Pitch ||
                            (int)((BenchRow)cells[i]).shown != cells[i].Index)
                            return 0f;
                    }
                    return cells.Count == kVisible ? 1f : 0f;
                }
                case "ring":
                    for (int k = 0; k < kVisible; k++)
                    {
                        if (s_Ring[k].localPosition.y != -s_RingRows[k].Index * Pitch || (int)s_RingRows[k].shown != s_RingRows[k].Index)
                            return 0f;
                    }
                    return 1f;
                case "acts":
                    return s_Window.listRoot.GetComponentsInChildren<PveStageCell>(true).Length == Acts ? 1f : 0f;
                case "plain":
                    return s_PlainParent.transform.childCount == Acts ? 1f : 0f;
                default:
                    return 0f;
            }
        }
    }
}
