using System;
using System.Collections.Generic;

// The tower challenge on the game server's world, each player's own: the
// floor the player stands on, the floors beaten, the runs (a fight uses
// one, won or lost), the runs bought, the free and the paid resets, and the
// automatic run over the floors already beaten. A won fight pays the floor
// and moves on to the next; the top floor won ends the climb. A reset goes
// back to the first floor (never from the first or the top one), the free
// one first, then paid at a price that rises with each. The automatic run
// climbs one beaten floor every 30 s from its start and pays each floor
// passed once it ends or is stopped; clearing the beaten floors ahead does
// the same at once. Every answer carries the new state and the player's
// values.
internal sealed partial class GameWorld
{
    public const int TowerFreeResets = 1;
    // The client's step timers may end a moment before the world's clock.
    public const long TowerStepSlackMs = 2000;
    public const string TowerFloorCount = "tower.at";
    // The floors beaten, which the tower ranking ranks by.
    public const string TowerBeatenCount = "tower.floor";
    public const string TowerRunsUsedCount = "tower.runsUsed";
    public const string TowerBoughtCount = "tower.bought";
    public const string TowerResetsCount = "tower.resets";
    public const string TowerFreeUsedCount = "tower.freeResetsUsed";
    public const string TowerClearedCount = "tower.cleared";
    public const string TowerAutoCount = "tower.auto";
    public const string TowerAutoStartCount = "tower.autoStart";
    public const string TowerAutoFromCount = "tower.autoFrom";
    public const string TowerClaimsCount = "tower.claims";
    public const string TowerFightsCount = "tower.fights";
    // A hidden floor open: its record's id after the prefix, its end time.
    public const string TowerHiddenPrefix = "tower.hidden.";
    public const string TowerHiddenWonCount = "tower.hiddenWon";
    public const int HiddenFloorStamina = TimedGoodsCell.StaminaNeeded;
    public const int TowerFirstFloorResult = SampleGameContent.TowerFirstFloorResult;

    public const string TowerClimbedState = "tower-climbed";
    public const string TowerRunsSpentState = "tower-runs-spent";

    // The every-feature player (three floors beaten) on a floor, with runs
    // used and bought.
    private void PrepareTower(int floor, int runsUsed, int bought)
    {
        PlayerState player = PrepareEveryFeature();
        lock (m_Lock)
        {
            SetCount(player, TowerFloorCount, floor);
            SetCount(player, TowerRunsUsedCount, runsUsed);
            SetCount(player, TowerBoughtCount, bought);
            // The third floor's first win opened its hidden floor.
            if (floor > 0)
                OpenHiddenFloor(player, SampleGameContent.HiddenFloorAfter(2));
        }
    }

    public const string TowerOutmatchedState = "tower-outmatched";

    private void PrepareTowerOutmatched()
    {
        PlayerState player = PrepareEveryFeature();
        lock (m_Lock)
        {
            int top = SampleGameContent.TowerFloors.Length - 1;
            SetCount(player, TowerFloorCount, top);
            SetCount(player, TowerBeatenCount, top);
            long lead = BaseItemData.FirstLeadId;
            player.heroes[lead] = SampleGameContent.RecruitHero;
            player.lineup.Clear();
            player.lineup.Add(lead);
            Notify();
        }
    }

    private void AddTowerFeatures()
    {
        m_Features[SampleGameContent.FirstTimedStageCode] = ResetTower;
        m_Features[SampleGameContent.FirstTimedStageCode + 1] = StartTowerAutoRun;
        m_Features[SampleGameContent.FirstTimedStageCode + 2] = StopTowerAutoRun;
        m_Features[SampleGameContent.FirstTimedStageCode + 3] = ClearBeatenFloors;
        m_Features[SampleGameContent.FirstTimedStageCode + 4] = BuyTowerRun;
        m_Features[SampleGameContent.TimedStageResultCode] = TowerFightResult;
        m_Features[SampleGameContent.TimedStageEntryCode] = HiddenFloorFight;
    }

