using System;
using System.Collections.Generic;

// The progress list's and the official events' commands on the loopback
// game server, answered as the game server does (numbers as text): an entry
// action grants two of one item; the list holds one entry of the attention
// kind at value 6 and two ids; the official events make event 1105004
// current with one quad section.
internal static class LoopbackEventFeatures
{
    public const int EntryAction = 3701;
    public const int ProgressList = 3702;
    public const int OfficialEvents = SampleGameContent.OfficialEventsCode;
    public const int RewardGoods = 10010002;
    public const int EntryId = 20001;
    public const int CurrentEvent = 1105004;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(EntryAction, request => Reply("\"" + GoodsLists.RewardListKey + "\":[{\"" + GoodsBean.ConfigIdKey +
                                                  "\":\"" + RewardGoods + "\",\"" + GoodsBean.CountKey + "\":\"2\"}]"));
        answers.Add(ProgressList, request => Reply(
            "\"" + ProgressListManager.ContainerKey + "\":{\"" + ProgressListManager.EntryListKey + "\":[{\"" +
            ProgressListManager.EntryIdKey + "\":\"" + EntryId + "\",\"" + ProgressListManager.ValueKey + "\":\"6\"}],\"" +
            ProgressListManager.IdListKey + "\":[\"1\",\"2\"]}"));
        answers.Add(OfficialEvents, request => Reply(
            "\"" + OfficialEventsManager.CurrentEventKey + "\":\"" + CurrentEvent + "\",\"" +
            OfficialEventsManager.SectionsKey + "\":{\"" + OfficialEventsManager.QuadSection + "\":{\"" + EventKeys.First +
            "\":\"3\",\"" + EventKeys.Second + "\":\"0\",\"" + EventKeys.Third + "\":\"0\",\"" + EventKeys.Fourth +
            "\":\"0\"},\"1106008\":{\"" + EventKeys.First + "\":\"9\"}}"));
    }

    private static LoopbackReply Reply(string fields)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + fields + "}");
    }
}
