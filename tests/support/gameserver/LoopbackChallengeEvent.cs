using System;
using System.Collections.Generic;
using System.Globalization;

// The challenge event's commands on the loopback game server: the situation
// is the player's progress (int2 = 3), an action of value 0 fails and any
// other succeeds without a result, and the entry list has one entry. Numbers
// are answered as text, as the game server does.
internal static class LoopbackChallengeEvent
{
    public const int Info = SampleGameContent.ChallengeInfoCode;
    public const int Action = 2802;
    public const int Challenge = 2803;
    public const int StateUpdate = 2804;
    public const int Entries = 2805;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Info, request => Reply("\"" + ChallengeEventManager.KindKey + "\":\"1\",\"" +
                                           ChallengeEventManager.InfoValueKey + "\":\"4\"," + State(3)));
        answers.Add(Action, AnswerAction);
        answers.Add(Entries, request => Reply("\"" + ChallengeEventManager.ResultFlagKey + "\":\"false\",\"" +
                                              ChallengeEventState.Long2Key + "\":\"8\",\"" + ChallengeEventState.Int4Key +
                                              "\":\"9\",\"" + ChallengeEventManager.EntryListKey + "\":[{\"" +
                                              ChallengeEventEntry.NameKey + "\":\"first\",\"" + ChallengeEventEntry.IdKey +
                                              "\":\"31\"}]"));
    }

    private static LoopbackReply AnswerAction(LoopbackRequest request)
    {
        long value = Convert.ToInt64(request.Data(ChallengeEventManager.ActionParam), CultureInfo.InvariantCulture);
        return Reply("\"" + ChallengeEventManager.ActionFlagKey + "\":\"" + (value != 0 ? "true" : "false") + "\",\"" +
                     ChallengeEventManager.ResultFlagKey + "\":\"false\",\"" + ChallengeEventState.Int2Key + "\":\"" +
                     (3 + value) + "\",\"" + ChallengeEventState.Int4Key + "\":\"1\",\"" + ChallengeEventState.Long4Key +
                     "\":\"2\"");
    }

    private static string State(int int2)
    {
        string[] keys =
        {
            ChallengeEventState.Int1Key, ChallengeEventState.Long1Key, ChallengeEventState.Int2Key, ChallengeEventState.Long2Key,
            ChallengeEventState.Long3Key, ChallengeEventState.Int3Key, ChallengeEventState.Int4Key, ChallengeEventState.Long4Key,
            ChallengeEventState.Long5Key,
        };
        List<string> fields = new List<string>();
        for (int i = 0; i < keys.Length; i++)
            fields.Add("\"" + keys[i] + "\":\"" + (keys[i] == ChallengeEventState.Int2Key ? int2 : i + 10) + "\"");
        return string.Join(",", fields.ToArray());
    }

    private static LoopbackReply Reply(string fields)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + fields + "}");
    }
}
