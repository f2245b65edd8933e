// The battle variants of the scene registry: the scene entry installs them
// before the registry is filled. A class another subsystem installed already
// is kept.
public static class BattleModeClasses
{
    public static void Install()
    {
        if (SceneClasses.Scene5 == null)
            SceneClasses.Scene5 = typeof(ScriptedBattleScene);
        if (SceneClasses.SharedBattle == null)
            SceneClasses.SharedBattle = typeof(ReplayBattleScene);
        if (SceneClasses.Scene7 == null)
            SceneClasses.Scene7 = typeof(RankingBattleScene);
        if (SceneClasses.Scene8 == null)
            SceneClasses.Scene8 = typeof(PlayerLineupBattleScene);
        // The fight for a talisman piece.
        if (SceneClasses.Scene16 == null)
            SceneClasses.Scene16 = typeof(RivalBattleScene);
        if (SceneClasses.Scene10 == null)
            SceneClasses.Scene10 = typeof(BattleSoulBattleScene);
        if (SceneClasses.Stage == null)
            SceneClasses.Stage = typeof(StageBattleScene);
        if (SceneClasses.EliteStage == null)
            SceneClasses.EliteStage = typeof(EliteBattleScene);
        if (SceneClasses.Activity == null)
            SceneClasses.Activity = typeof(DungeonBattleScene);
        // The scored special activity stages.
        if (SceneClasses.ActivityOpening == null)
            SceneClasses.ActivityOpening = typeof(DungeonBossBattleScene);
        if (SceneClasses.SpecialStage == null)
            SceneClasses.SpecialStage = typeof(TimedStageBattleScene);
        // The tower challenge's floors, and its timed entries on the hidden floors.
        if (SceneClasses.Tower == null)
            SceneClasses.Tower = typeof(ListBattleScene);
        if (SceneClasses.HiddenTower == null)
            SceneClasses.HiddenTower = typeof(TimedEntryBattleScene);
        // The hand-driven battle that the battle test window works on.
        if (SceneClasses.TestBattle == null)
            SceneClasses.TestBattle = typeof(TestBattleScene);
        // The time-limited offer's scene, which the city's offer button enters.
        if (SceneClasses.Scene14 == null)
            SceneClasses.Scene14 = typeof(FeatureEventScene);
    }
}
