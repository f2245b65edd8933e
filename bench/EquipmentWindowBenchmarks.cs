using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The benchmark program's resource table (its internal call exists only there).
internal static class EquipmentWindowResources
{
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void AddPrefab(string path, GameObject prefab);
}

namespace GameWindow.EquipmentBenchmarks
{
    // A list row that only keeps what it shows.
    public class TrivialRow : ListItemBase
    {
        public object shown;

        public override void SetData(object data)
        {
            base.SetData(data);
            shown = data;
        }
    }

    // The managed halves of the equipment window benchmarks. Each method
    // does its work `count` times and returns how many came out right;
    // Check says whether what the last one left is right.
    public static class EquipmentWindowBenchmarks
    {
        public const int Pieces = 300;
        private const int kHero = 7;
        private const int kHeroRecord = 10093501;
        private const int kFirstRecord = 10093601;
        private const int kSet = 10093701;
        private const int kSlot = 1000101;

        private static EquipDetailWindow s_Detail;
        // Two pieces of the set, filled in turn, so that every fill changes
        // the texts the one before left.
        private static readonly EquipItemData[] s_Shown = new EquipItemData[2];
        private static readonly string[][] s_Texts = new string[2][];
        private static readonly string[][] s_Sprites = new string[2][];
        private static UITextWidget[] s_Labels;
        private static UISpriteWidget[] s_SpriteWidgets;
        private static EquipBagWindow s_Bag;
        private static TableView s_Trivial;
        private static ValueEventArgs s_Down;
        private static ValueEventArgs s_Up;
        private static string s_Last = string.Empty;

        // A set of four, worn whole by one hero, the detail window over one of
        // them; 300 pieces in the bag's list; a trivial list view as long.
        public static float SetUp(int unused)
        {
            PrefabBuilder build = new PrefabBuilder();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                EquipmentWindowResources.AddPrefab(entry.Path.ToLowerInvariant(), entry.Build(build));
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 50);
            HeroManager heroes = new HeroManager();
            heroes.Start();
            EquipManager equipment = new EquipManager();
            equipment.Start();
            HeroPrototype heroRecord = new HeroPrototype();
            heroRecord.Id = kHeroRecord;
            heroRecord.Name = "Bench hero";
            PrototypeManager.Instance.RecordsById[kHeroRecord] = heroRecord;
            HeroItemData hero = new HeroItemData(kHero, 10, 0, 0, kHeroRecord, null);
            heroes.PutHero(kHero, hero);

            EquipSetPrototype set = new EquipSetPrototype();
            set.Id = kSet;
            set.twoPieceBonus[100011] = 5;
            set.threePieceBonus[100012] = 7;
            set.threePieceBonus[100013] = 3;
            set.fourPieceBonus[100015] = 9;
            PrototypeManager.Instance.RecordsById[kSet] = set;
            for (int i = 0; i < 4; i++)
            {
                EquipPrototype record = Record(kFirstRecord + i, 1000101 + i, kSet);
                set.members.Add(record.Id);
                EquipItemData piece = new EquipItemData(i + 1, 20 + i, true, record.Id,
                                                        new Dictionary<int, float> { { 100015, 3.5f } }, null, null, kHero, 0);
                equipment.equips[piece.id] = piece;
                hero.idTable[1000101 + i] = piece.id;
            }
            s_Shown[0] = equipment.GetEquip(1);
            s_Shown[1] = equipment.GetEquip(2);
            EquipPrototype loose = Record(kFirstRecord + 10, kSlot, 0);
            for (int i = 0; i < Pieces; i++)
                equipment.equips[1000 + i] = new EquipItemData(1000 + i, 1 + i % 60, false, loose.Id, null, null, null, 0, 0);

            UIManager.Instance.OpenWindow(false, EquipDetailWindow.WindowType, new object[0]);
            s_Detail = UIManager.Instance.GetWindow<EquipDetailWindow>(EquipDetailWindow.WindowType);
            for (int n = 0; n < 2; n++)
            {
                s_Detail.Open(s_Shown[n], 9);
                CollectWrites(n);
            }

            UIManager.Instance.OpenWindow(false, EquipBagWindow.WindowType, new object[0]);
            s_Bag = UIManager.Instance.GetWindow<EquipBagWindow>(EquipBagWindow.WindowType);
            s_Bag.SwitchTab((int)EnumEquipListMode.Pieces);
            float pitch = s_Bag.equipTable.cellHeight;
            s_Down = new ValueEventArgs(new Vector3(0f, pitch, 0f));
            s_Up = new ValueEventArgs(new Vector3(0f, -pitch, 0f));
            s_Bag.equipTable.dragPanel.MoveBy(new Vector3(0f, 1.5f * pitch, 0f));

