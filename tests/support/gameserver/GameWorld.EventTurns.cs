using System;
using System.Collections.Generic;

// The token event, the hero recruit event and the official event running
// on the game server's world, each for the player of the request. The
// token event's chances come back every turn of the world's clock; the
// recruit event's draws bring heroes; the official event's steps pay their
// units in premium currency.
internal sealed partial class GameWorld
{
    public const int TokenPaidPrice = 20;

    // ---- The token event (10954).

    private long TokenTurnMs
    {
        get { return SampleGameContent.TokenTurnSeconds * 1000; }
    }

    // The chances used belong to the turn the clock is in; a new turn
    // brings them back.
    private void CatchUpTokenTurn(PlayerState player)
    {
        long turn = Math.Max(0, Now() - EventsBegin) / TokenTurnMs;
        if (player.events.tokenTurn != turn)
        {
            player.events.tokenTurn = turn;
            player.events.tokenChancesUsed = 0;
        }
    }

    private Dictionary<string, object> TokenSectionOf(PlayerState player)
    {
        CatchUpTokenTurn(player);
        List<object> entries = new List<object>();
        foreach (SampleGameContent.EventToken token in SampleGameContent.EventTokens)
            entries.Add(Values(EventKeys.First, Number(token.reward), EventKeys.Second, Number(token.rewardCount),
                               EventKeys.Third, Number(token.cost), EventKeys.Fourth, Number(token.costCount)));
        long intoTurn = Math.Max(0, Now() - EventsBegin) % TokenTurnMs;
        return Values(EventKeys.Entries, entries, EventKeys.IdList, Numbers(player.events.tokensRedeemed),
                      EventKeys.TaskValue, Number(SampleGameContent.TokenChancesPerTurn - player.events.tokenChancesUsed),
                      EventKeys.Time, Number((TokenTurnMs - intoTurn) / 1000));
    }

    private LoopbackReply TokenAction(Account account)
    {
        PlayerState player = account.player;
        EventProgress events = player.events;
        CatchUpTokenTurn(player);
        string action = TextParam(TokenEventWindow.ActionKey);
        List<object> paid = new List<object>();
        int changed = SampleGameContent.TokenChancePrize;
        if (action == EnumTokenAction.FreeChance.ToString())
        {
            if (events.tokenChancesUsed >= SampleGameContent.TokenChancesPerTurn)
                return LoopbackReply.Result(EventNothingLeftResult);
            events.tokenChancesUsed++;
            Pay(player, "token chance", SampleGameContent.TokenChancePrize, SampleGameContent.TokenChancePrizeCount, paid);
        }
        else if (action == EnumTokenAction.UseItem.ToString())
        {
            if (!Take(player, TokenEventWindow.TokenItem, 1))
                return LoopbackReply.Result(NotEnoughResult);
            Pay(player, "token item", SampleGameContent.TokenChancePrize, SampleGameContent.TokenChancePrizeCount, paid);
        }
        else if (action == EnumTokenAction.Paid.ToString())
        {
            if (player.premium < TokenPaidPrice)
                return LoopbackReply.Result(NotEnoughResult);
            player.premium -= TokenPaidPrice;
            player.rewards.Add("token paid premium x-" + Number(TokenPaidPrice));
            Pay(player, "token paid", SampleGameContent.TokenChancePrize, SampleGameContent.TokenChancePrizeCount, paid);
        }
        else if (action == EnumTokenAction.Redeem.ToString())
        {
            SampleGameContent.EventToken token = SampleGameContent.EventTokenOf(IntParam(TokenEventWindow.TextKey));
            if (token == null)
                return LoopbackReply.Result(UnknownThingResult);
            if (events.tokensRedeemed.Contains(token.reward))
                return LoopbackReply.Result(AlreadyClaimed);
            if (!Take(player, token.cost, token.costCount))
                return LoopbackReply.Result(NotEnoughResult);
            events.tokensRedeemed.Add(token.reward);
            player.rewards.Add("token redeem " + Number(token.cost) + "x-" + Number(token.costCount));
            Pay(player, "token redeem", token.reward, token.rewardCount, paid);
            changed = token.reward;
        }
        else if (action != EnumTokenAction.TurnEnded.ToString())
            return LoopbackReply.Result(UnknownThingResult);
        Notify();
        return EventAnswer(player, FeatureManager446.EntryListSection, TokenSectionOf(player), paid, changed,
                           SampleGameContent.TokenChancePrize);
    }

    // ---- The hero recruit event (109515).

    private static Dictionary<string, object> RecruitSectionOf(PlayerState player)
    {
        EventProgress events = player.events;
        return Values(EventKeys.Count, Number(events.recruitDraws), EventKeys.SecondCount,
                      Number(SampleGameContent.RecruitRareEvery - events.recruitDraws % SampleGameContent.RecruitRareEvery),
                      EventKeys.State, events.recruitFreeUsed ? "0" : "1", EventKeys.TaskValue, Number(EventsBegin),
                      EventKeys.Begin, Number(EventsBegin), EventKeys.End, Number(EventsEnd), EventKeys.Fifth, "1",
                      EventKeys.ConfigId, Number(SampleGameContent.RecruitEventRecord), EventKeys.Sixth, "0");
    }

