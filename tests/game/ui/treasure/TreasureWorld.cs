using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;

namespace GameTests.UI.Treasure
{
    // The player's bag for the treasure and pack window tests, over a hero
    // world: treasure records with their base attributes, growth and values,
    // props records, the bag manager with its treasures, items and
    // capacities, and the effects the windows play.
    internal sealed class TreasureWorld
    {
        public const int FirstSlot = 1000105;
        public const int SecondSlot = 1000106;

        public readonly WindowBench Bench;
        public readonly HeroWorld Heroes;
        public readonly BagManager Bag;

        public TreasureWorld(WindowBench bench)
        {
            Bench = bench;
            Heroes = new HeroWorld(bench);
            Bag = bench.Manager<BagManager>();
            Bag.propsCapacity = 30;
            Bag.treasureCapacity = 30;
        }

        // A treasure record of the grade and slot kind, with its base
        // attributes and growth per level in id, value pairs; it can be
        // strengthened, refined and fed to others.
        public TalismanPrototype Record(int id, int grade, int slot, float[] bases, float[] growth)
        {
            TalismanPrototype record = Bench.Record<TalismanPrototype>(id);
            record.Name = "Charm" + id;
            record.Icon = "icon_" + id;
            record.SecondIcon = "frame_" + id;
            record.ExtraText = "corner_" + id;
            record.Description = "About " + id;
            record.Grade = grade;
            record.ParamC = slot;
            record.TalismanParam = id % 100;
            record.FlagC = true;
            record.FlagL = true;
            record.FlagG = true;
            record.FlagI = true;
            record.MaxRefineStars = 5;
            for (int i = 0; bases != null && i + 1 < bases.Length; i += 2)
                record.FloatAttributes[(int)bases[i]] = bases[i + 1];
            for (int i = 0; growth != null && i + 1 < growth.Length; i += 2)
                record.ValueB[(int)growth[i]] = growth[i + 1];
            return record;
        }

        public TalismanPrototype Record(int id, int grade)
        {
            return Record(id, grade, FirstSlot, new float[] { 100011, 120f }, new float[] { 100011, 3f });
        }

        // A treasure of the bag: its level, fed value and refine stars, worn
        // by the hero (0: none).
        public TreasureItemData Treasure(long id, int record, int level, int progress, long wearer, int stars)
        {
            TreasureItemData treasure = new TreasureItemData(id, level, wearer, record, progress, null, null, stars);
            Bag.treasures[id] = treasure;
            return treasure;
        }

        public TreasureItemData Treasure(long id, int record)
        {
            return Treasure(id, record, 1, 0, 0, 0);
        }

        public PropsPrototype PropsRecord(int id, int kind)
        {
            PropsPrototype record = Bench.Record<PropsPrototype>(id);
            record.Name = "Item" + id;
            record.Icon = "item_" + id;
            record.SecondIcon = "item_frame_" + id;
            record.Description = "Use " + id;
            record.Grade = 2;
            record.PropsParam = kind;
            return record;
        }

        public PropsItemData Props(int id, int count)
        {
            PropsItemData entry = new PropsItemData(count, id);
            Bag.props[id] = entry;
            return entry;
        }

        public void Effect(int id)
        {
            Heroes.Effect(id);
        }

        public static List<string> Texts(IEnumerable<UITextWidget> labels)
        {
            return HeroWorld.Texts(labels);
        }

        public static bool Shown(Component part)
        {
            return part.gameObject.activeSelf;
        }

        // Opens the type as the game does (closing the others), then hands
        // back its window.
        public T Open<T>(EnumUIType type, object data) where T : Component
        {
            UIManager.Instance.OpenWindow(true, type, data);
            return UIManager.Instance.GetWindow<T>(type);
        }
    }
}
