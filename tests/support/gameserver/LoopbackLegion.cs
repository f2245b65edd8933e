using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The legion commands on the loopback game server (codes 3301-3399). The
// server keeps the player's legion id ("0": none), its name, declaration,
// notice, leader and password, a list of legions served two per page and
// which of them the player applied to, the legion's members and the
// applications to it. A member action or an edit by a player who does not
// lead the legion is refused (30090): the window's own refusal is only
// help. Founding needs a name and no legion (30091). A password change, a
// dissolution or the password-confirmed member action with the wrong
// password is refused (30092); a founded legion has no password until its
// first change sets one. A member donates once a period (30093); the leader
// raises the legion a level for its funds while there is a next (30094);
// the shop counts every member's purchases; a member visits the hall free
// once a period, then for contribution, and the leader raises the hall up
// to the legion's level. Tests set the state with Reset;
// the game server program starts with a world where the player has no
// legion yet, may join at once and finds a few legions to apply to.
internal static class LoopbackLegion
{
    public const int LegionId = SampleGameContent.LegionIdCode;
    public const int Details = SampleGameContent.LegionDetailsCode;
    public const int List = Details + 1;
    public const int Members = Details + 2;
    public const int MemberAction = Details + 3;
    public const int JoinAction = Details + 4;
    public const int Edit = Details + 5;
    public const int Create = Details + 6;
    public const int Events = Details + 7;
    public const int Donate = Details + 8;
    public const int Shop = Details + 9;
    public const int Visit = Details + 10;
    public const long PaidVisit = LegionVisitWindow.PaidVisitCost;
    public const int NotLeader = SampleGameContent.LegionNotLeaderResult;
    public const int CannotFound = SampleGameContent.LegionCannotFoundResult;
    public const int WrongPassword = SampleGameContent.LegionWrongPasswordResult;
    public const int AlreadyDonated = SampleGameContent.LegionAlreadyDonatedResult;
    public const int CannotUpgrade = SampleGameContent.LegionCannotUpgradeResult;
    public const string Password = "secret";
    public const int PageSize = 2;
    public const string Leader = "lead-1";

    public static string playerLegion;
    public static string playerAccount;
    public static string leader;
    public static string legionName;
    public static string declaration;
    public static string notice;
    // Null: none set yet.
    public static string password;
    // The list answer's time: the milliseconds the player still waits
    // before joining or founding.
    public static string waitMs;
    public static readonly List<string> legions = new List<string>();
    public static readonly List<string> applied = new List<string>();
    public static readonly List<string> members = new List<string>();
    public static readonly List<string> applicants = new List<string>();
    // The legion's log, oldest first: kind, actor, parameter.
    public static readonly List<string[]> events = new List<string[]>();
    // The members who donated this period.
    public static readonly List<string> donated = new List<string>();
    public static long funds;
    public static int legionLevel = SampleGameContent.FirstLegionLevel;
    public static int visitLevel = SampleGameContent.FirstVisitLevel;
    public static int visits;
    // The members who used the period's free visit, and every member's
    // contribution.
    public static readonly List<string> visited = new List<string>();
    public static readonly Dictionary<string, long> contribution = new Dictionary<string, long>();
    // The rotating goods: goods record, pieces, price, purchases allowed.
    public static readonly int[][] ShopGoods = { new[] { SampleGameContent.Potion, 2, 0, 1 } };
    public static readonly Dictionary<string, int> boughtRotating = new Dictionary<string, int>();
    public static readonly Dictionary<string, int> boughtFixed = new Dictionary<string, int>();
    private static readonly object s_Lock = new object();

    static LoopbackLegion()
    {
        Reset(LegionTraffic.NoLegion, null);
        waitMs = "0";
        applied.Clear();
    }

