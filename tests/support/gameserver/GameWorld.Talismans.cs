using System;
using System.Collections.Generic;

// The talisman pieces and the snatches on the game server's world, each
// player's own. The list answers the player's pieces of the sample
// talisman; the targets are a training dummy (the one every list starts
// with, and the only one of the tutorial's guided list) and a player of the
// world. A snatch's contest spends the fight's energy and answers the
// opponent's lineup; the game fights it and reports how it went, and a fight
// the server takes as won brings the piece; the quick snatch wins the piece
// in two fights; each pays what its answer names. A compose takes one of
// each piece and puts the talisman in the player's treasure bag (refused,
// the pieces answered as they are, while one is missing).
internal sealed partial class GameWorld
{
    public const int ComposeRefusedResult = LoopbackTalisman.Refused;
    public const int SnatchCoins = LoopbackTalisman.WonCoins;
    public const int SnatchExperience = LoopbackTalisman.WonExperience;
    public const int QuickSnatchFights = 2;
    public const string DummyName = LoopbackTalisman.RobotName;
    public const int DummyLevel = 12;

    public sealed partial class PlayerState
    {
        // Piece record -> how many the player holds; every piece of the
        // sample talisman is listed, at 0 while none is held.
        public readonly SortedDictionary<int, int> talismanPieces = new SortedDictionary<int, int>();
    }

    private static int TalismanPiece(int i)
    {
        return SampleGameContent.FirstTalismanPiece + i;
    }

    private static void SetTalismanPieces(PlayerState player, params int[] counts)
    {
        player.talismanPieces.Clear();
        for (int i = 0; i < SampleGameContent.TalismanPieces; i++)
            player.talismanPieces[TalismanPiece(i)] = i < counts.Length ? counts[i] : 0;
    }

    private static int PiecesHeld(PlayerState player, int piece)
    {
        int count;
        return player.talismanPieces.TryGetValue(piece, out count) ? count : 0;
    }

    private void AddTalismanFeatures()
    {
        m_Features[LoopbackTalisman.Code(FeatureManager503.DebrisListRequest)] = account => Ok(TalismanPiecesOf(account.player));
        m_Features[SampleGameContent.ContestStateCode] = account => Ok(TalismanPiecesOf(account.player));
        m_Features[LoopbackTalisman.Code(FeatureManager503.OpponentsRequest)] = account => Ok(SnatchTargets(true));
        m_Features[LoopbackTalisman.Code(FeatureManager503.GuidedOpponentsRequest)] = account => Ok(SnatchTargets(false));
        m_Features[LoopbackTalisman.Code(FeatureManager503.SelectionRequest)] =
            account => Ok(Values(FeatureManager503.SelectionResultKey, 0));
        m_Features[LoopbackTalisman.Code(FeatureManager503.ContestRequest)] = Contest;
        m_Features[LoopbackTalisman.Code(FeatureManager503.TutorialContestRequest)] = Contest;
        m_Features[SampleGameContent.ContestReportCode] = ContestReport;
        m_Features[LoopbackTalisman.Code(FeatureManager503.QuickSnatchRequest)] = QuickSnatch;
        m_Features[LoopbackTalisman.Code(FeatureManager503.ComposeRequest)] = ComposeTalisman;
    }

    // The pieces as the player data and the debris answers list them.
    private static Dictionary<string, object> TalismanPiecesOf(PlayerState player)
    {
        List<object> pieces = new List<object>();
        foreach (KeyValuePair<int, int> piece in player.talismanPieces)
            pieces.Add(Values(TreasureDebrisItemData.IdKey, Number(piece.Key), TreasureDebrisItemData.CountKey,
                              Number(piece.Value)));
        return Values(FeatureManager503.FragmentListKey, pieces);
    }

    // The rival: the third player of the world, with its lineup.
    private static SampleGameContent.Resident SnatchRival
    {
        get { return SampleGameContent.Residents[2]; }
    }

    private static Dictionary<string, object> SnatchTargets(bool withRival)
    {
        List<object> targets = new List<object>
        {
            SnatchTarget(FeatureManager503.PlainOpponentKey, DummyName, DummyLevel,
                         new[] { SampleGameContent.KnightHero, SampleGameContent.MageHero }),
        };
        if (withRival)
            targets.Add(SnatchTarget(SnatchRival.account, SnatchRival.name, SnatchRival.level, SnatchRival.lineup));
        return Values(FeatureManager503.OpponentListKey, targets);
    }