    private static int TowerRunsLeft(PlayerState player)
    {
        return (int)Math.Max(0, TowerRuns + Count(player, TowerBoughtCount) - Count(player, TowerRunsUsedCount));
    }

    private Dictionary<string, object> TowerStateOf(PlayerState player)
    {
        SettleTowerAutoRun(player, false);
        string[] ints = FeatureManager534State.IntKeys;
        int floor = (int)Count(player, TowerFloorCount);
        int beaten = (int)Count(player, TowerBeatenCount);
        bool running = Count(player, TowerAutoCount) != 0;
        int current = SampleGameContent.TowerFloors[floor];
        long reference = Now();
        if (running)
        {
            // The floor the run stands on now, and when it ends.
            int from = (int)Count(player, TowerAutoFromCount);
            long start = Count(player, TowerAutoStartCount);
            current = SampleGameContent.TowerFloors[Math.Min(beaten - 1, from + (int)((reference - start) / FeatureManager534.StepMs))];
            reference = start + (beaten - from) * FeatureManager534.StepMs;
        }
        return new Dictionary<string, object>
        {
            { ints[0], Number(current) },
            { ints[1], Number(beaten > 0 ? SampleGameContent.TowerFloors[beaten - 1] : 0) },
            { ints[2], Number(TowerRunsLeft(player)) },
            { ints[3], Number(Math.Max(0, TowerFreeResets - Count(player, TowerFreeUsedCount))) },
            { ints[4], Number(Count(player, TowerResetsCount)) }, { ints[5], Number(TowerResets) },
            { FeatureManager534Entry.TimeKey, Number(reference) },
            { FeatureManager534State.FlagKey, Count(player, TowerClearedCount) != 0 ? "true" : "false" },
            { FeatureManager534State.RunningKey, running ? "true" : "false" },
            { FeatureManager534State.FurtherKey, Number(Count(player, TowerBoughtCount)) },
            { FeatureManager534State.LastValueKey, Number(TowerRunPurchases) },
            { FeatureManager534State.EntriesKey, HiddenFloorsOf(player) },
        };
    }

    private LoopbackReply TowerAnswer(PlayerState player, List<object> paid)
    {
        Dictionary<string, object> answer = Values(FeatureManager534.StateKey, TowerStateOf(player));
        if (paid != null)
            answer[FeatureManager534.RewardListKey] = paid;
        AddValues(answer, player);
        return Ok(answer);
    }

    // Pays the floors from..to-1 and stands on the floor after them (the top
    // one stays, cleared, when it is among them).
    private static void ClimbTo(PlayerState player, int from, int to, List<object> paid)
    {
        for (int i = from; i < to; i++)
        {
            string what = "tower floor " + Number(SampleGameContent.TowerFloors[i]);
            Pay(player, what, PlayerAttributeStore.Coins, SampleGameContent.TowerFloorCoins(i), paid);
            Pay(player, what, PlayerAttributeStore.Premium, SampleGameContent.TowerFloorPremium(i), paid);
        }
        int top = SampleGameContent.TowerFloors.Length - 1;
        if (to > top)
        {
            SetCount(player, TowerFloorCount, top);
            SetCount(player, TowerClearedCount, 1);
        }
        else
        {
            SetCount(player, TowerFloorCount, to);
        }
    }

    // The automatic run ends by itself once its time is up; a stop ends it
    // where it stands. Either pays the floors it passed.
    private void SettleTowerAutoRun(PlayerState player, bool stop)
    {
        if (Count(player, TowerAutoCount) == 0)
            return;
        int from = (int)Count(player, TowerAutoFromCount);
        int beaten = (int)Count(player, TowerBeatenCount);
        long passed = (Now() - Count(player, TowerAutoStartCount) + TowerStepSlackMs) / FeatureManager534.StepMs;
        int reached = (int)Math.Min(beaten, from + passed);
        if (reached < beaten && !stop)
            return;
        SetCount(player, TowerAutoCount, 0);
        SetCount(player, TowerAutoStartCount, 0);
        SetCount(player, TowerAutoFromCount, 0);
        ClimbTo(player, from, reached, new List<object>());
        Notify();
    }