    // The player's account null: each request's own account.
    public static void Reset(string legion, string account)
    {
        lock (s_Lock)
        {
            playerLegion = legion;
            playerAccount = account;
            leader = Leader;
            legionName = "t1";
            declaration = "t2";
            notice = "t3";
            password = Password;
            waitMs = "1999";
            legions.Clear();
            legions.AddRange(new[] { "L1", "L2", "L3" });
            applied.Clear();
            applied.Add("L2");
            members.Clear();
            members.Add(Leader);
            if (account != null && account != Leader)
                members.Add(account);
            members.Add("m-3");
            applicants.Clear();
            events.Clear();
            donated.Clear();
            boughtRotating.Clear();
            boughtFixed.Clear();
            funds = 10;
            legionLevel = SampleGameContent.FirstLegionLevel;
            visitLevel = SampleGameContent.FirstVisitLevel;
            visits = 0;
            visited.Clear();
            contribution.Clear();
        }
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(LegionId, request => Locked(request, r => Ok("\"" + LegionKeys.LegionId + "\":\"" + playerLegion + "\"")));
        answers.Add(Details, request => Locked(request, r => Ok(InfoMember() + "," + MembersMember() + "," + EventsMember() +
                                                                 "," + ShopMember() + "," + FacilityMember() + "," + VisitMember())));
        answers.Add(List, request => Locked(request, AnswerList));
        answers.Add(Members, request => Locked(request, r => Ok(MembersMember() + "," + ApplicantsMember())));
        answers.Add(MemberAction, request => Locked(request, AnswerMemberAction));
        answers.Add(JoinAction, request => Locked(request, AnswerJoinAction));
        answers.Add(Edit, request => Locked(request, AnswerEdit));
        answers.Add(Create, request => Locked(request, AnswerCreate));
        answers.Add(Events, request => Locked(request, r => Ok(EventsMember())));
        answers.Add(Donate, request => Locked(request, AnswerDonate));
        answers.Add(Shop, request => Locked(request, AnswerShop));
        answers.Add(Visit, request => Locked(request, AnswerVisit));
    }

    private static LoopbackReply Locked(LoopbackRequest request, Func<LoopbackRequest, LoopbackReply> answer)
    {
        lock (s_Lock)
        {
            if (playerAccount == null)
                AdoptAccount(Text(request, LegionKeys.AccountId));
            return answer(request);
        }
    }

    // The program's world learns the player's account from the first request.
    private static void AdoptAccount(string account)
    {
        if (string.IsNullOrEmpty(account))
            return;
        playerAccount = account;
        if (playerLegion != LegionTraffic.NoLegion && !members.Contains(account))
            members.Add(account);
    }

    private static string Text(LoopbackRequest request, string key)
    {
        return Convert.ToString(request.Data(key), CultureInfo.InvariantCulture);
    }

    private static LoopbackReply AnswerList(LoopbackRequest request)
    {
        int page;
        if (!int.TryParse(Text(request, LegionTraffic.Page), NumberStyles.Integer, CultureInfo.InvariantCulture, out page) ||
            page < 1)
            page = 1;
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(LegionTraffic.AppliedIds).Append("\":[");
        for (int i = 0; i < applied.Count; i++)
            json.Append(i > 0 ? "," : "").Append('"').Append(applied[i]).Append('"');
        json.Append("],\"").Append(LegionKeys.Time).Append("\":\"").Append(waitMs).Append("\",\"")
            .Append(LegionTraffic.LegionList).Append("\":[");
        long first = (long)(page - 1) * PageSize;
        for (long i = first; i < Math.Min(first + PageSize, legions.Count); i++)
            json.Append(i > first ? "," : "").Append(ListEntry(legions[(int)i]));
        json.Append(']');
        return Ok(json.ToString());
    }

    private static LoopbackReply AnswerMemberAction(LoopbackRequest request)
    {
        if (playerAccount != leader)
            return LoopbackReply.Result(NotLeader);
        string operation = Text(request, LegionTraffic.Operation);
        string target = Text(request, LegionTraffic.Target);
        if (operation == EnumLegionMemberActionType.TransferLeader.ToString())
        {
            if (!IsPassword(Text(request, LegionTraffic.EditText3)))
                return LoopbackReply.Result(WrongPassword);
        }
        else if (operation == EnumLegionMemberActionType.Expel.ToString())
            members.Remove(target);
        else if (operation == EnumLegionMemberActionType.AcceptApplicant.ToString() && applicants.Remove(target))
            members.Add(target);
        else if (operation == EnumLegionMemberActionType.RejectApplicant.ToString())
            applicants.Remove(target);
        else if (operation == EnumLegionMemberActionType.RejectAllApplicants.ToString())
            applicants.Clear();
        return Ok(InfoMember() + "," + MembersMember() + "," + ApplicantsMember());
    }

    private static LoopbackReply AnswerJoinAction(LoopbackRequest request)
    {
        string legion = Text(request, LegionKeys.LegionId);
        string operation = Text(request, LegionTraffic.Operation);
        if (operation == EnumLegionJoinActionType.Apply.ToString() && !applied.Contains(legion))
            applied.Add(legion);
        else if (operation == EnumLegionJoinActionType.CancelApply.ToString())
            applied.Remove(legion);
        else if (operation == EnumLegionJoinActionType.Leave.ToString())
            playerLegion = LegionTraffic.NoLegion;
        return Ok("\"" + LegionKeys.LegionId + "\":\"" + legion + "\"");
    }