    private static Dictionary<string, object> SnatchTarget(string key, string name, int level, int[] heroes)
    {
        List<object> lineup = new List<object>();
        foreach (int hero in heroes)
            lineup.Add(Number(hero));
        return Values(FragmentOpponentInfo.KeyKey, key, FragmentOpponentInfo.NameKey, name, FragmentOpponentInfo.LevelKey,
                      Number(level), FragmentOpponentInfo.ValueKey, Number(level * 100), "heroes", lineup);
    }

    // A snatch's fight, from the contest's answer until its report: the
    // piece fought for and the opponent; no piece while none is.
    public sealed partial class PlayerState
    {
        public int snatchPiece;
        public string snatchTarget;
    }

    public const int SnatchEnergy = 2;
    public const string SnatchFightsCount = "snatch.fights";

    // The contest's go-ahead: the piece and the opponent checked, the
    // fight's energy spent, the opponent's lineup to fight. The fight is
    // the game's; its report (below) says how it went. The tutorial's
    // contest names no piece: it is for the first one missing, against
    // the dummy.
    private LoopbackReply Contest(Account account)
    {
        PlayerState player = account.player;
        string target = TextParam(FeatureManager503.OpponentKeyKey);
        int piece;
        object named = m_Current.Data(FeatureManager503.FragmentIdKey);
        if (named == null)
        {
            piece = FirstMissingPiece(player);
            target = FeatureManager503.PlainOpponentKey;
        }
        else
        {
            piece = IntParam(FeatureManager503.FragmentIdKey);
            if (!player.talismanPieces.ContainsKey(piece))
                return LoopbackReply.Result(UnknownThingResult);
        }
        Account rival = target == FeatureManager503.PlainOpponentKey ? null : FindAccountLocked(target);
        if (rival == null && target != FeatureManager503.PlainOpponentKey || rival != null && target != SnatchRival.account)
            return LoopbackReply.Result(UnknownThingResult);
        // The tutorial's fight is on the house.
        int energy = named == null ? 0 : SnatchEnergy;
        if (Energy(player) < energy)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, EnergySpentCount, Count(player, EnergySpentCount) + energy);
        player.snatchPiece = piece;
        player.snatchTarget = target;
        Notify();
        Dictionary<string, object> answer = rival != null ? LineupToFight(rival.player) : DummyLineup();
        return Ok(PushValues(answer, player));
    }

    // The reported fight: only the one the contest let begin, once. The
    // server cannot replay it: it takes a win only with a record of the
    // fight and a lineup at least as strong as the opponent's (as the
    // arena does). A win brings coins, experience and the piece; a loss
    // some experience.
    private LoopbackReply ContestReport(Account account)
    {
        PlayerState player = account.player;
        int piece = player.snatchPiece;
        string target = player.snatchTarget;
        if (piece == 0 || IntParam(FeatureManager503.FragmentIdKey) != piece ||
            TextParam(FeatureManager503.OpponentKeyKey) != target)
            return LoopbackReply.Result(UnknownThingResult);
        player.snatchPiece = 0;
        player.snatchTarget = null;
        SetCount(player, SnatchFightsCount, Count(player, SnatchFightsCount) + 1);
        bool dummy = target == FeatureManager503.PlainOpponentKey;
        Account rival = dummy ? null : FindAccountLocked(target);
        int opponentValue = rival != null ? FightValue(rival.player) : DummyLevel * 100;
        bool won = IsTrue(m_Current.Data(FeatureManager503.ReportWonKey)) &&
                   ReportedRounds(TextParam(FeatureManager503.ReportRecordKey)) > 0 && FightValue(player) >= opponentValue;
        int coins = won ? SnatchCoins : 0;
        int experience = won ? SnatchExperience : SnatchExperience / 4;
        player.coins += coins;
        player.experience += experience;
        int levels = RaiseLevelAndPay(player);
        List<object> goods = new List<object> { Goods(PlayerAttributeStore.Experience, experience) };
        if (won)
        {
            goods.Insert(0, Goods(PlayerAttributeStore.Coins, coins));
            player.talismanPieces[piece] = PiecesHeld(player, piece) + 1;
            goods.Add(Goods(piece, 1));
        }
        player.rewards.Add("snatch " + (won ? "won piece " + Number(piece) + " from " : "lost to ") + target + " coins x" +
                           Number(coins));
        Notify();
        List<object> draws = new List<object>();
        if (won)
        {
            // The turned card's coins; what the other two held (shown only).
            draws.Add(SnatchDraw(PlayerAttributeStore.Coins, LoopbackTalisman.DrawnCoins, true));
            draws.Add(SnatchDraw(SampleGameContent.Potion, 1, false));
            draws.Add(SnatchDraw(SampleGameContent.Herb, 1, false));
        }
        Dictionary<string, object> answer = Values(FeatureManager503.ResultKey, won ? "1" : "0", FeatureManager503.GoodsKey,
                                                   goods, FeatureManager503.DrawsKey, draws);
        Commands(answer)["TreasureDebrisUpdateCommand"] = TalismanPiecesOf(player)[FeatureManager503.FragmentListKey];
        return Ok(PushLevel(PushValues(answer, player), player, levels));
    }

    // The rival's lineup as the fight reads it: its heroes at their levels.
    private static Dictionary<string, object> LineupToFight(PlayerState rival)
    {
        List<object> units = new List<object>();
        List<object> ids = new List<object>();
        foreach (long id in rival.lineup)
        {
            units.Add(HeroEntry(rival, id));
            ids.Add(Number(id));
        }
        return OpponentSections(rival.name, rival.level, units, ids, FightValue(rival));
    }

    // The training dummy's two heroes, at its level.
    private static Dictionary<string, object> DummyLineup()
    {
        int[] heroes = { SampleGameContent.KnightHero, SampleGameContent.MageHero };
        List<object> units = new List<object>();
        List<object> ids = new List<object>();
        for (int i = 0; i < heroes.Length; i++)
        {
            long id = DummyUnitBase + i;
            units.Add(new Dictionary<string, object>
            {
                { PlayerDataKeys.UnitId, Number(id) }, { PlayerDataKeys.UnitLevel, Number(DummyLevel) },
                { PlayerDataKeys.UnitAdvance, "0" }, { PlayerDataKeys.UnitExp, "0" },
                { PlayerDataKeys.UnitPrototypeId, Number(heroes[i]) },
                { PlayerDataKeys.UnitIdTable, new Dictionary<string, object>() },
            });
            ids.Add(Number(id));
        }
        return OpponentSections(DummyName, DummyLevel, units, ids, DummyLevel * 100);
    }

    private const long DummyUnitBase = 990001;

    private static Dictionary<string, object> OpponentSections(string name, int level, List<object> units, List<object> ids,
                                                               int value)
    {
        return new Dictionary<string, object>
        {
            { OpponentLineupReader.TableSection, Values(OpponentLineupReader.Table, new Dictionary<string, object>()) },
            { OpponentLineupReader.PlayerSection, new Dictionary<string, object>
                {
                    { OpponentLineupReader.Units, units }, { OpponentLineupReader.FirstIds, ids },
                    { RankingKeys.ValueD, Number(level) }, { "attributes", new List<object>() },
                    { "equipment", new List<object>() }, { RankingKeys.ExtraText, name },
                    { "greatSoldiers", new List<object>() }, { OpponentLineupReader.Treasures, new List<object>() },
                    { "ownValue", Number(value) }, { OpponentLineupReader.SecondIds, ids },
                } },
        };
    }

    private static Dictionary<string, object> SnatchDraw(int id, int count, bool chosen)
    {
        return Values(DrawInfoItemData.IdKey, Number(id), DrawInfoItemData.CountKey, Number(count), DrawInfoItemData.FlagKey,
                      chosen ? "1" : "0");
    }

    private static int FirstMissingPiece(PlayerState player)
    {
        foreach (KeyValuePair<int, int> piece in player.talismanPieces)
        {
            if (piece.Value == 0)
                return piece.Key;
        }
        return SampleGameContent.FirstTalismanPiece;
    }

    // The quick snatch fights the dummy a few times at once, each fight for
    // its energy: each pays what its row in the result shows (gold and
    // experience by the player's level), the last wins the piece.
    public const int QuickFightCoinsPerLevel = (int)QuickSnatchRow.SecondPerLevel;
    public const int QuickFightExperiencePerLevel = (int)QuickSnatchRow.FirstPerLevel;

    private LoopbackReply QuickSnatch(Account account)
    {
        PlayerState player = account.player;
        int piece = IntParam(FeatureManager503.FragmentIdKey);
        if (!player.talismanPieces.ContainsKey(piece))
            return LoopbackReply.Result(ComposeRefusedResult);
        // As many fights as the energy pays for, up to the ones it takes.
        int fights = System.Math.Min(QuickSnatchFights, (int)(Energy(player) / SnatchEnergy));
        if (fights < 1)
            return LoopbackReply.Result(NotEnoughResult);
        SetCount(player, EnergySpentCount, Count(player, EnergySpentCount) + fights * SnatchEnergy);
        int coins = fights * QuickFightCoinsPerLevel * player.level;
        int experience = fights * QuickFightExperiencePerLevel * player.level;
        player.talismanPieces[piece] = PiecesHeld(player, piece) + 1;
        player.coins += coins;
        player.experience += experience;
        int levels = RaiseLevelAndPay(player);
        player.rewards.Add("quick snatch won piece " + Number(piece) + " coins x" + Number(coins));
        Notify();
        // The gains shown after the result are the gold; each fight's row
        // names its experience.
        Dictionary<string, object> answer = Values(FeatureManager503.AttemptsKey, Number(fights),
                                                   FeatureManager503.WonGoodsKey, new List<object> { Goods(piece, 1) },
                                                   FeatureManager503.GainsKey,
                                                   new List<object> { Goods(PlayerAttributeStore.Coins, coins) });
        Commands(answer)["TreasureDebrisUpdateCommand"] = TalismanPiecesOf(player)[FeatureManager503.FragmentListKey];
        return Ok(PushLevel(PushValues(answer, player), player, levels));
    }

    private LoopbackReply ComposeTalisman(Account account)
    {
        PlayerState player = account.player;
        if (IntParam(FeatureManager503.TalismanIdKey) != SampleGameContent.SampleTalisman)
            return Refusal(ComposeRefusedResult, TalismanPiecesOf(player));
        foreach (int count in player.talismanPieces.Values)
        {
            if (count < 1)
                return Refusal(ComposeRefusedResult, TalismanPiecesOf(player));
        }
        foreach (int piece in new List<int>(player.talismanPieces.Keys))
            player.talismanPieces[piece]--;
        long id = NextTalismanId(player);
        TalismanState made = new TalismanState { id = id, record = SampleGameContent.SampleTalisman };
        player.talismans[id] = made;
        player.rewards.Add("compose talisman " + Number(SampleGameContent.SampleTalisman));
        Notify();
        Dictionary<string, object> answer = TalismanPiecesOf(player);
        Commands(answer)["TreasureUpdateCommand"] = new List<object> { TalismanEntry(made) };
        return Ok(answer);
    }

    // A refusal that brings the state as it stands.
    private static LoopbackReply Refusal(int result, Dictionary<string, object> answer)
    {
        answer[NetProtocol.ResultKey] = result;
        return LoopbackReply.Json(JsonCodec.Serialize(answer));
    }

    // ---- The state file.

    private static void DescribeTalismanPieces(PlayerState player, Dictionary<string, object> described)
    {
        Dictionary<string, object> pieces = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> piece in player.talismanPieces)
            pieces[Number(piece.Key)] = piece.Value;
        described["talismanPieces"] = pieces;
        // The energy the snatches (and the arena) spend, as the game shows
        // it; kept as what was spent, so not read back.
        described["energy"] = Energy(player);
    }

    // A state file written before the pieces were each player's has none:
    // the player holds none.
    private static void ReadTalismanPieces(PlayerState player, StateReader entry)
    {
        SetTalismanPieces(player);
        if (!entry.Has("talismanPieces"))
            return;
        foreach (KeyValuePair<long, long> piece in entry.NumberMap("talismanPieces"))
        {
            if (!player.talismanPieces.ContainsKey((int)piece.Key) || piece.Value < 0 || piece.Value > int.MaxValue)
                throw new FormatException(entry.Place("talismanPieces") + " holds no piece of the talisman: " + Number(piece.Key));
            player.talismanPieces[(int)piece.Key] = (int)piece.Value;
        }
    }
}