            TrivialRow prefab = build.Cell<TrivialRow>("TrivialRow");
            object[] boxed = new object[Pieces];
            for (int i = 0; i < Pieces; i++)
                boxed[i] = i;
            s_Trivial = new GameObject("TrivialList").AddComponent<TableView>();
            s_Trivial.cellWidth = s_Bag.equipTable.cellWidth;
            s_Trivial.cellHeight = pitch;
            s_Trivial.numberOfCells = view => Pieces;
            s_Trivial.cellForIndex = delegate(TableView view, int index)
            {
                TrivialRow cell = view.TakeRecycledCell() as TrivialRow;
                if (cell == null)
                    cell = (TrivialRow)view.CreateCell(prefab);
                cell.SetData(boxed[index]);
                return cell;
            };
            s_Trivial.Reposition();
            // About as many rows in sight as the bag's list shows (a move
            // parks one row and fills one in both).
            s_Trivial.clipPanel.clipRange = s_Bag.equipTable.clipPanel.clipRange;
            s_Trivial.Reposition();
            s_Trivial.dragPanel.MoveBy(new Vector3(0f, 1.5f * pitch, 0f));
            bool ready = s_Detail != null && s_Detail.wornCount == 4 && s_Bag != null &&
                         s_Bag.equipList.Count == Pieces + 4 && s_Bag.equipTable.layout.VisibleCells.Count > 0 &&
                         s_Trivial.layout.VisibleCells.Count > 0;
            return ready ? 1f : 0f;
        }

        private static EquipPrototype Record(int id, int slot, int setId)
        {
            EquipPrototype record = new EquipPrototype();
            record.Id = id;
            record.Name = "Piece" + id;
            record.Icon = "icon_" + id;
            record.SecondIcon = "frame_" + id;
            record.LabelA = "grey_" + id;
            record.Description = "A piece of the benchmark";
            record.Grade = 5;
            record.ParamC = slot;
            record.ParamD = setId;
            record.FloatAttributes[100011] = 120f;
            record.FloatAttributes[100012] = 30f;
            record.ValueB[100011] = 6f;
            record.ValueB[100012] = 1.5f;
            PrototypeManager.Instance.RecordsById[id] = record;
            return record;
        }

        // The texts and sprite names the detail window's fill of one piece
        // left on its widgets, for the baseline to write again directly.
        private static void CollectWrites(int piece)
        {
            List<UITextWidget> labels = new List<UITextWidget>();
            List<string> texts = new List<string>();
            foreach (UITextWidget label in s_Detail.GetComponentsInChildren<UITextWidget>(false))
            {
                labels.Add(label);
                texts.Add(label.text);
            }
            List<UISpriteWidget> sprites = new List<UISpriteWidget>();
            List<string> names = new List<string>();
            foreach (UISpriteWidget sprite in new[] { s_Detail.frameSprite, s_Detail.iconSprite })
            {
                sprites.Add(sprite);
                names.Add(sprite.spriteName);
            }
            for (int i = 0; i < s_Detail.suitIcons.Length; i++)
            {
                sprites.Add(s_Detail.suitIcons[i]);
                names.Add(s_Detail.suitIcons[i].spriteName);
                sprites.Add(s_Detail.suitFrames[i]);
                names.Add(s_Detail.suitFrames[i].spriteName);
            }
            s_Labels = labels.ToArray();
            s_Texts[piece] = texts.ToArray();
            s_SpriteWidgets = sprites.ToArray();
            s_Sprites[piece] = names.ToArray();
        }

        // Per step: the detail window filled for a piece of a whole set, the
        // two pieces in turn.
        public static float OpenDetail(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                s_Detail.Open(s_Shown[i & 1], 9);
                if (s_Detail.wornCount == 4)
                    done += 1f;
            }
            s_Last = "detail";
            return done;
        }

        // Baseline, per step: the same texts and sprite names written to the
        // same widgets directly, the two pieces' in turn.
        public static float PlainWrites(int count)
        {
            float done = 0f;
            for (int i = 0; i < count; i++)
            {
                string[] texts = s_Texts[i & 1];
                string[] sprites = s_Sprites[i & 1];
                for (int n = 0; n < s_Labels.Length; n++)
                    s_Labels[n].text = texts[n];
                for (int n = 0; n < s_SpriteWidgets.Length; n++)
                    AtlasHelper.SetSprite(s_SpriteWidgets[n], sprites[n]);
                done += 1f;
            }
            s_Last = "plain";
            return done;
        }

        // Per step: the bag's list one row down, then one row up, as the
        // drag panel reports it; each move parks one row and fills one.
        public static float ScrollBag(int count)
        {
            s_Last = "bag";
            return Scroll(s_Bag.equipTable, count);
        }

        // Baseline: the same moves over a list view of rows that fill nothing.
        public static float ScrollTrivial(int count)
        {
            s_Last = "trivial";
            return Scroll(s_Trivial, count);
        }

        private static float Scroll(TableView view, int count)
        {
            UIWidgetPanel clip = view.clipPanel;
            int visible = view.layout.VisibleCells.Count;
            float moved = 0f;
            for (int i = 0; i < count; i++)
            {
                bool down = (i & 1) == 0;
                Vector4 range = clip.clipRange;
                range.y += down ? -view.cellHeight : view.cellHeight;
                clip.clipRange = range;
                view.OnPanelMoved(view.dragPanel, down ? s_Down : s_Up);
                if (view.layout.VisibleCells.Count == visible)
                    moved += 1f;
            }
            return moved;
        }

        public static float Check(int unused)
        {
            switch (s_Last)
            {
                case "detail": return s_Detail.suit4Title.color.Equals(EquipDetailWindow.ActiveTitle) ? 1f : 0f;
                case "plain": return s_Labels[0].text == s_Texts[1][0] ? 1f : 0f;
                case "bag": return s_Bag.equipTable.layout.VisibleCells[0] is EquipBagCell ? 1f : 0f;
                case "trivial": return s_Trivial.layout.VisibleCells[0] is TrivialRow ? 1f : 0f;
                default: return 1f;
            }
        }
    }
}