    private static bool IsPassword(string text)
    {
        return password == null || string.Equals(text, password, StringComparison.Ordinal);
    }

    private static LoopbackReply AnswerEdit(LoopbackRequest request)
    {
        if (playerAccount != leader)
            return LoopbackReply.Result(NotLeader);
        string operation = Text(request, LegionTraffic.Operation);
        if (operation == EnumLegionEditType.EditDeclaration.ToString())
            declaration = Text(request, LegionTraffic.EditText1);
        else if (operation == EnumLegionEditType.EditNotice.ToString())
            notice = Text(request, LegionTraffic.EditText2);
        else if (operation == EnumLegionEditType.ChangePassword.ToString() ||
                 operation == EnumLegionEditType.Dissolve.ToString())
        {
            if (!IsPassword(Text(request, LegionTraffic.EditText3)))
                return LoopbackReply.Result(WrongPassword);
            if (operation == EnumLegionEditType.ChangePassword.ToString())
                password = Text(request, LegionTraffic.EditText4);
            else
            {
                legions.Remove(playerLegion);
                playerLegion = LegionTraffic.NoLegion;
                members.Clear();
                applicants.Clear();
            }
        }
        return Ok("\"" + LegionKeys.LegionId + "\":\"" + playerLegion + "\"");
    }

    // A donation once a period, worth 100 funds to the legion; the upgrade
    // is the leader's.
    private static LoopbackReply AnswerDonate(LoopbackRequest request)
    {
        string action = Text(request, LegionDonateWindow.ActionKey);
        if (action == EnumLegionDonateAction.Donate.ToString())
        {
            if (donated.Contains(playerAccount))
                return LoopbackReply.Result(AlreadyDonated);
            donated.Add(playerAccount);
            funds += 100;
            events.Add(new[] { LegionLogCell.DonationKind, playerAccount, Text(request, LegionDonateWindow.TierKey) });
        }
        else if (action != EnumLegionDonateAction.Upgrade.ToString() || playerAccount != leader)
            return LoopbackReply.Result(NotLeader);
        else if (legionLevel + 1 >= SampleGameContent.FirstLegionLevel + SampleGameContent.LegionLevels ||
                 funds < SampleGameContent.LegionUpgradeCost)
            return LoopbackReply.Result(CannotUpgrade);
        else
        {
            funds -= SampleGameContent.LegionUpgradeCost;
            legionLevel++;
            events.Add(new[] { "upgrade", playerAccount, WindowText.Number(legionLevel - SampleGameContent.FirstLegionLevel + 1) });
        }
        return Ok(InfoMember() + "," + MembersMember() + "," + EventsMember() + "," + FacilityMember());
    }

    // The free visit once a period, paid ones for contribution; the
    // building's upgrade is the leader's, up to the legion's own level.
    private static LoopbackReply AnswerVisit(LoopbackRequest request)
    {
        string action = Text(request, LegionVisitWindow.ActionKey);
        if (action == EnumLegionVisitAction.FreeVisit.ToString())
        {
            if (visited.Contains(playerAccount))
                return LoopbackReply.Result(AlreadyDonated);
            visited.Add(playerAccount);
            visits++;
        }
        else if (action == EnumLegionVisitAction.PaidVisit.ToString())
        {
            long held;
            contribution.TryGetValue(playerAccount, out held);
            if (held < PaidVisit)
                return LoopbackReply.Result(CannotUpgrade);
            contribution[playerAccount] = held - PaidVisit;
            visits++;
        }
        else if (playerAccount != leader)
            return LoopbackReply.Result(NotLeader);
        else if (visitLevel + 1 >= SampleGameContent.FirstVisitLevel + SampleGameContent.VisitLevels ||
                 visitLevel - SampleGameContent.FirstVisitLevel >= legionLevel - SampleGameContent.FirstLegionLevel ||
                 funds < SampleGameContent.LegionUpgradeCost)
            return LoopbackReply.Result(CannotUpgrade);
        else
        {
            funds -= SampleGameContent.LegionUpgradeCost;
            visitLevel++;
        }
        return Ok(InfoMember() + "," + MembersMember() + "," + VisitMember());
    }

    private static string VisitMember()
    {
        return "\"" + LegionTraffic.ProgressSection + "\":{" + Pair(LegionKeys.FacilityId, WindowText.Number(visitLevel)) +
               "," + Pair(LegionKeys.ProgressValue1, WindowText.Number(visits)) + "," + Pair(LegionKeys.ProgressValue2, "0") +
               "}";
    }

