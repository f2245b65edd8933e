using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The talisman debris and snatch commands on the loopback game server. The
// server keeps the player's pieces of the sample talisman: the list answers
// them, a contest lets its fight begin and a fight reported won wins the
// piece (the robot target is the one every list starts with, and the only
// one of the tutorial's guided list), the quick snatch wins the piece in
// two fights, and a compose takes one of each piece (refused with 20113,
// the pieces answered as they are, while one is missing).
internal static class LoopbackTalisman
{
    public const int Refused = 20113;
    public const int WonCoins = 250;
    public const int WonExperience = 40;
    public const int DrawnCoins = 120;
    public const string RivalKey = "p7";
    public const string RivalName = "Rival";
    public const string RobotName = "Training dummy";

    private static readonly SortedDictionary<int, int> s_Pieces = new SortedDictionary<int, int>();

    static LoopbackTalisman()
    {
        Reset();
    }

    public static int Code(string request)
    {
        return SampleGameContent.FirstTalismanCode + Array.IndexOf(SampleGameContent.TalismanRequests, request);
    }

    // The pieces the player holds of the sample talisman, in piece order.
    public static void Reset(params int[] counts)
    {
        lock (s_Pieces)
        {
            s_Pieces.Clear();
            for (int i = 0; i < SampleGameContent.TalismanPieces; i++)
                s_Pieces[SampleGameContent.FirstTalismanPiece + i] = i < counts.Length ? counts[i] : 0;
        }
    }

    public static int Held(int piece)
    {
        lock (s_Pieces)
        {
            int count;
            return s_Pieces.TryGetValue(piece, out count) ? count : 0;
        }
    }

