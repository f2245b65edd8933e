using System.Collections.Generic;

// What the windows after a fight share: the kind of stage fought (the stage
// selection's tab) read from their data, the way back to the city for that
// kind, its reward list, the tiers' pay and the bars' ratios.
public static class FightResults
{
    public const int ActKind = (int)PveStageTab.Acts;
    public const int EliteKind = (int)PveStageTab.Elite;
    public const int SpecialKind = (int)PveStageTab.Special;
    public const int CityScene = SceneRegistry.TownScene;
    public const EnumUIType LevelUpWindow = EnumUIType.Window163;
    public const EnumUIType ActWindow = EnumUIType.Window154;
    public const EnumUIType StageWindow = EnumUIType.Window16;
    public const double HigherTierFactor = 1.5;
    // The fill drawn for a bar at or below 0.
    public const float LeastFill = 0.005f;
    // What the value labels show before their numbers roll in.
    public const string PendingText = "0";

    // The first element of the data: a boxed stage tab or its number; the
    // fallback for anything else.
    public static int ReadKind(object data, int fallback)
    {
        PveStageTab tab;
        int kind;
        if (OpenData.TryEnum(data, 0, out tab))
            return (int)tab;
        return OpenData.TryInt(data, 0, out kind) ? kind : fallback;
    }

    // Back to the city where the fight started: after an act stage its
    // detail again, as the act window opens it (its close leads back to the
    // act window, whose own way back leads to the city); the stage
    // selection on the elite or special tab after those; nothing for
    // another kind.
    public static void GoBack(int kind)
    {
        if (kind == ActKind)
            FightWindowHooks.GoTo(CityScene, (int)StageDetailWindow.WindowType,
                                  new object[] { (EnumUIType)StageDetailWindow.OpenedFromActWindow });
        else if (kind == EliteKind)
            FightWindowHooks.GoTo(CityScene, (int)StageWindow, new object[] { PveStageTab.Elite });
        else if (kind == SpecialKind)
            FightWindowHooks.GoTo(CityScene, (int)StageWindow, new object[] { PveStageTab.Special });
    }

    // The campaign's reward list of the kind; empty for another kind.
    public static List<GoodsBean> Rewards(FeatureManager468 campaign, int kind)
    {
        List<GoodsBean> rewards = null;
        if (campaign != null)
            rewards = kind == ActKind ? campaign.stageRewards
                    : kind == EliteKind ? campaign.eliteRewards
                    : kind == SpecialKind ? campaign.dungeonRewards : null;
        return rewards ?? new List<GoodsBean>();
    }

    // What a tier pays of the stage's amounts: all at tier 1, half again at
    // tiers 2 and 3, nothing at another.
    public static double TierFactor(int tier)
    {
        return tier == 1 ? 1.0 : tier == 2 || tier == 3 ? HigherTierFactor : 0.0;
    }

    // A part of a whole for a bar; a whole of 0 (equal thresholds) is a full bar.
    public static float Ratio(double part, double whole)
    {
        return whole != 0.0 ? (float)(part / whole) : 1f;
    }

    // A fill drawn at least as a sliver and at most as the full bar.
    public static float Fill(float value)
    {
        return value <= 0f ? LeastFill : value >= 1f ? 1f : value;
    }
}

// The stages the campaign has selected, one of each kind: the last fight
// was one of them.
public sealed class FoughtStages
{
    public readonly PVESmallItemData act;
    public readonly PVEEliteItemData elite;
    public readonly PVEDungeonItemData special;

    public FoughtStages(FeatureManager468 campaign)
    {
        if (campaign == null)
            return;
        act = campaign.GetRecord(campaign.selectedStage);
        elite = campaign.GetElite(campaign.selectedElite);
        special = campaign.GetDungeon(campaign.selectedDungeon);
    }

    // The act stage's record; null without one.
    public DungeonPrototype ActConfig
    {
        get { return act != null ? act.config : null; }
    }

    public DungeonElitePrototype EliteConfig
    {
        get { return elite != null ? elite.eliteConfig : null; }
    }

    // The name of the kind's stage; null for another kind or without a record.
    public string Name(int kind)
    {
        BasePrototype record = kind == FightResults.ActKind ? ActConfig
                             : kind == FightResults.EliteKind ? (BasePrototype)EliteConfig
                             : kind == FightResults.SpecialKind && special != null ? special.config : null;
        return record != null ? record.Name : null;
    }
}