    // The shop's purchases are counted per goods id; the upgrade is the
    // leader's.
    private static LoopbackReply AnswerShop(LoopbackRequest request)
    {
        string action = Text(request, LegionShopWindow.ActionKey);
        string goods = Text(request, LegionShopWindow.GoodsKey);
        if (action == EnumLegionShopAction.BuyRotating.ToString())
            Count(boughtRotating, goods);
        else if (action == EnumLegionShopAction.BuyFixed.ToString())
            Count(boughtFixed, goods);
        else if (playerAccount != leader)
            return LoopbackReply.Result(NotLeader);
        return Ok(InfoMember() + "," + MembersMember() + "," + ShopMember());
    }

    private static void Count(Dictionary<string, int> bought, string goods)
    {
        int count;
        bought.TryGetValue(goods, out count);
        bought[goods] = count + 1;
        events.Add(new[] { LegionLogCell.ShopKind, playerAccount, "" });
    }

    private static string FacilityMember()
    {
        return "\"" + LegionTraffic.FacilitySection + "\":{" + Pair(LegionKeys.FacilityId, WindowText.Number(legionLevel)) + "}";
    }

    private static string ShopMember()
    {
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(LegionTraffic.ShopSection).Append("\":{").Append(Pair(LegionKeys.FacilityId, WindowText.Number(SampleGameContent.FirstShopLevel)))
            .Append(',').Append(Pair(LegionKeys.Time, "3600000")).Append(",\"").Append(LegionKeys.ShopGoods).Append("\":[");
        for (int i = 0; i < ShopGoods.Length; i++)
        {
            json.Append(i > 0 ? "," : "").Append('{').Append(Pair(LegionKeys.GoodsSlot, WindowText.Number(i + 1)));
            string[] keys = { LegionKeys.GoodsKey1, LegionKeys.GoodsKey2, LegionKeys.GoodsKey3, LegionKeys.GoodsKey4 };
            for (int k = 0; k < keys.Length; k++)
                json.Append(',').Append(Pair(keys[k], WindowText.Number(ShopGoods[i][k])));
            json.Append('}');
        }
        return json.Append("]}").ToString();
    }

    // The new legion is the player's, led by the player, alone in it.
    private static LoopbackReply AnswerCreate(LoopbackRequest request)
    {
        string name = Text(request, LegionTraffic.LegionName);
        if (playerLegion != LegionTraffic.NoLegion || string.IsNullOrEmpty(name) || playerAccount == null)
            return LoopbackReply.Result(CannotFound);
        playerLegion = "L" + (legions.Count + 1).ToString(CultureInfo.InvariantCulture);
        legions.Add(playerLegion);
        legionName = name;
        declaration = string.Empty;
        notice = string.Empty;
        password = null;
        leader = playerAccount;
        members.Clear();
        members.Add(playerAccount);
        applicants.Clear();
        applied.Clear();
        events.Clear();
        donated.Clear();
        funds = 0;
        events.Add(new[] { "join", playerAccount, "" });
        return Ok(InfoMember() + "," + MembersMember());
    }

    private static string InfoMember()
    {
        return "\"" + LegionTraffic.InfoSection + "\":{" + Pair(LegionKeys.LegionId, playerLegion) + "," +
               Pair(LegionKeys.LegionText1, legionName) + "," + Pair(LegionKeys.LegionText2, declaration) + "," +
               Pair(LegionKeys.LegionText3, notice) + "," + Pair(LegionKeys.Level, "3") + "," +
               Pair(LegionKeys.LeaderId, leader) + "," +
               Pair(LegionKeys.LegionValue1, members.Count.ToString(CultureInfo.InvariantCulture)) + "," +
               Pair(LegionKeys.LegionValue2, "2") + "," +
               Pair(LegionKeys.LegionAmount1, funds.ToString(CultureInfo.InvariantCulture)) + "," +
               Pair(LegionKeys.LegionAmount2, "20") + "}";
    }

    private static string MembersMember()
    {
        return People(LegionTraffic.MemberList, members, true);
    }

    private static string ApplicantsMember()
    {
        return People(LegionTraffic.ApplicantList, applicants, false);
    }

