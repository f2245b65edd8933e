using System.Collections.Generic;
using GameTests.UI.Heroes;
using GameTests.UI.Treasure;
using NexilEngine;

namespace GameTests.UI.Carousel
{
    // The squad's and the lineup view's world for the carousel tests: heroes
    // with models, their lineup (formation and roster), equipment and
    // treasures, the viewed lineup of another player, and the prefabs of
    // both windows' parts and cells.
    internal sealed class CarouselWorld
    {
        public const int Knight = 11510001;
        public const int Archer = 11510002;
        public const int Sword = 11510101;
        public const int Charm = 11510201;

        public readonly WindowBench Bench;
        public readonly TreasureWorld Treasures;
        public readonly HeroWorld Heroes;
        public readonly EquipManager Equip;
        public readonly FeatureManager519 Viewed;

        public CarouselWorld(WindowBench bench)
        {
            Bench = bench;
            Treasures = new TreasureWorld(bench);
            Heroes = Treasures.Heroes;
            Equip = bench.Manager<EquipManager>();
            Viewed = bench.Manager<FeatureManager519>();
            bench.Manager<FriendshipManager>();
            foreach (string part in new[] { SquadWindow.CarouselPartPath, SquadWindow.TabsPartPath, SquadDetailPanel.BondPartPath,
                                            SquadDetailPanel.FreePositionPath, PositionTabCell.PrefabPath, BondListCell.PrefabPath,
                                            GameUtil.LabelPrefabPath, UIManager.BondChangesPath,
                                            GreatSoldierWindow.CarouselPartPath, GreatSoldierWindow.TabsPartPath,
                                            LineupDetailPanel.BondPartPath })
                bench.RegisterPart(part);
            Heroes.Record(Knight, 3, 10, ConfigAttributes.DisplayScale, "2,3,1");
            Heroes.Record(Archer, 4, 12, ConfigAttributes.DisplayScale, "2,3,1");
            Bench.Texts(100011, 100012);
        }

        // The player's heroes on the positions (0: a free one), as both the
        // formation and the roster.
        public void Squad(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
            {
                if (id != 0 && Heroes.Heroes.GetHero(id) == null)
                    Heroes.Hero(id, Knight, 20, 2);
                list.Add(id);
            }
            Heroes.Lineup.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, list } });
            Heroes.Roster(ids);
        }

        // Another player's units on the positions: the formation holds the
        // non-zero ones, the roster every position.
        public List<EnemyItemData> ViewedLineup(params long[] ids)
        {
            List<BaseItemData> units = new List<BaseItemData>();
            List<EnemyItemData> made = new List<EnemyItemData>();
            List<long> formation = new List<long>();
            foreach (long id in ids)
            {
                if (id == 0)
                    continue;
                EnemyItemData unit = new EnemyItemData(id, 30, 1, 0, Archer, null);
                units.Add(unit);
                made.Add(unit);
                formation.Add(id);
            }
            Viewed.SetUnits(units);
            Viewed.SetLists(formation, new List<long>(ids));
            Viewed.SetEquipment(new Dictionary<long, EquipItemData>());
            Viewed.SetTreasures(new Dictionary<long, TreasureItemData>());
            return made;
        }

        public FriendshipFlag Bond(int id, string name, bool active)
        {
            FriendshipPrototype record = Bench.Record<FriendshipPrototype>(id);
            record.Name = name;
            record.Description = "About " + name;
            return new FriendshipFlag { bond = record, active = active };
        }

        public static List<string> Texts(IEnumerable<UITextWidget> labels)
        {
            return HeroWorld.Texts(labels);
        }
    }
}
