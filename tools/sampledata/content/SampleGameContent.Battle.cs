using System.Collections.Generic;

// The battle's records of the sample game: the effects its windows play.
public static partial class SampleGameContent
{
    // The effects the battle's windows play by record (table 1094): the
    // victory window's opening flourish and the defeat's sting.
    public const int EffectTable = 1094;
    public const int VictoryEffect = BattleVictoryWindow.ShowEffect;
    public const int DefeatEffect = CampaignBattle.DefeatEffect;
    public const string VictoryEffectPrefab = "Effects/VictoryBurst";
    public const string DefeatEffectPrefab = "Effects/DefeatDrift";
    // How long each plays (ms), its particles' place among the windows, and
    // its place: over the result window's middle, nearer the UI camera than
    // the result windows and farther than the tips.
    public const float ResultEffectMs = 2000f;
    public const int ResultEffectQueue = 10;
    public const string ResultEffectPlace = "0,120,-250";

    // The texts the battle's windows show: the switches' refusals.
    private static void AddBattleTexts(Dictionary<int, string> texts)
    {
        texts[BattleWindow.AutoRefusedTip] = "Auto opens at level 15 with VIP 6, and on every stage you have cleared.";
        texts[BattleSpeedControl.LowLevelTip] = "A faster battle opens at level 5.";
        texts[BattleSpeedControl.MiddleSpeedTip] = "The third speed opens at level 40.";
    }

    private static IEnumerable<TableFile> BattleTables()
    {
        yield return new TableFile(EffectTable, "Effects", ConfigVersionData.KindTable, EffectTableText());
    }

    public static string EffectTableText()
    {
        return Table("PlacementPrototype",
                     Record(ConfigAttributes.Id, VictoryEffect, ConfigAttributes.ObjectName, VictoryEffectPrefab,
                            ConfigAttributes.PlacementFactor, ResultEffectMs, ConfigAttributes.PlacementParam,
                            ResultEffectQueue, ConfigAttributes.PositionA, ResultEffectPlace),
                     Record(ConfigAttributes.Id, DefeatEffect, ConfigAttributes.ObjectName, DefeatEffectPrefab,
                            ConfigAttributes.PlacementFactor, ResultEffectMs, ConfigAttributes.PlacementParam,
                            ResultEffectQueue, ConfigAttributes.PositionA, ResultEffectPlace));
    }
}