    // The pieces as the player data lists them.
    public static Dictionary<string, object> PieceList()
    {
        List<object> pieces = new List<object>();
        lock (s_Pieces)
        {
            foreach (KeyValuePair<int, int> piece in s_Pieces)
                pieces.Add(new Dictionary<string, object>
                {
                    { TreasureDebrisItemData.IdKey, piece.Key.ToString(CultureInfo.InvariantCulture) },
                    { TreasureDebrisItemData.CountKey, piece.Value.ToString(CultureInfo.InvariantCulture) },
                });
        }
        return new Dictionary<string, object> { { FeatureManager503.FragmentListKey, pieces } };
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Code(FeatureManager503.DebrisListRequest), request => Pieces(0));
        answers.Add(Code(FeatureManager503.OpponentsRequest), request => Targets(true));
        answers.Add(Code(FeatureManager503.GuidedOpponentsRequest), request => Targets(false));
        answers.Add(Code(FeatureManager503.SelectionRequest), request => LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager503.SelectionResultKey + "\":0}"));
        answers.Add(Code(FeatureManager503.ContestRequest), AnswerContest);
        answers.Add(Code(FeatureManager503.TutorialContestRequest), AnswerContest);
        answers.Add(SampleGameContent.ContestReportCode, AnswerReport);
        answers.Add(Code(FeatureManager503.QuickSnatchRequest), AnswerQuickSnatch);
        answers.Add(Code(FeatureManager503.ComposeRequest), AnswerCompose);
    }

    private static LoopbackReply Targets(bool withRival)
    {
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":0,\"").Append(FeatureManager503.OpponentListKey)
            .Append("\":[").Append(Target(FeatureManager503.PlainOpponentKey, RobotName, 12));
        if (withRival)
            json.Append(',').Append(Target(RivalKey, RivalName, 31));
        return LoopbackReply.Json(json.Append("]}").ToString());
    }

    private static string Target(string key, string name, int level)
    {
        return "{\"" + FragmentOpponentInfo.KeyKey + "\":\"" + key + "\",\"" + FragmentOpponentInfo.NameKey + "\":\"" + name +
               "\",\"" + FragmentOpponentInfo.LevelKey + "\":\"" + level + "\",\"" + FragmentOpponentInfo.ValueKey +
               "\":\"" + (level * 100) + "\",\"heroes\":[\"" + SampleGameContent.KnightHero + "\",\"" + SampleGameContent.MageHero +
               "\"]}";
    }

    // The contest lets its fight begin; the game fights it and reports it.
    private static LoopbackReply AnswerContest(LoopbackRequest request)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0}");
    }

    // A fight reported won brings the piece fought for; the tutorial's
    // names no piece: it is for the first one missing.
    private static LoopbackReply AnswerReport(LoopbackRequest request)
    {
        int piece;
        bool won = Convert.ToString(request.Data(FeatureManager503.ReportWonKey), CultureInfo.InvariantCulture) == "True";
        if (!TryInt(request.Data(FeatureManager503.FragmentIdKey), out piece) || piece == 0)
            piece = FirstMissing();
        if (won)
            Add(piece, 1);
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":0,\"").Append(FeatureManager503.ResultKey).Append("\":\"")
            .Append(won ? 1 : 0).Append("\",\"").Append(FeatureManager503.GoodsKey).Append("\":[")
            .Append(Goods(PlayerAttributeStore.Coins, WonCoins)).Append(',').Append(Goods(PlayerAttributeStore.Experience, WonExperience));
        if (won)
            json.Append(',').Append(Goods(piece, 1));
        json.Append("],\"").Append(FeatureManager503.DrawsKey).Append("\":[").Append(Draw(PlayerAttributeStore.Coins, DrawnCoins, true))
            .Append(',').Append(Draw(PlayerAttributeStore.Experience, 10, false)).Append(',').Append(Draw(piece, 1, false));
        return LoopbackReply.Json(json.Append("]}").ToString());
    }

    private static LoopbackReply AnswerQuickSnatch(LoopbackRequest request)
    {
        int piece;
        if (!TryInt(request.Data(FeatureManager503.FragmentIdKey), out piece) || !s_Pieces.ContainsKey(piece))
            return LoopbackReply.Result(Refused);
        Add(piece, 1);
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager503.AttemptsKey + "\":\"2\",\"" +
                                  FeatureManager503.WonGoodsKey + "\":[" + Goods(piece, 1) + "],\"" + FeatureManager503.GainsKey +
                                  "\":[" + Goods(PlayerAttributeStore.Coins, 2 * WonCoins) + "]}");
    }

    private static LoopbackReply AnswerCompose(LoopbackRequest request)
    {
        int talisman;
        if (!TryInt(request.Data(FeatureManager503.TalismanIdKey), out talisman) || talisman != SampleGameContent.SampleTalisman)
            return Pieces(Refused);
        lock (s_Pieces)
        {
            foreach (int count in s_Pieces.Values)
                if (count < 1)
                    return Pieces(Refused);
            foreach (int piece in new List<int>(s_Pieces.Keys))
                s_Pieces[piece]--;
        }
        return Pieces(0);
    }

    private static LoopbackReply Pieces(int result)
    {
        StringBuilder json = new StringBuilder();
        json.Append("{\"").Append(NetProtocol.ResultKey).Append("\":").Append(result).Append(",\"")
            .Append(FeatureManager503.FragmentListKey).Append("\":[");
        lock (s_Pieces)
        {
            bool first = true;
            foreach (KeyValuePair<int, int> piece in s_Pieces)
            {
                json.Append(first ? "" : ",").Append("{\"").Append(TreasureDebrisItemData.IdKey).Append("\":\"").Append(piece.Key)
                    .Append("\",\"").Append(TreasureDebrisItemData.CountKey).Append("\":\"").Append(piece.Value).Append("\"}");
                first = false;
            }
        }
        return LoopbackReply.Json(json.Append("]}").ToString());
    }

    private static int FirstMissing()
    {
        lock (s_Pieces)
        {
            foreach (KeyValuePair<int, int> piece in s_Pieces)
                if (piece.Value == 0)
                    return piece.Key;
        }
        return SampleGameContent.FirstTalismanPiece;
    }

    private static void Add(int piece, int count)
    {
        lock (s_Pieces)
        {
            if (s_Pieces.ContainsKey(piece))
                s_Pieces[piece] += count;
        }
    }

    private static string Goods(int id, int count)
    {
        return "{\"" + GoodsBean.ConfigIdKey + "\":\"" + id + "\",\"" + GoodsBean.CountKey + "\":\"" + count + "\"}";
    }

    private static string Draw(int id, int count, bool chosen)
    {
        return "{\"" + DrawInfoItemData.IdKey + "\":\"" + id + "\",\"" + DrawInfoItemData.CountKey + "\":\"" + count + "\",\"" +
               DrawInfoItemData.FlagKey + "\":\"" + (chosen ? "1" : "0") + "\"}";
    }

    private static bool TryInt(object value, out int number)
    {
        return int.TryParse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out number);
    }
}
