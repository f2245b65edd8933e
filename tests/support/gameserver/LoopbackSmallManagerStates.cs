using System;
using System.Collections.Generic;
using System.Globalization;

// More of the small feature managers' commands on the loopback game server
// (codes 2703-2706). The player effect answer is an effect of the requested
// type ending at the server time the test sets; the contest state answers
// the fragments with result 20113 (the framework still delivers it); the
// first ranking answers without its list; the task state lists three tasks
// with progress 40.
internal static class LoopbackSmallManagerStates
{
    public const int PlayerEffect = 2703;
    public const int ContestState = 2704;
    public const int FirstRanking = 2705;
    public const int TaskState = 2706;

    public static long effectEndTime;

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(PlayerEffect, AnswerEffect);
        answers.Add(ContestState, request => LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":20113,\"" + FeatureManager503.FragmentListKey + "\":[{\"" +
            TreasureDebrisItemData.IdKey + "\":\"963\",\"" + TreasureDebrisItemData.CountKey + "\":\"6\"}]}"));
        answers.Add(FirstRanking, request => LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0}"));
        answers.Add(TaskState, request => LoopbackReply.Json(
            "{\"" + NetProtocol.ResultKey + "\":0,\"" + FeatureManager516.StateKey + "\":{\"" + TaskProgressInfo.TaskListKey +
            "\":[" + Task(971, 3) + "," + Task(972, 5) + "," + Task(973, 1) + "],\"" + TaskProgressInfo.ClaimedKey +
            "\":[\"7\"],\"" + TaskProgressInfo.ProgressKey + "\":\"40\"}}"));
    }

    private static LoopbackReply AnswerEffect(LoopbackRequest request)
    {
        string type = Convert.ToString(request.Data(PlayerEffectManager.RequestValueKey), CultureInfo.InvariantCulture);
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + PlayerEffectManager.SingleEffectKey + "\":{\"" +
                                  PlayerEffectData.TypeKey + "\":\"" + type + "\",\"" + PlayerEffectData.EndTimeKey + "\":\"" +
                                  effectEndTime.ToString(CultureInfo.InvariantCulture) + "\"}}");
    }

    private static string Task(int id, int count)
    {
        return "{\"" + TaskProgressEntry.ConfigKey + "\":\"" + id + "\",\"count\":\"" + count + "\"}";
    }
}
