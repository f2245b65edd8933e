using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The legion commands on the loopback game server (codes 3301-3399). The
// server keeps the player's legion id ("0": none), a list of legions served
// two per page and which of them the player applied to, and the legion's
// members. A member action other than "Quit" by a player who does not lead
// the legion is refused (30090): the window's own refusal is only help.
internal static class LoopbackLegion
{
    public const int LegionId = SampleGameContent.LegionIdCode;
    public const int Details = 3302;
    public const int List = 3303;
    public const int Members = 3304;
    public const int MemberAction = 3305;
    public const int JoinAction = 3306;
    public const int Edit = 3307;
    public const int NotLeader = 30090;
    public const int PageSize = 2;
    public const string Leader = "lead-1";

    public static string playerLegion;
    public static string playerAccount;
    public static readonly List<string> legions = new List<string>();
    public static readonly List<string> applied = new List<string>();
    public static readonly List<string> members = new List<string>();

    public static void Reset(string legion, string account)
    {
        playerLegion = legion;
        playerAccount = account;
        legions.Clear();
        legions.AddRange(new[] { "L1", "L2", "L3" });
        applied.Clear();
        applied.Add("L2");
        members.Clear();
        members.Add(Leader);
        if (account != Leader)
            members.Add(account);
        members.Add("m-3");
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(LegionId, request => Ok("\"" + LegionKeys.LegionId + "\":\"" + playerLegion + "\""));
        answers.Add(Details, request => Ok(InfoMember() + "," + MembersMember()));
        answers.Add(List, AnswerList);
        answers.Add(Members, request => Ok(MembersMember()));
        answers.Add(MemberAction, AnswerMemberAction);
        answers.Add(JoinAction, AnswerJoinAction);
        answers.Add(Edit, request => Ok("\"" + LegionKeys.LegionId + "\":\"" + playerLegion + "\""));
    }

    private static LoopbackReply AnswerList(LoopbackRequest request)
    {
        int page = int.Parse(Convert.ToString(request.Data(LegionTraffic.Page), CultureInfo.InvariantCulture),
                             CultureInfo.InvariantCulture);
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(LegionTraffic.AppliedIds).Append("\":[");
        for (int i = 0; i < applied.Count; i++)
            json.Append(i > 0 ? "," : "").Append('"').Append(applied[i]).Append('"');
        json.Append("],\"").Append(LegionKeys.Time).Append("\":\"1999\",\"").Append(LegionTraffic.LegionList).Append("\":[");
        int first = (page - 1) * PageSize;
        for (int i = first; i < Math.Min(first + PageSize, legions.Count); i++)
            json.Append(i > first ? "," : "").Append(ListEntry(legions[i]));
        json.Append(']');
        return Ok(json.ToString());
    }

    private static LoopbackReply AnswerMemberAction(LoopbackRequest request)
    {
        string operation = Convert.ToString(request.Data(LegionTraffic.Operation), CultureInfo.InvariantCulture);
        if (operation != EnumLegionMemberActionType.Quit.ToString() && playerAccount != Leader)
            return LoopbackReply.Result(NotLeader);
        string target = Convert.ToString(request.Data(LegionTraffic.Target), CultureInfo.InvariantCulture);
        if (operation == EnumLegionMemberActionType.Expel.ToString())
            members.Remove(target);
        return Ok(InfoMember() + "," + MembersMember());
    }

    private static LoopbackReply AnswerJoinAction(LoopbackRequest request)
    {
        string legion = Convert.ToString(request.Data(LegionKeys.LegionId), CultureInfo.InvariantCulture);
        string operation = Convert.ToString(request.Data(LegionTraffic.Operation), CultureInfo.InvariantCulture);
        if (operation == EnumLegionJoinActionType.Apply.ToString() && !applied.Contains(legion))
            applied.Add(legion);
        else if (operation == EnumLegionJoinActionType.CancelApply.ToString())
            applied.Remove(legion);
        else if (operation == EnumLegionJoinActionType.Leave.ToString())
            playerLegion = LegionTraffic.NoLegion;
        return Ok("\"" + LegionKeys.LegionId + "\":\"" + legion + "\"");
    }

    private static string InfoMember()
    {
        return "\"" + LegionTraffic.InfoSection + "\":{" + Pair(LegionKeys.LegionId, playerLegion) + "," +
               Pair(LegionKeys.LegionText1, "t1") + "," + Pair(LegionKeys.LegionText2, "t2") + "," +
               Pair(LegionKeys.LegionText3, "t3") + "," + Pair(LegionKeys.Level, "3") + "," +
               Pair(LegionKeys.LeaderId, Leader) + "," + Pair(LegionKeys.LegionValue1, "1") + "," +
               Pair(LegionKeys.LegionValue2, "2") + "," + Pair(LegionKeys.LegionAmount1, "10") + "," +
               Pair(LegionKeys.LegionAmount2, "20") + "}";
    }

    private static string MembersMember()
    {
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(LegionTraffic.MemberList).Append("\":[");
        for (int i = 0; i < members.Count; i++)
        {
            json.Append(i > 0 ? "," : "").Append('{').Append(Pair(LegionKeys.AccountId, members[i])).Append(',')
                .Append(Pair(LegionKeys.PlayerName, "N" + i)).Append(',').Append(Pair(LegionKeys.Level, (10 + i).ToString()));
            foreach (string key in new[] { LegionKeys.PlayerValueA, LegionKeys.PlayerAmountA, LegionKeys.PlayerValueB,
                                           LegionKeys.PlayerAmountB, LegionKeys.MemberAmountC, LegionKeys.MemberAmountD,
                                           LegionKeys.MemberAmountE, LegionKeys.MemberAmountF, LegionKeys.MemberValue1,
                                           LegionKeys.MemberValue2 })
                json.Append(',').Append(Pair(key, "0"));
            json.Append(',').Append(Pair(LegionKeys.MemberFlag, "False")).Append('}');
        }
        return json.Append(']').ToString();
    }

    private static string ListEntry(string legion)
    {
        StringBuilder json = new StringBuilder("{");
        json.Append(Pair(LegionKeys.LegionId, legion)).Append(',').Append(Pair(LegionKeys.LeaderId, "x"))
            .Append(',').Append(Pair(LegionKeys.ListText1, "a")).Append(',').Append(Pair(LegionKeys.LegionText1, "b"))
            .Append(',').Append(Pair(LegionKeys.LegionText2, "c"));
        foreach (string key in new[] { LegionKeys.ListValue1, LegionKeys.ListValue2, LegionKeys.ListAmount1,
                                       LegionKeys.SharedValue, LegionKeys.PlayerValueB, LegionKeys.Level,
                                       LegionKeys.LegionValue1, LegionKeys.LegionValue2, LegionKeys.LegionAmount2 })
            json.Append(',').Append(Pair(key, "1"));
        return json.Append('}').ToString();
    }

    private static string Pair(string key, string value)
    {
        return "\"" + key + "\":\"" + value + "\"";
    }

    private static LoopbackReply Ok(string members)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + members + "}");
    }
}
