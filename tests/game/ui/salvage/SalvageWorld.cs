using System.Collections.Generic;
using GameTests.UI.Equipment;
using GameTests.UI.Heroes;
using NexilEngine;

namespace GameTests.UI.Salvage
{
    // What the player may salvage, over an equipment world: heroes on the
    // bench, pieces not worn and treasures in the bag, each of a record that
    // allows both salvage modes (unless a test says otherwise), and the
    // texts the salvage windows show.
    internal sealed class SalvageWorld
    {
        public const int HeroRecord = 10022101;
        public const int ValuableHeroRecord = 10022102;
        public const int PieceRecord = 11010101;
        public const int ValuablePieceRecord = 11010102;
        public const int TreasureRecord = 11410201;

        public readonly WindowBench Bench;
        public readonly EquipWorld Equipment;
        public readonly HeroWorld Heroes;
        public readonly BagManager Bag;

        public SalvageWorld(WindowBench bench)
        {
            Bench = bench;
            Equipment = new EquipWorld(bench);
            Heroes = Equipment.Heroes;
            Bag = Equipment.Bag;
            bench.Texts(SalvageWindow.HeroesEmptyTip, SalvageWindow.EquipmentEmptyTip, SalvageWindow.TreasuresEmptyTip,
                        SalvageWindow.RebirthConfirmText, SalvageWindow.DecomposeHelpText, SalvageWindow.RebirthHelpText,
                        1000723, 1000724, 1000725, Cell862.FiveLimitText, Cell862.OneLimitText);
            HeroRecordOf(HeroRecord, 3);
            HeroRecordOf(ValuableHeroRecord, 5);
            PieceRecordOf(PieceRecord, 3);
            PieceRecordOf(ValuablePieceRecord, 5);
            TreasureRecordOf(TreasureRecord, 3);
            bench.RegisterPart(Cell862.PrefabPath);
            bench.RegisterPart(EquipSelectCell.PrefabPath);
            bench.RegisterPart(TreasureListCell.PrefabPath);
        }

        public HeroPrototype HeroRecordOf(int id, int grade)
        {
            HeroPrototype record = Heroes.Record(id, grade, 10);
            record.FlagF = true;
            record.FlagG = true;
            return record;
        }

        public EquipPrototype PieceRecordOf(int id, int grade)
        {
            EquipPrototype record = Equipment.Record(id, grade, EquipWorld.Weapon);
            record.FlagB = true;
            record.FlagC = true;
            return record;
        }

        public TalismanPrototype TreasureRecordOf(int id, int grade)
        {
            TalismanPrototype record = Bench.Record<TalismanPrototype>(id);
            record.Name = "Charm" + id;
            record.Icon = "icon_" + id;
            record.SecondIcon = "frame_" + id;
            record.Grade = grade;
            record.FlagE = true;
            record.FlagH = true;
            return record;
        }

        // Heroes first + 0 .. n - 1 on the bench, unadvanced (decompose candidates).
        public List<long> HeroesOnBench(long first, int n, int record)
        {
            List<long> ids = new List<long>();
            for (int i = 0; i < n; i++)
            {
                Heroes.Hero(first + i, record);
                ids.Add(first + i);
            }
            return ids;
        }

        public List<long> Pieces(long first, int n, int record, int level)
        {
            List<long> ids = new List<long>();
            for (int i = 0; i < n; i++)
            {
                Equipment.Piece(first + i, record, level, 0);
                ids.Add(first + i);
            }
            return ids;
        }

        public List<long> Treasures(long first, int n, int record, int level)
        {
            List<long> ids = new List<long>();
            for (int i = 0; i < n; i++)
            {
                Bag.treasures[first + i] = new TreasureItemData(first + i, level, 0, record, 0, null, null, 0);
                ids.Add(first + i);
            }
            return ids;
        }

        public List<long> Selection(EnumSalvageTab tab)
        {
            return SalvageItems.FromRegistry().Selection((int)tab);
        }

        // A goods entry of an answer, numbers as text as the server writes them.
        public static Dictionary<string, object> Goods(int id, int count)
        {
            return new Dictionary<string, object>
            {
                { GoodsBean.ConfigIdKey, id.ToString(System.Globalization.CultureInfo.InvariantCulture) },
                { GoodsBean.CountKey, count.ToString(System.Globalization.CultureInfo.InvariantCulture) },
            };
        }
    }
}
