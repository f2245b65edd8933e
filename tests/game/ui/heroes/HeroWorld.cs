using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using NexilEngine;

namespace GameTests.UI.Heroes
{
    // The player's heroes for the hero window tests, over a window bench: hero
    // records read through their own parser (so that a record's kind key
    // finds it), a model prefab under every record's model path, the hero
    // manager, the lineup manager with its roster and the shard manager, the
    // grade names and the player's level and name.
    internal sealed class HeroWorld
    {
        public const string ModelPath = "Models/Hero";
        public const int PlayerLevel = 50;
        public const string PlayerName = "Ada";

        public readonly WindowBench Bench;
        public readonly HeroManager Heroes;
        public readonly FeatureManager518 Lineup;
        // Kind keys are process-wide: every record takes a fresh one.
        private static int s_NextKindKey = 700000;

        public HeroWorld(WindowBench bench)
        {
            Bench = bench;
            Bench.Grades();
            Bench.Attribute(PlayerAttributeStore.Level, PlayerLevel);
            Bench.Attribute(PlayerAttributeStore.PlayerName, PlayerName);
            Bench.Register(ModelPath, Bench.Build.Root("HeroModel"));
            Lineup = Bench.Manager<FeatureManager518>();
            Heroes = Bench.Manager<HeroManager>();
            Bench.Manager<HeroShardManager>();
            Heroes.capacity = 100;
        }

        public static int NewKindKey()
        {
            return s_NextKindKey++;
        }

        // A hero record of the grade and rank (growth), read from attributes
        // as its table would hold them; more attributes in name, value pairs.
        public HeroPrototype Record(int id, int grade, int rank, params string[] pairs)
        {
            XmlDocument document = new XmlDocument();
            XmlElement element = document.CreateElement("HeroPrototype");
            Set(element, ConfigAttributes.Id, id);
            Set(element, ConfigAttributes.Name, "Hero" + id);
            Set(element, ConfigAttributes.Icon, "icon_" + id);
            Set(element, ConfigAttributes.SecondIcon, "frame_" + id);
            Set(element, ConfigAttributes.Grade, grade);
            Set(element, ConfigAttributes.Growth, rank);
            Set(element, ConfigAttributes.ModelNames, ModelPath);
            Set(element, ConfigAttributes.AltKey, NewKindKey());
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                element.SetAttribute(pairs[i], pairs[i + 1]);
            HeroPrototype record = new HeroPrototype();
            record.Load(element);
            PrototypeManager.Instance.RecordsById[id] = record;
            return record;
        }

        // One of the player's heroes, in the hero manager's table.
        public HeroItemData Hero(long id, int recordId, int level, int advance)
        {
            HeroItemData hero = new HeroItemData(id, level, advance, 0, recordId, null);
            hero.BuildNextForm();
            Heroes.PutHero(id, hero);
            return hero;
        }

        public HeroItemData Hero(long id, int recordId)
        {
            return Hero(id, recordId, 1, 0);
        }

        // The lineup's roster, as a lineup answer sets it.
        public void Roster(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
                list.Add(id);
            Lineup.ParseRoster(new Dictionary<string, object> { { FeatureManager517.RosterKey, list } });
        }

        public HeroShardItemData Shard(int shardId, int heroRecordId, int count, int needed)
        {
            HeroGoodsPrototype shardRecord = Bench.Record<HeroGoodsPrototype>(shardId);
            shardRecord.Name = "Shard" + shardId;
            shardRecord.SecondIcon = "shard_frame_" + shardId;
            shardRecord.ParamA = heroRecordId;
            shardRecord.ParamB = needed;
            HeroShardItemData shard = new HeroShardItemData(count, shardId);
            Heroes.shards[shardId] = shard;
            return shard;
        }

        // The answer entry of a hero, as the server sends it.
        public static Dictionary<string, object> Entry(long id, int recordId, int level, int advance)
        {
            return new Dictionary<string, object>
            {
                { PlayerDataKeys.UnitId, id }, { PlayerDataKeys.UnitLevel, level },
                { PlayerDataKeys.UnitAdvance, advance }, { PlayerDataKeys.UnitExp, 0 },
                { PlayerDataKeys.UnitPrototypeId, recordId },
                { PlayerDataKeys.UnitIdTable, new Dictionary<string, object>() },
            };
        }

        // The texts of the ids read "T<id>"; those with a placeholder "T<id>:{0}".
        public void FormattedTexts(params int[] ids)
        {
            foreach (int id in ids)
                Bench.Text(id, "T" + id.ToString(CultureInfo.InvariantCulture) + ":{0}");
        }

        // An effect record whose prefab exists, so that playing it makes a handle.
        public void Effect(int id)
        {
            PlacementPrototype record = Bench.Record<PlacementPrototype>(id);
            record.ObjectName = "Effects/E" + id;
            record.PlacementFactor = 100f;
            Bench.Register(record.ObjectName, Bench.Build.Root("E" + id));
        }

        public static List<string> Texts(IEnumerable<UITextWidget> labels)
        {
            List<string> texts = new List<string>();
            foreach (UITextWidget label in labels)
                texts.Add(label.text);
            return texts;
        }

        private static void Set(XmlElement element, string name, object value)
        {
            element.SetAttribute(name, System.Convert.ToString(value, CultureInfo.InvariantCulture));
        }
    }
}
