using System.Collections.Generic;

// The flourishes the feature windows play by record beside the battle's in
// the effects' table: a hero levelled or advanced, a draw's stars, a piece
// salvaged or refined, a treasure strengthened, a gift fed, a talisman's
// pieces gathered. Each is the result's burst for a moment. Several windows
// go on only when their effect ends (the next star of a draw, the compose's
// gathering, a strengthening's materials), so every id they name has one.
public static partial class SampleGameContent
{
    public const float FlourishMs = 800f;
    public const float StarFlourishMs = 300f;
    // Over the window's middle, as the result's burst stands.
    public const string FlourishPlace = ResultEffectPlace;
    // On the widget it is played on, a little nearer the camera.
    public const string OnWidgetPlace = "0,0,-20";

    private static readonly int[] WindowFlourishes =
    {
        SalvageWindow.DecomposeEffect, PackWindowBase.KeyUsePlayedEffect, TreasureRefineWindow.RefineEffect,
        TreasureRefineWindow.ReloadEffect, TreasureStrengthenWindow.MaterialEffect,
        TreasureStrengthenWindow.FinalEffect, EquipRefineWindow.RefineEffect, GreatSoldierDetailWindow.FeedEffect,
        HeroAdvanceWindow.SecondEffect, HeroUpgradeResultWindow.CelebrationEffect, NoCardResultWindow.IdleEffect,
        CardFlipRewardWindow.PickEffect,
        // The reward window's opening, which each reward's own waits for.
        RewardSequence.IntroEffect,
        // The player's level risen.
        LevelUpWindow.Effect,
    };

    private static readonly int[] WidgetFlourishes =
    {
        HeroLevelUpWindow.HeroEffect, TalismanDebrisRing.PageEffect, TalismanDebrisRing.PieceEffect,
        TalismanDebrisRing.ComposedEffect,
    };

    private static IEnumerable<string> FlourishRecords()
    {
        foreach (int id in WindowFlourishes)
            yield return Flourish(id, FlourishMs, FlourishPlace);
        foreach (int id in WidgetFlourishes)
            yield return Flourish(id, FlourishMs, OnWidgetPlace);
        yield return Flourish(GradeStarRow.StarEffect, StarFlourishMs, OnWidgetPlace);
        yield return Flourish(IconPopupWindow.EffectId, ActOpenedFlourishMs, FlourishPlace);
    }

    private static string Flourish(int id, float ms, string place)
    {
        return Record(ConfigAttributes.Id, id, ConfigAttributes.ObjectName, VictoryEffectPrefab,
                      ConfigAttributes.PlacementFactor, ms, ConfigAttributes.PlacementParam, ResultEffectQueue,
                      ConfigAttributes.PositionA, place);
    }
}
