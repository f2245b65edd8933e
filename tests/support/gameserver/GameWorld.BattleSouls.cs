using System;
using System.Collections.Generic;

// The battle soul event on the game server's world. Every player fights one
// common target whose strength grows with the player's event level: the
// target of level L takes (L + 1) million. Its progress is the damage the
// world's other fighters dealt before the sample world began plus every
// player's damage since, less what was dealt before the player's round
// began. A fight reports the damage the game's battle made; the server
// takes at most a bound of the squad's fight value (the game's number is
// not trusted), counts the fights of the day and refuses past their number.
// The fight that fells the target ends the player's round and pays its
// rewards (coins and a battle soul, given once: the level moves on with
// it); the next poll's answer carries the result with those rewards.
// Boosts cost coins or premium currency, each adding 5 % to the squad's
// damage up to a maximum.
// The sample event has no waits, so a speed-up changes nothing and costs
// nothing.
internal sealed partial class GameWorld
{
    public const string SoulDamageCount = "souls.damage";
    public const string SoulRoundDamageCount = "souls.roundDamage";
    public const string SoulRoundStartCount = "souls.roundStart";
    public const string SoulFightsCount = "souls.fights";
    public const string SoulLevelCount = "souls.level";
    public const string SoulBoostsCount = "souls.boosts";
    // The level (+ 1) of a felled target whose result is not told yet.
    public const string SoulResultCount = "souls.result";
    public const long SoulTargetStep = BattleSoulEventWindow.TargetStep;
    public const long SoulCoinBoostPrice = BattleSoulFightWindow.CoinBoostPrice;
    public const int SoulPremiumBoostPrice = BattleSoulFightWindow.PremiumBoostPrice;

    private void AddBattleSoulFeatures()
    {
        m_Features[SampleGameContent.ChallengeInfoCode] = account => Ok(SoulInfo(account));
        m_Features[SampleGameContent.ChallengeActionCode] = SoulBoost;
        m_Features[SampleGameContent.ChallengeBattleCode] = SoulFight;
        m_Features[SampleGameContent.ChallengeStateCode] = account =>
            Ok(SoulResult(account.player) ??
               SoulState(account, ChallengeEventState.Int3Key, ChallengeEventState.Int4Key, ChallengeEventState.Long5Key));
        m_Features[SampleGameContent.ChallengeEntriesCode] = SoulEntries;
    }

    // The target's strength at the player's level.
    private static long SoulTarget(PlayerState player)
    {
        return (Count(player, SoulLevelCount) + 1) * SoulTargetStep;
    }

    // Every player's damage with what came before the world: the target's
    // progress of a round that began at zero.
    private long SoulWorldDamage()
    {
        long total = SampleGameContent.SoulTargetDamageBefore;
        foreach (Account other in m_Accounts.Values)
            total += Count(other.player, SoulDamageCount);
        return total;
    }

    private long SoulProgress(PlayerState player)
    {
        return SoulWorldDamage() - Count(player, SoulRoundStartCount);
    }

    // The player's place among the event's fighters, by the damage of all
    // their fights; 0 before the first.
    private int SoulPlace(Account account)
    {
        long own = Count(account.player, SoulDamageCount);
        if (own == 0)
            return 0;
        int place = 1;
        foreach (Account other in m_Accounts.Values)
        {
            if (other != account && Count(other.player, SoulDamageCount) > own)
                place++;
        }
        return place;
    }

    private long SoulEventEnd()
    {
        return ServerTime + SampleGameContent.SoulEventLength;
    }

    // The state's values under the keys named (all nine when none are).
    private Dictionary<string, object> SoulState(Account account, params string[] keys)
    {
        PlayerState player = account.player;
        Dictionary<string, object> all = Values(
            ChallengeEventState.Int1Key, Number(Count(player, SoulFightsCount)),
            ChallengeEventState.Long1Key, Number(Count(player, SoulRoundDamageCount)),
            ChallengeEventState.Int2Key, Number(Count(player, SoulBoostsCount)),
            ChallengeEventState.Long2Key, Number(SoulProgress(player)),
            ChallengeEventState.Long3Key, "0",
            ChallengeEventState.Int3Key, "0",
            ChallengeEventState.Int4Key, Number(SoulPlace(account)),
            ChallengeEventState.Long4Key, "0",
            ChallengeEventState.Long5Key, Number(SoulEventEnd()));
        Dictionary<string, object> state = keys.Length == 0 ? all : new Dictionary<string, object>();
        foreach (string key in keys)
            state[key] = all[key];
        state[ChallengeEventManager.ResultFlagKey] = "false";
        return state;
    }

    // The event runs: the player's progress, with the event level.
    private Dictionary<string, object> SoulSituation(Account account)
    {
        Dictionary<string, object> answer = SoulState(account);
        answer.Remove(ChallengeEventManager.ResultFlagKey);
        answer[ChallengeEventManager.KindKey] = "1";
        answer[ChallengeEventManager.InfoValueKey] = Number(Count(account.player, SoulLevelCount));
        return answer;
    }

    // Value 0 pays with coins, 1 with premium currency.
    private LoopbackReply SoulBoost(Account account)
    {
        PlayerState player = account.player;
        int kind = IntParam(ChallengeEventManager.ActionParam);
        if (kind != 0 && kind != 1)
            return LoopbackReply.Result(UnknownThingResult);
        long boosts = Count(player, SoulBoostsCount);
        bool paid = false;
        if (boosts < SampleGameContent.SoulBoostsMax)
        {
            if (kind == 0 && player.coins >= SoulCoinBoostPrice)
            {
                player.coins -= SoulCoinBoostPrice;
                paid = true;
            }
            else if (kind == 1 && player.premium >= SoulPremiumBoostPrice)
            {
                player.premium -= SoulPremiumBoostPrice;
                paid = true;
            }
        }
        if (paid)
        {
            SetCount(player, SoulBoostsCount, boosts + 1);
            Notify();
        }
        Dictionary<string, object> answer = SoulState(account, ChallengeEventState.Int2Key, ChallengeEventState.Int4Key,
                                                      ChallengeEventState.Long4Key);
        answer[ChallengeEventManager.ActionFlagKey] = paid ? "true" : "false";
        return Ok(PushValues(answer, player));
    }