    // The section and the draw log: the players of the world with the most
    // draws, the player among them.
    private Dictionary<string, object> RecruitFieldsOf(PlayerState player)
    {
        List<object> log = new List<object>();
        for (int i = 0; i < 2 && i < SampleGameContent.Residents.Length; i++)
            log.Add(Values(EventKeys.Label, SampleGameContent.Residents[i].name, EventKeys.Count, Number(10 - 3 * i)));
        log.Add(Values(EventKeys.Label, player.name, EventKeys.Count, Number(player.events.recruitDraws)));
        return Values(Section(FeatureManager446.TaskSection), RecruitSectionOf(player), FeatureManager446.TaskListKey, log);
    }

    private LoopbackReply RecruitDraw(Account account)
    {
        PlayerState player = account.player;
        EventProgress events = player.events;
        bool free = IntParam(FeatureManager446.DrawKindKey) == 0;
        if (player.heroes.Count >= player.heroRoom)
            return LoopbackReply.Result(NoRoomResult);
        if (free && events.recruitFreeUsed)
            return LoopbackReply.Result(EventNothingLeftResult);
        if (!free && player.premium < SampleGameContent.RecruitDrawPrice)
            return LoopbackReply.Result(NotEnoughResult);
        if (free)
            events.recruitFreeUsed = true;
        else
            player.premium -= SampleGameContent.RecruitDrawPrice;
        int[] heroes = SampleGameContent.RecruitEventHeroes;
        int record = heroes[events.recruitDraws % heroes.Length];
        events.recruitDraws++;
        long id = 20001;
        foreach (long owned in player.heroes.Keys)
            id = Math.Max(id, owned + 1);
        player.heroes[id] = record;
        player.rewards.Add("recruit event hero " + Number(record) +
                           (free ? " free" : " premium x" + Number(SampleGameContent.RecruitDrawPrice)));
        Notify();
        Dictionary<string, object> answer = RecruitFieldsOf(player);
        answer[FeatureManager446.ObtainedGoodsKey] = new List<object> { Goods(record, 1) };
        PushHeroes(answer, player, id);
        return Ok(PushValues(answer, player));
    }

    // ---- The official event running (1105004) and its steps.

    private void AddOfficialEventFeatures()
    {
        m_Features[SampleGameContent.OfficialEventsCode] = account => Ok(OfficialEventsOf(account.player));
        m_Features[SampleGameContent.FirstOfficialActionCode + 5] = ClaimSteps;
        m_Features[SampleGameContent.FirstOfficialActionCode + 4] = account => LoopbackReply.Result(EventNotRunningResult);
    }

    private static Dictionary<string, object> StepsOf(PlayerState player)
    {
        return Values(EventKeys.SecondCount, Number(player.events.stepPoints), EventKeys.TripleB,
                      Number(player.events.stepUnits), EventKeys.TripleC, Number(player.events.recruitDraws));
    }

    private Dictionary<string, object> OfficialEventsOf(PlayerState player)
    {
        Dictionary<string, object> sections = new Dictionary<string, object>
        {
            { Number(OfficialEventsManager.TripleSectionB), StepsOf(player) },
            { Number(OfficialEventsManager.QuadSectionB), Values(EventKeys.First, "3", EventKeys.Second, "0",
                                                                 EventKeys.Third, "0", EventKeys.Fourth, "0") },
            // The game takes the VIP packs' counters from the time span
            // too: the player's own, so that the answer undoes no purchase.
            { Number(OfficialEventsManager.TimeSpanASectionB),
              Values(EventKeys.Begin, Number(EventsBegin), EventKeys.End, Number(EventsEnd),
                     HeroDrawManager.PackCountersKey, ShopCountersOf(player),
                     HeroDrawManager.PackIdsKey, Numbers(player.vipPacksBought)) },
        };
        return Values(OfficialEventsManager.CurrentEventKey, Number(SampleGameContent.RunningOfficialEvent),
                      OfficialEventsManager.SectionsKey, sections);
    }

    // Every whole step of points pays its units; the points left over stay.
    private LoopbackReply ClaimSteps(Account account)
    {
        PlayerState player = account.player;
        EventProgress events = player.events;
        long steps = events.stepPoints / EventProgressWindow.SecondStep;
        if (steps <= 0)
            return LoopbackReply.Result(EventShortResult);
        long units = steps * EventProgressWindow.SecondUnits;
        events.stepPoints -= steps * EventProgressWindow.SecondStep;
        events.stepUnits += units;
        List<object> paid = new List<object>();
        Pay(player, "official steps", PlayerAttributeStore.Premium, (int)units, paid);
        Notify();
        Dictionary<string, object> answer = Values(OfficialEventsManager.TripleKeyB, StepsOf(player),
                                                   GoodsLists.RewardListKey, paid);
        return Ok(PushValues(answer, player));
    }
}
