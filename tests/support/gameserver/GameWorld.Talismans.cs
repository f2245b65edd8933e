using System;
using System.Collections.Generic;

// The talisman pieces and the snatches on the game server's world, each
// player's own. The list answers the player's pieces of the sample
// talisman; the targets are a training dummy (the one every list starts
// with, and the only one of the tutorial's guided list) and a player of the
// world. A snatch of the dummy wins the piece fought for, a snatch of a
// player wins coins and experience only (the player keeps the piece); the
// quick snatch wins the piece in two fights; each pays what its answer
// names. A compose takes one of each piece and puts the talisman in the
// player's treasure bag (refused, the pieces answered as they are, while
// one is missing).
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

    // The piece fought for: the dummy gives it up, a player does not. The
    // tutorial's contest names no piece: it is for the first one missing.
    private LoopbackReply Contest(Account account)
    {
        PlayerState player = account.player;
        string target = TextParam(FeatureManager503.OpponentKeyKey);
        int piece;
        bool dummy = target == FeatureManager503.PlainOpponentKey;
        object named = m_Current.Data(FeatureManager503.FragmentIdKey);
        if (named == null)
        {
            piece = FirstMissingPiece(player);
            dummy = true;
        }
        else
        {
            piece = IntParam(FeatureManager503.FragmentIdKey);
            if (!player.talismanPieces.ContainsKey(piece))
                return LoopbackReply.Result(UnknownThingResult);
            if (!dummy && target != SnatchRival.account)
                return LoopbackReply.Result(UnknownThingResult);
        }
        player.coins += SnatchCoins;
        player.experience += SnatchExperience;
        RaiseLevel(player);
        List<object> goods = new List<object>
        {
            Goods(PlayerAttributeStore.Coins, SnatchCoins), Goods(PlayerAttributeStore.Experience, SnatchExperience),
        };
        if (dummy)
        {
            player.talismanPieces[piece] = PiecesHeld(player, piece) + 1;
            goods.Add(Goods(piece, 1));
        }
        player.rewards.Add("snatch " + (dummy ? "won piece " + Number(piece) : "kept by " + target) + " coins x" +
                           Number(SnatchCoins));
        Notify();
        List<object> draws = new List<object>
        {
            SnatchDraw(PlayerAttributeStore.Coins, LoopbackTalisman.DrawnCoins, true),
            SnatchDraw(PlayerAttributeStore.Experience, 10, false), SnatchDraw(piece, 1, false),
        };
        Dictionary<string, object> answer = Values(FeatureManager503.ResultKey, dummy ? "1" : "0", FeatureManager503.GoodsKey,
                                                   goods, FeatureManager503.DrawsKey, draws);
        Commands(answer)["TreasureDebrisUpdateCommand"] = TalismanPiecesOf(player)[FeatureManager503.FragmentListKey];
        return Ok(PushValues(answer, player));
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

    private LoopbackReply QuickSnatch(Account account)
    {
        PlayerState player = account.player;
        int piece = IntParam(FeatureManager503.FragmentIdKey);
        if (!player.talismanPieces.ContainsKey(piece))
            return LoopbackReply.Result(ComposeRefusedResult);
        player.talismanPieces[piece] = PiecesHeld(player, piece) + 1;
        player.coins += QuickSnatchFights * SnatchCoins;
        player.rewards.Add("quick snatch won piece " + Number(piece) + " coins x" + Number(QuickSnatchFights * SnatchCoins));
        Notify();
        Dictionary<string, object> answer = Values(FeatureManager503.AttemptsKey, Number(QuickSnatchFights),
                                                   FeatureManager503.WonGoodsKey, new List<object> { Goods(piece, 1) },
                                                   FeatureManager503.GainsKey,
                                                   new List<object> { Goods(PlayerAttributeStore.Coins, QuickSnatchFights * SnatchCoins) });
        Commands(answer)["TreasureDebrisUpdateCommand"] = TalismanPiecesOf(player)[FeatureManager503.FragmentListKey];
        return Ok(PushValues(answer, player));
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
