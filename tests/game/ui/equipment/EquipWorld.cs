using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using GameTests.UI.Heroes;
using NexilEngine;

namespace GameTests.UI.Equipment
{
    // The player's equipment for the equipment window tests, over a hero
    // world: equipment records with their base attributes and per-level
    // gains, sets, shard records, the equipment and bag managers, and owned
    // pieces and shards.
    internal sealed class EquipWorld
    {
        public const int Weapon = 1000101;
        public const int Armour = 1000102;
        public const int Helm = 1000103;
        public const int Ring = 1000104;

        public readonly WindowBench Bench;
        public readonly HeroWorld Heroes;
        public readonly EquipManager Equip;
        public readonly BagManager Bag;

        public EquipWorld(WindowBench bench)
        {
            Bench = bench;
            Heroes = new HeroWorld(bench);
            Equip = bench.Manager<EquipManager>();
            Bag = bench.Manager<BagManager>();
            Equip.equipCapacity = 30;
            Equip.shardCapacity = 50;
        }

        // An equipment record of the grade, slot and set (0: none); its base
        // attributes and gains per level in id, value pairs.
        public EquipPrototype Record(int id, int grade, int slot, int set, float[] bases, float[] gains)
        {
            EquipPrototype record = Bench.Record<EquipPrototype>(id);
            record.Name = "Piece" + id;
            record.Icon = "icon_" + id;
            record.SecondIcon = "frame_" + id;
            record.ExtraText = "picture_" + id;
            record.LabelA = "grey_" + id;
            record.Description = "About " + id;
            record.Grade = grade;
            record.ParamC = slot;
            record.ParamD = set;
            record.DisplayNumber = id % 100;
            for (int i = 0; bases != null && i + 1 < bases.Length; i += 2)
                record.FloatAttributes[(int)bases[i]] = bases[i + 1];
            for (int i = 0; gains != null && i + 1 < gains.Length; i += 2)
                record.ValueB[(int)gains[i]] = gains[i + 1];
            return record;
        }

        public EquipPrototype Record(int id, int grade, int slot)
        {
            return Record(id, grade, slot, 0, new float[] { 100011, 50f, 100012, 8f }, new float[] { 100011, 5f, 100012, 1f });
        }

        // A piece the player owns, worn by the hero (0: none), with bonus
        // attributes in id, value pairs.
        public EquipItemData Piece(long id, int record, int level, long wearer, params float[] bonuses)
        {
            Dictionary<int, float> bonus = new Dictionary<int, float>();
            for (int i = 0; i + 1 < bonuses.Length; i += 2)
                bonus[(int)bonuses[i]] = bonuses[i + 1];
            EquipItemData piece = new EquipItemData(id, level, wearer != 0, record, bonus, null, null, wearer, 0);
            Equip.equips[id] = piece;
            if (wearer != 0)
            {
                HeroItemData hero = Heroes.Heroes.GetHero(wearer);
                if (hero != null)
                    hero.idTable[EquipRecordTraits.SlotId(piece.prototype)] = id;
            }
            return piece;
        }

        public EquipSetPrototype Set(int id, int[] members, int[] two, int[] three, int[] four)
        {
            EquipSetPrototype set = Bench.Record<EquipSetPrototype>(id);
            set.members.AddRange(members);
            Fill(set.twoPieceBonus, two);
            Fill(set.threePieceBonus, three);
            Fill(set.fourPieceBonus, four);
            return set;
        }

        private static void Fill(Dictionary<int, int> table, int[] pairs)
        {
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                table[pairs[i]] = pairs[i + 1];
        }

        // A shard record of the piece, the shards one piece takes and the
        // coins one shard sells for; and the player's stack of it.
        public EquipShardItemData Shard(int id, int piece, int needed, int coins, int count)
        {
            EquipGoodsPrototype record = Bench.Record<EquipGoodsPrototype>(id);
            record.Name = "Shard" + id;
            record.Icon = "shard_" + id;
            record.SecondIcon = "shard_frame_" + id;
            record.Grade = 3;
            record.ParamA = piece;
            record.ParamB = needed;
            record.IntAttributes[ShardSelectCell.SaleCurrency] = coins;
            EquipShardItemData shard = new EquipShardItemData(count, id);
            Equip.shards[id] = shard;
            return shard;
        }

        public void Stones(int count)
        {
            Bag.props[EquipViews.RefineStone] = new PropsItemData(count, EquipViews.RefineStone);
        }

        // The level-up table: the cost of each grade at each level, read
        // through its own parser (the table is indexed as it loads).
        public static void LevelCost(int level, int grade, int cost)
        {
            XmlDocument document = new XmlDocument();
            XmlElement element = document.CreateElement("EquipLevelUpPrototype");
            element.SetAttribute(ConfigAttributes.Id, (90000000 + level).ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.Level, level.ToString(CultureInfo.InvariantCulture));
            element.SetAttribute(ConfigAttributes.ValueA, grade.ToString(CultureInfo.InvariantCulture) + "=" +
                                                          cost.ToString(CultureInfo.InvariantCulture));
            new EquipLevelUpPrototype().Load(element);
        }

        // Opens the window of the type (close-others as the game does), then Open on it.
        public T Open<T>(EnumUIType type, object data) where T : Component
        {
            UIManager.Instance.OpenWindow(true, type, data);
            T window = UIManager.Instance.GetWindow<T>(type);
            return window;
        }
    }
}