    private LoopbackReply TowerFightResult(Account account)
    {
        PlayerState player = account.player;
        SettleTowerAutoRun(player, false);
        if (Count(player, TowerAutoCount) != 0)
            return LoopbackReply.Result(ChallengeAutoStart.AutoRunningText);
        if (Count(player, TowerClearedCount) != 0)
            return LoopbackReply.Result(SampleGameContent.TowerTopReachedResult);
        if (TowerRunsLeft(player) <= 0)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, TowerRunsUsedCount, Count(player, TowerRunsUsedCount) + 1);
        SetCount(player, TowerFightsCount, Count(player, TowerFightsCount) + 1);
        List<object> paid = new List<object>();
        if (IsTrue(m_Current.Data(FeatureManager534.ResultParam)))
        {
            int floor = (int)Count(player, TowerFloorCount);
            if (floor + 1 > Count(player, TowerBeatenCount))
            {
                SetCount(player, TowerBeatenCount, floor + 1);
                OpenHiddenFloor(player, SampleGameContent.HiddenFloorAfter(floor));
            }
            ClimbTo(player, floor, floor + 1, paid);
        }
        Notify();
        Dictionary<string, object> answer = Values(FeatureManager534.RewardListKey, paid);
        PushValues(answer, player);
        return Ok(answer);
    }

    private LoopbackReply ResetTower(Account account)
    {
        PlayerState player = account.player;
        SettleTowerAutoRun(player, false);
        int floor = (int)Count(player, TowerFloorCount);
        if (Count(player, TowerAutoCount) != 0)
            return LoopbackReply.Result(ChallengeAutoStart.AutoRunningText);
        if (SampleGameContent.TowerFloors[floor] == FeatureManager534.NoResetLevelId)
            return LoopbackReply.Result(ChallengeWindow.LastFloorText);
        if (floor == 0)
            return LoopbackReply.Result(TowerFirstFloorResult);
        if (Count(player, TowerFreeUsedCount) < TowerFreeResets)
        {
            SetCount(player, TowerFreeUsedCount, Count(player, TowerFreeUsedCount) + 1);
        }
        else
        {
            long used = Count(player, TowerResetsCount);
            if (used >= TowerResets)
                return LoopbackReply.Result(ChallengeWindow.NoResetLeftText);
            int price = SampleGameContent.TowerPrice(ChallengeWindow.ResetPriceId, (int)used + 1);
            if (player.premium < price)
                return LoopbackReply.Result(NotEnoughResult);
            player.premium -= price;
            SetCount(player, TowerResetsCount, used + 1);
        }
        SetCount(player, TowerFloorCount, 0);
        SetCount(player, TowerClearedCount, 0);
        Notify();
        return TowerAnswer(player, null);
    }

    // Only over floors already beaten, from one of them.
    private LoopbackReply StartTowerAutoRun(Account account)
    {
        PlayerState player = account.player;
        SettleTowerAutoRun(player, false);
        int floor = (int)Count(player, TowerFloorCount);
        if (Count(player, TowerAutoCount) != 0)
            return LoopbackReply.Result(ChallengeAutoStart.AutoRunningText);
        if (floor >= Count(player, TowerBeatenCount) || Count(player, TowerClearedCount) != 0)
            return LoopbackReply.Result(ChallengeWindow.CannotAutoRunText);
        SetCount(player, TowerAutoCount, 1);
        SetCount(player, TowerAutoStartCount, Now());
        SetCount(player, TowerAutoFromCount, floor);
        Notify();
        return TowerAnswer(player, null);
    }

    private LoopbackReply StopTowerAutoRun(Account account)
    {
        SettleTowerAutoRun(account.player, true);
        return TowerAnswer(account.player, null);
    }

    // The beaten floors ahead at once, each paid.
    private LoopbackReply ClearBeatenFloors(Account account)
    {
        PlayerState player = account.player;
        SettleTowerAutoRun(player, false);
        int floor = (int)Count(player, TowerFloorCount);
        int beaten = (int)Count(player, TowerBeatenCount);
        if (Count(player, TowerAutoCount) != 0)
            return LoopbackReply.Result(ChallengeAutoStart.AutoRunningText);
        if (floor >= beaten || Count(player, TowerClearedCount) != 0)
            return LoopbackReply.Result(NothingToClaimResult);
        List<object> paid = new List<object>();
        ClimbTo(player, floor, beaten, paid);
        SetCount(player, TowerClaimsCount, Count(player, TowerClaimsCount) + 1);
        Notify();
        return TowerAnswer(player, paid);
    }

    private LoopbackReply BuyTowerRun(Account account)
    {
        PlayerState player = account.player;
        long bought = Count(player, TowerBoughtCount);
        if (bought >= TowerRunPurchases)
            return LoopbackReply.Result(ChallengeAutoStart.NoPurchaseLeftText);
        int price = SampleGameContent.TowerPrice(ChallengeAutoStart.RunPriceId, (int)bought + 1);
        if (player.premium < price)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= price;
        SetCount(player, TowerBoughtCount, bought + 1);
        Notify();
        return TowerAnswer(player, null);
    }

    private void OpenHiddenFloor(PlayerState player, int record)
    {
        if (record != 0)
            SetCount(player, TowerHiddenPrefix + Number(record), Now() + SampleGameContent.HiddenTowerOpenMs);
    }

    // The hidden floors open, as timed entries: the floor's record, its end.
    private List<object> HiddenFloorsOf(PlayerState player)
    {
        List<object> entries = new List<object>();
        foreach (int record in SampleGameContent.HiddenTowerFloors)
        {
            long end = Count(player, TowerHiddenPrefix + Number(record));
            if (end > Now())
                entries.Add(Values(FeatureManager534Entry.IdKey, Number(record), FeatureManager534Entry.TimeKey, Number(end),
                                   PlayerDataKeys.UnitPrototypeId, Number(record)));
        }
        return entries;
    }

    // A hidden floor's fight: open and not past its time, for its stamina;
    // won, it pays and closes.
    private LoopbackReply HiddenFloorFight(Account account)
    {
        PlayerState player = account.player;
        long record = LongParam(FeatureManager534.EntryIdParam);
        string key = TowerHiddenPrefix + Number(record);
        if (Array.IndexOf(SampleGameContent.HiddenTowerFloors, (int)record) < 0 || Count(player, key) <= Now())
            return LoopbackReply.Result(UnknownThingResult);
        if (player.stamina < HiddenFloorStamina)
            return LoopbackReply.Result(NotEnoughStamina);
        player.stamina -= HiddenFloorStamina;
        List<object> paid = new List<object>();
        if (IsTrue(m_Current.Data(FeatureManager534.ResultParam)))
        {
            SetCount(player, key, 0);
            SetCount(player, TowerHiddenWonCount, Count(player, TowerHiddenWonCount) + 1);
            PayAll(player, "hidden tower floor " + Number(record), SampleGameContent.HiddenTowerRewards, paid);
        }
        Notify();
        Dictionary<string, object> answer = Values(FeatureManager534.RewardListKey, paid);
        PushValues(answer, player);
        return Ok(PushCounts(answer, player, SampleGameContent.Potion));
    }

    // What the roads read of the player's tower: the floor stood on (its
    // number, from 1), the floors beaten, the runs left and bought, the
    // resets, the clearings of beaten floors and the fights.
    private void DescribeTower(PlayerState player, Dictionary<string, object> described)
    {
        described["tower"] = Values("floor", Count(player, TowerFloorCount) + 1, "beaten", Count(player, TowerBeatenCount),
                                    "runsLeft", (long)TowerRunsLeft(player), "bought", Count(player, TowerBoughtCount),
                                    "resets", Count(player, TowerResetsCount), "freeResets",
                                    Count(player, TowerFreeUsedCount), "claims", Count(player, TowerClaimsCount),
                                    "fights", Count(player, TowerFightsCount), "cleared", Count(player, TowerClearedCount),
                                    "auto", Count(player, TowerAutoCount), "hiddenOpen", (long)HiddenFloorsOf(player).Count,
                                    "hiddenWon", Count(player, TowerHiddenWonCount));
    }
}