    // The most damage the server takes from one fight of the player's squad.
    private static long SoulDamageBound(PlayerState player)
    {
        long bound = (long)FightValue(player) * SampleGameContent.SoulDamagePerFightValue;
        return bound + bound * 5 * Count(player, SoulBoostsCount) / 100;
    }

    private LoopbackReply SoulFight(Account account)
    {
        PlayerState player = account.player;
        long fights = Count(player, SoulFightsCount);
        if (SoulRoundAhead(player))
            return LoopbackReply.Result(NotOfferedResult);
        if (fights >= SampleGameContent.SoulFightsPerDay)
            return LoopbackReply.Result(NotEnoughResult);
        long damage = Math.Max(0L, Math.Min(LongParam(ChallengeEventManager.ChallengeParam), SoulDamageBound(player)));
        SetCount(player, SoulFightsCount, fights + 1);
        SetCount(player, SoulDamageCount, Count(player, SoulDamageCount) + damage);
        SetCount(player, SoulRoundDamageCount, Count(player, SoulRoundDamageCount) + damage);
        if (damage > Count(player, SoulScoreCount))
            SetCount(player, SoulScoreCount, damage);
        player.rewards.Add("battle souls fight damage x" + Number(damage));
        // The fight's own answer shows the round as the fight left it; the
        // fall of the target is told by the next answer that may carry a
        // result.
        Dictionary<string, object> answer = SoulState(account, ChallengeEventState.Int1Key, ChallengeEventState.Long1Key,
                                                      ChallengeEventState.Long2Key, ChallengeEventState.Int4Key,
                                                      ChallengeEventState.Long5Key);
        if (SoulProgress(player) >= SoulTarget(player))
            SoulFelled(player);
        Notify();
        return Ok(PushValues(answer, player));
    }

    // The soul that felling the target of the level pays.
    private static int SoulOfLevel(long level)
    {
        return SampleGameContent.BattleSoulKinds[(int)(level % SampleGameContent.BattleSoulKinds.Length)];
    }

    // The fight that fells the target: the round's rewards, once, and the
    // next level's round begins where the world's damage stands. The result
    // waits to be told.
    private void SoulFelled(PlayerState player)
    {
        long level = Count(player, SoulLevelCount);
        player.coins += SampleGameContent.SoulFellCoins;
        player.rewards.Add("battle souls level " + Number(level) + " coins x" + Number(SampleGameContent.SoulFellCoins));
        Give(player, "battle souls level " + Number(level), SoulOfLevel(level), 1);
        SetCount(player, SoulLevelCount, level + 1);
        SetCount(player, SoulRoundStartCount, SoulWorldDamage());
        SetCount(player, SoulRoundDamageCount, 0);
        SetCount(player, SoulResultCount, level + 1);
    }

    // The result of a felled target not told yet, with its rewards, in
    // place of the answer's other values; null when there is none.
    private Dictionary<string, object> SoulResult(PlayerState player)
    {
        long pending = Count(player, SoulResultCount);
        if (pending == 0)
            return null;
        SetCount(player, SoulResultCount, 0);
        Notify();
        return Values(
            ChallengeEventManager.ResultFlagKey, "true",
            ChallengeEventManager.ResultTextKey, player.name,
            ChallengeEventManager.ResultValueKey, "0",
            ChallengeEventManager.RewardsKey, new List<object>
            {
                Goods(PlayerAttributeStore.Coins, SampleGameContent.SoulFellCoins),
                Goods(SoulOfLevel(pending - 1), 1),
            });
    }

    // The poll: the target's progress, the player's place and the event's
    // three strongest fighters.
    private LoopbackReply SoulEntries(Account account)
    {
        Dictionary<string, object> result = SoulResult(account.player);
        if (result != null)
            return Ok(result);
        Dictionary<string, object> answer = SoulState(account, ChallengeEventState.Long2Key, ChallengeEventState.Int4Key);
        List<Account> fighters = new List<Account>();
        foreach (Account other in m_Accounts.Values)
        {
            if (Count(other.player, SoulDamageCount) > 0)
                fighters.Add(other);
        }
        fighters.Sort((a, b) => Count(b.player, SoulDamageCount).CompareTo(Count(a.player, SoulDamageCount)));
        List<object> entries = new List<object>();
        for (int i = 0; i < fighters.Count && i < 3; i++)
            entries.Add(Values(ChallengeEventEntry.NameKey, fighters[i].player.name, ChallengeEventEntry.IdKey, Number(i + 1)));
        answer[ChallengeEventManager.EntryListKey] = entries;
        return Ok(answer);
    }

    private static void DescribeSouls(PlayerState player, Dictionary<string, object> described)
    {
        described["souls"] = Values("level", Count(player, SoulLevelCount), "fights", Count(player, SoulFightsCount),
                                    "damage", Count(player, SoulDamageCount), "roundDamage",
                                    Count(player, SoulRoundDamageCount), "boosts", Count(player, SoulBoostsCount),
                                    "best", Count(player, SoulScoreCount),
                                    "resultPending", Count(player, SoulResultCount));
    }
}
