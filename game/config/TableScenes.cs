using System.Collections.Generic;
using System.Globalization;

// The scenes the configuration tables name, registered once the tables are
// loaded: each stage, elite stage, activity, tower and hidden tower record is
// the scene of its id, with the battle's scene class of its kind; then the
// fixed battle scenes 5 to 16.
public static class TableScenes
{
    // A table that is not loaded registers nothing. The tables come first,
    // so a table record under one of the fixed ids 5 to 14 keeps the table's
    // entry.
    public static void Register(SceneRegistry registry)
    {
        PrototypeManager tables = PrototypeManager.Instance;
        foreach (KeyValuePair<int, DungeonPrototype> record in tables.GetTable<DungeonPrototype>(SceneRegistry.StageTable))
        {
            int id = record.Key;
            bool special = id == SceneRegistry.SpecialStageA || id == SceneRegistry.SpecialStageB || id == SceneRegistry.SpecialStageC;
            registry.Register(id, Text(record.Value.SceneParam), special ? SceneClasses.SpecialStage : SceneClasses.Stage, null);
        }
        foreach (KeyValuePair<int, DungeonElitePrototype> record in tables.GetTable<DungeonElitePrototype>(SceneRegistry.EliteStageTable))
            registry.Register(record.Key, Text(record.Value.SceneParam), SceneClasses.EliteStage, null);
        foreach (KeyValuePair<int, ActiveDungeonPrototype> record in tables.GetTable<ActiveDungeonPrototype>(SceneRegistry.ActivityTable))
        {
            int id = record.Key;
            bool opening = id == SceneRegistry.ActivityOpeningA || id == SceneRegistry.ActivityOpeningB;
            registry.Register(id, Text(record.Value.SceneParam), opening ? SceneClasses.ActivityOpening : SceneClasses.Activity,
                     null);
        }
        foreach (KeyValuePair<int, TowerPrototype> record in tables.GetTable<TowerPrototype>(SceneRegistry.TowerTable))
            registry.Register(record.Key, record.Value.SceneParam, SceneClasses.Tower, null);
        foreach (KeyValuePair<int, HideTowerPrototype> record in tables.GetTable<HideTowerPrototype>(SceneRegistry.HiddenTowerTable))
            registry.Register(record.Key, record.Value.SceneParam, SceneClasses.HiddenTower, null);

        registry.Register(5, SceneRegistry.BattleSceneName, SceneClasses.Scene5, null);
        registry.Register(11, SceneRegistry.BattleSceneName, SceneClasses.SharedBattle, null);
        registry.Register(6, SceneRegistry.ArenaSceneName, SceneClasses.Scene6, null);
        registry.Register(7, SceneRegistry.BattleSceneName, SceneClasses.Scene7, null);
        registry.Register(13, SceneRegistry.BattleSceneName, SceneClasses.SharedBattle, null);
        registry.Register(8, SceneRegistry.BattleSceneName, SceneClasses.Scene8, null);
        registry.Register(12, SceneRegistry.BattleSceneName, SceneClasses.SharedBattle, null);
        registry.Register(9, SceneRegistry.WorldBossSceneName, SceneClasses.Scene9, null);
        registry.Register(10, SceneRegistry.BattleSceneName, SceneClasses.Scene10, null);
        registry.Register(14, SceneRegistry.GuildSceneName, SceneClasses.Scene14, null);
        registry.Register(16, SceneRegistry.BattleSceneName, SceneClasses.Scene16, null);
    }

    private static string Text(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