    private static string People(string listKey, List<string> accounts, bool asMembers)
    {
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(listKey).Append("\":[");
        for (int i = 0; i < accounts.Count; i++)
        {
            json.Append(i > 0 ? "," : "").Append('{').Append(Pair(LegionKeys.AccountId, accounts[i])).Append(',')
                .Append(Pair(LegionKeys.PlayerName, "N" + i)).Append(',').Append(Pair(LegionKeys.Level, (10 + i).ToString()));
            foreach (string key in new[] { LegionKeys.PlayerValueA, LegionKeys.PlayerAmountA, LegionKeys.PlayerValueB,
                                           LegionKeys.PlayerAmountB })
                json.Append(',').Append(Pair(key, "0"));
            if (asMembers)
            {
                foreach (string key in new[] { LegionKeys.MemberAmountC, LegionKeys.MemberAmountD, LegionKeys.MemberAmountE,
                                               LegionKeys.MemberAmountF, LegionKeys.MemberValue2 })
                    json.Append(',').Append(Pair(key, "0"));
                long held;
                contribution.TryGetValue(accounts[i], out held);
                json.Append(',').Append(Pair(LegionKeys.MemberValue1, held.ToString(CultureInfo.InvariantCulture)));
                json.Append(',').Append(Pair(LegionKeys.MemberFlag, visited.Contains(accounts[i]) ? "True" : "False"));
                if (donated.Contains(accounts[i]))
                    json.Append(',').Append(Pair(LegionKeys.MemberText, "donated"));
                if (accounts[i] == playerAccount)
                    json.Append(',').Append(Table(LegionKeys.MemberTable1, boughtRotating)).Append(',')
                        .Append(Table(LegionKeys.MemberTable2, boughtFixed));
            }
            else
                json.Append(',').Append(Pair(LegionKeys.ApplyText, "A" + i));
            json.Append('}');
        }
        return json.Append(']').ToString();
    }

    private static string Table(string key, Dictionary<string, int> counts)
    {
        StringBuilder json = new StringBuilder("\"" + key + "\":{");
        bool first = true;
        foreach (KeyValuePair<string, int> count in counts)
        {
            json.Append(first ? "" : ",").Append(Pair(count.Key, WindowText.Number(count.Value)));
            first = false;
        }
        return json.Append('}').ToString();
    }

    private static string EventsMember()
    {
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(LegionTraffic.EventList).Append("\":[");
        for (int i = 0; i < events.Count; i++)
        {
            string[] entry = events[i];
            json.Append(i > 0 ? "," : "").Append('{')
                .Append(Pair(LegionKeys.EventId, "e" + i.ToString(CultureInfo.InvariantCulture))).Append(',')
                .Append(Pair(LegionKeys.AccountId, entry[1])).Append(',').Append(Pair(LegionKeys.PlayerName, entry[1]))
                .Append(',').Append(Pair(LegionKeys.PlayerValueA, "0")).Append(',').Append(Pair(LegionKeys.SharedValue, "0"))
                .Append(',').Append(Pair(LegionKeys.EventKind, entry[0])).Append(',').Append(Pair(LegionKeys.EventText1, entry[2]))
                .Append(',').Append(Pair(LegionKeys.EventText2, (1700000000000L + i * 60000L).ToString(CultureInfo.InvariantCulture)))
                .Append(',').Append(Pair(LegionKeys.Level, "10")).Append('}');
        }
        return json.Append(']').ToString();
    }

    private static string ListEntry(string legion)
    {
        StringBuilder json = new StringBuilder("{");
        json.Append(Pair(LegionKeys.LegionId, legion)).Append(',').Append(Pair(LegionKeys.LeaderId, "x"))
            .Append(',').Append(Pair(LegionKeys.ListText1, "Leader of " + legion)).Append(',')
            .Append(Pair(LegionKeys.LegionText1, "Legion " + legion)).Append(',').Append(Pair(LegionKeys.LegionText2, "Welcome"));
        foreach (string key in new[] { LegionKeys.ListValue1, LegionKeys.ListValue2, LegionKeys.ListAmount1,
                                       LegionKeys.SharedValue, LegionKeys.PlayerValueB, LegionKeys.Level,
                                       LegionKeys.LegionValue1, LegionKeys.LegionValue2, LegionKeys.LegionAmount2 })
            json.Append(',').Append(Pair(key, "1"));
        return json.Append('}').ToString();
    }

    // The value as a JSON string, its quotes and backslashes escaped: a
    // founder's name is the player's text.
    private static string Pair(string key, string value)
    {
        return "\"" + key + "\":\"" + Escape(value) + "\"";
    }

    private static string Escape(string value)
    {
        if (value == null)
            return string.Empty;
        StringBuilder escaped = new StringBuilder(value.Length);
        foreach (char c in value)
        {
            if (c == '"' || c == '\\')
                escaped.Append('\\').Append(c);
            else if (c < ' ')
                escaped.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
            else
                escaped.Append(c);
        }
        return escaped.ToString();
    }

    private static LoopbackReply Ok(string members)
    {
        return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + members + "}");
    }
}
