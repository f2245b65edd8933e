using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The texts the legion records are read under. The account id is the key
// every request carries the player's own account id under.
public static class LegionKeys
{
    public static string AccountId { get { return NetProtocol.LoginReplyKey; } }
    public const string LegionId = "legionId";
    public const string LegionText1 = "legionText1";
    public const string LegionText2 = "legionText2";
    public const string LegionText3 = "legionText3";
    public const string Level = "level";
    public const string LeaderId = "leaderId";
    public const string DeputyIds = "deputyIds";
    public const string LegionValue1 = "legionValue1";
    public const string LegionValue2 = "legionValue2";
    public const string LegionAmount1 = "legionAmount1";
    public const string LegionAmount2 = "legionAmount2";

    public const string ListText1 = "listText1";
    public const string ListValue1 = "listValue1";
    public const string ListValue2 = "listValue2";
    public const string ListAmount1 = "listAmount1";
    public const string SharedValue = "sharedValue";

    public const string PlayerName = "playerName";
    public const string PlayerValueA = "playerValueA";
    public const string PlayerAmountA = "playerAmountA";
    public const string PlayerValueB = "playerValueB";
    public const string PlayerAmountB = "playerAmountB";
    public const string MemberAmountC = "memberAmountC";
    public const string MemberFlag = "memberFlag";
    public const string MemberAmountD = "memberAmountD";
    public const string MemberAmountE = "memberAmountE";
    public const string MemberAmountF = "memberAmountF";
    // These two are also event kinds K1 and K2.
    public const string MemberValue1 = "contribute";
    public const string MemberText = "notice";
    public const string MemberValue2 = "memberValue2";
    public const string MemberTable1 = "memberTable1";
    public const string MemberTable2 = "memberTable2";

    public const string ApplyText = "applyText";

    public const string EventId = "eventId";
    public const string EventKind = "kind";
    public const string EventText1 = "eventText1";
    public const string EventText2 = "eventText2";

    public const string FacilityId = "facilityId";
    public const string ProgressValue1 = "progressValue1";
    public const string ProgressValue2 = "progressValue2";
    public const string Time = "time";
    public const string ShopGoods = "shopGoods";
    public const string GoodsSlot = "slot";
    public const string GoodsKey1 = "goods1";
    public const string GoodsKey2 = "goods2";
    public const string GoodsKey3 = "goods3";
    public const string GoodsKey4 = "goods4";
}

// The reading rules of the legion records: required keys raise when absent
// or malformed; numbers and booleans are read in the invariant culture.
internal static class LegionRead
{
    public static string Text(Dictionary<string, object> data, string key)
    {
        return Convert.ToString(data[key], CultureInfo.InvariantCulture);
    }

    public static string OptionalText(Dictionary<string, object> data, string key)
    {
        return data.ContainsKey(key) ? Text(data, key) : string.Empty;
    }

    public static int Int(Dictionary<string, object> data, string key)
    {
        return int.Parse(Text(data, key), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static long Long(Dictionary<string, object> data, string key)
    {
        return long.Parse(Text(data, key), NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static bool Bool(Dictionary<string, object> data, string key)
    {
        return bool.Parse(Text(data, key));
    }

    public static IList List(Dictionary<string, object> data, string key)
    {
        IList list = data[key] as IList;
        if (list == null)
            throw new FormatException("The legion value " + key + " is no list");
        return list;
    }

    public static Dictionary<string, object> Map(object value)
    {
        Dictionary<string, object> map = value as Dictionary<string, object>;
        if (map == null)
            throw new FormatException("A legion entry is no map");
        return map;
    }

    public static Dictionary<string, int> OptionalTable(Dictionary<string, object> data, string key)
    {
        if (!data.ContainsKey(key))
            return null;
        Dictionary<string, object> map = Map(data[key]);
        Dictionary<string, int> table = new Dictionary<string, int>();
        foreach (KeyValuePair<string, object> pair in map)
            table.Add(pair.Key, int.Parse(Convert.ToString(pair.Value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                                          CultureInfo.InvariantCulture));
        return table;
    }

    public static string Invariant(long value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}

// The legion the player belongs to, and the player's post in it.
public class LegionInfoItemData
{
    public const int MemberPost = 1;
    public const int LeaderPost = 2;
    public const int DeputyPost = 3;

    public List<string> deputyIds = new List<string>();
    public int post;

    public LegionInfoItemData(string legionId, string infoText1, string infoText2, string infoText3, int level,
                              string leaderId, List<string> deputyIds, int infoValue1, int infoValue2,
                              long infoAmount1, long infoAmount2)
    {
        this.legionId = legionId;
        this.infoText1 = infoText1;
        this.infoText2 = infoText2;
        this.infoText3 = infoText3;
        this.level = level;
        this.leaderId = leaderId;
        if (deputyIds != null)
            this.deputyIds = deputyIds;
        this.infoValue1 = infoValue1;
        this.infoValue2 = infoValue2;
        this.infoAmount1 = infoAmount1;
        this.infoAmount2 = infoAmount2;
        // The leader test comes first: a leader also listed as a deputy leads.
        post = MemberPost;
        string own = LoginData.Instance.accountId;
        if (leaderId == own)
            post = LeaderPost;
        else if (this.deputyIds.Contains(own))
            post = DeputyPost;
    }

    public static LegionInfoItemData Parse(Dictionary<string, object> data)
    {
        string legionId = LegionRead.Text(data, LegionKeys.LegionId);
        string text1 = LegionRead.Text(data, LegionKeys.LegionText1);
        string text2 = LegionRead.Text(data, LegionKeys.LegionText2);
        string text3 = LegionRead.Text(data, LegionKeys.LegionText3);
        int level = LegionRead.Int(data, LegionKeys.Level);
        string leader = LegionRead.Text(data, LegionKeys.LeaderId);
        List<string> deputies = new List<string>();
        if (data.ContainsKey(LegionKeys.DeputyIds))
            foreach (object element in LegionRead.List(data, LegionKeys.DeputyIds))
                deputies.Add(Convert.ToString(element, CultureInfo.InvariantCulture));
        return new LegionInfoItemData(legionId, text1, text2, text3, level, leader, deputies,
                                      LegionRead.Int(data, LegionKeys.LegionValue1),
                                      LegionRead.Int(data, LegionKeys.LegionValue2),
                                      LegionRead.Long(data, LegionKeys.LegionAmount1),
                                      LegionRead.Long(data, LegionKeys.LegionAmount2));
    }

    public string legionId;
    public string LegionId { get { return legionId; } set { legionId = value; } }
    public string infoText1;
    public string InfoText1 { get { return infoText1; } set { infoText1 = value; } }
    public string infoText2;
    public string InfoText2 { get { return infoText2; } set { infoText2 = value; } }
    public string infoText3;
    public string InfoText3 { get { return infoText3; } set { infoText3 = value; } }
    public int level;
    public int Level { get { return level; } set { level = value; } }
    public string leaderId;
    public string LeaderId { get { return leaderId; } set { leaderId = value; } }
    public int infoValue1;
    public int InfoValue1 { get { return infoValue1; } set { infoValue1 = value; } }
    public int infoValue2;
    public int InfoValue2 { get { return infoValue2; } set { infoValue2 = value; } }
    public long infoAmount1;
    public long InfoAmount1 { get { return infoAmount1; } set { infoAmount1 = value; } }
    public long infoAmount2;
    public long InfoAmount2 { get { return infoAmount2; } set { infoAmount2 = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "Legion(id {0}, level {1}, leader {2}, deputies {3}, post {4})",
                             legionId, level, leaderId, string.Join(",", deputyIds.ToArray()), post);
    }
}

// One legion of the browsable list.
public class LegionListItemData
{
    public bool applied;

    public LegionListItemData(string leaderId, string listText1, int listValue1, string legionId, string listText2,
                              int listValue2, long listAmount1, int listValue3, int listValue4, int level,
                              string listText3, int listValue5, int listValue6, long listAmount2)
    {
        this.leaderId = leaderId;
        this.listText1 = listText1;
        this.listValue1 = listValue1;
        this.legionId = legionId;
        this.listText2 = listText2;
        this.listValue2 = listValue2;
        this.listAmount1 = listAmount1;
        this.listValue3 = listValue3;
        this.listValue4 = listValue4;
        this.level = level;
        this.listText3 = listText3;
        this.listValue5 = listValue5;
        this.listValue6 = listValue6;
        this.listAmount2 = listAmount2;
    }

    public static LegionListItemData Parse(Dictionary<string, object> data)
    {
        string leader = LegionRead.Text(data, LegionKeys.LeaderId);
        string text1 = LegionRead.Text(data, LegionKeys.ListText1);
        int value1 = LegionRead.Int(data, LegionKeys.ListValue1);
        string legionId = LegionRead.Text(data, LegionKeys.LegionId);
        string text2 = LegionRead.Text(data, LegionKeys.LegionText1);
        int value2 = LegionRead.Int(data, LegionKeys.ListValue2);
        long amount1 = LegionRead.Long(data, LegionKeys.ListAmount1);
        int value3 = LegionRead.Int(data, LegionKeys.SharedValue);
        int value4 = LegionRead.Int(data, LegionKeys.PlayerValueB);
        int level = LegionRead.Int(data, LegionKeys.Level);
        string text3 = LegionRead.Text(data, LegionKeys.LegionText2);
        int value5 = LegionRead.Int(data, LegionKeys.LegionValue1);
        int value6 = LegionRead.Int(data, LegionKeys.LegionValue2);
        long amount2 = LegionRead.Long(data, LegionKeys.LegionAmount2);
        return new LegionListItemData(leader, text1, value1, legionId, text2, value2, amount1, value3, value4, level, text3,
                                      value5, value6, amount2);
    }

    public string leaderId;
    public string LeaderId { get { return leaderId; } set { leaderId = value; } }
    public string listText1;
    public string ListText1 { get { return listText1; } set { listText1 = value; } }
    public int listValue1;
    public int ListValue1 { get { return listValue1; } set { listValue1 = value; } }
    public string legionId;
    public string LegionId { get { return legionId; } set { legionId = value; } }
    public string listText2;
    public string ListText2 { get { return listText2; } set { listText2 = value; } }
    public int listValue2;
    public int ListValue2 { get { return listValue2; } set { listValue2 = value; } }
    public long listAmount1;
    public long ListAmount1 { get { return listAmount1; } set { listAmount1 = value; } }
    public int listValue3;
    public int ListValue3 { get { return listValue3; } set { listValue3 = value; } }
    public int listValue4;
    public int ListValue4 { get { return listValue4; } set { listValue4 = value; } }
    public int level;
    public int Level { get { return level; } set { level = value; } }
    public string listText3;
    public string ListText3 { get { return listText3; } set { listText3 = value; } }
    public int listValue5;
    public int ListValue5 { get { return listValue5; } set { listValue5 = value; } }
    public int listValue6;
    public int ListValue6 { get { return listValue6; } set { listValue6 = value; } }
    public long listAmount2;
    public long ListAmount2 { get { return listAmount2; } set { listAmount2 = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionListEntry(id {0}, level {1}, leader {2}, applied {3})",
                             legionId, level, leaderId, applied);
    }
}

// One member of the player's legion.
public class LegionMemberItemData
{
    public Dictionary<string, int> table1 = new Dictionary<string, int>();
    public Dictionary<string, int> table2 = new Dictionary<string, int>();

    public LegionMemberItemData(string accountId, string playerName, int level, int attrA, long amountA, int attrB,
                                long amountB, long amountC, bool flag, long amountD, long amountE, long amountF,
                                int memberValue1, string memberText, int memberValue2, Dictionary<string, int> table1,
                                Dictionary<string, int> table2)
    {
        this.accountId = accountId;
        this.playerName = playerName;
        this.level = level;
        this.attrA = attrA;
        this.amountA = amountA;
        this.attrB = attrB;
        this.amountB = amountB;
        this.amountC = amountC;
        this.flag = flag;
        this.amountD = amountD;
        this.amountE = amountE;
        this.amountF = amountF;
        this.memberValue1 = memberValue1;
        this.memberText = memberText;
        this.memberValue2 = memberValue2;
        if (table1 != null)
            this.table1 = table1;
        if (table2 != null)
            this.table2 = table2;
        isSelf = string.Equals(accountId, LoginData.Instance.accountId, StringComparison.Ordinal);
    }

    public static LegionMemberItemData Parse(Dictionary<string, object> data)
    {
        string account = LegionRead.Text(data, LegionKeys.AccountId);
        string name = LegionRead.Text(data, LegionKeys.PlayerName);
        int level = LegionRead.Int(data, LegionKeys.Level);
        int attrA = LegionRead.Int(data, LegionKeys.PlayerValueA);
        long amountA = LegionRead.Long(data, LegionKeys.PlayerAmountA);
        int attrB = LegionRead.Int(data, LegionKeys.PlayerValueB);
        long amountB = LegionRead.Long(data, LegionKeys.PlayerAmountB);
        long amountC = LegionRead.Long(data, LegionKeys.MemberAmountC);
        bool flag = LegionRead.Bool(data, LegionKeys.MemberFlag);
        long amountD = LegionRead.Long(data, LegionKeys.MemberAmountD);
        long amountE = LegionRead.Long(data, LegionKeys.MemberAmountE);
        long amountF = LegionRead.Long(data, LegionKeys.MemberAmountF);
        int value1 = LegionRead.Int(data, LegionKeys.MemberValue1);
        string text = LegionRead.OptionalText(data, LegionKeys.MemberText);
        int value2 = LegionRead.Int(data, LegionKeys.MemberValue2);
        Dictionary<string, int> table1 = LegionRead.OptionalTable(data, LegionKeys.MemberTable1);
        Dictionary<string, int> table2 = LegionRead.OptionalTable(data, LegionKeys.MemberTable2);
        return new LegionMemberItemData(account, name, level, attrA, amountA, attrB, amountB, amountC, flag, amountD,
                                        amountE, amountF, value1, text, value2, table1, table2);
    }

    public string accountId;
    public string AccountId { get { return accountId; } set { accountId = value; } }
    public string playerName;
    public string PlayerName { get { return playerName; } set { playerName = value; } }
    public int level;
    public int Level { get { return level; } set { level = value; } }
    public int attrA;
    public int AttrA { get { return attrA; } set { attrA = value; } }
    public long amountA;
    public long AmountA { get { return amountA; } set { amountA = value; } }
    public int attrB;
    public int AttrB { get { return attrB; } set { attrB = value; } }
    public long amountB;
    public long AmountB { get { return amountB; } set { amountB = value; } }
    public long amountC;
    public long AmountC { get { return amountC; } set { amountC = value; } }
    public bool flag;
    public bool Flag { get { return flag; } set { flag = value; } }
    public long amountD;
    public long AmountD { get { return amountD; } set { amountD = value; } }
    public long amountE;
    public long AmountE { get { return amountE; } set { amountE = value; } }
    public long amountF;
    public long AmountF { get { return amountF; } set { amountF = value; } }
    public int memberValue1;
    public int MemberValue1 { get { return memberValue1; } set { memberValue1 = value; } }
    public string memberText;
    public string MemberText { get { return memberText; } set { memberText = value; } }
    public int memberValue2;
    public int MemberValue2 { get { return memberValue2; } set { memberValue2 = value; } }
    public bool isSelf;
    public bool IsSelf { get { return isSelf; } set { isSelf = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionMember(account {0}, name {1}, level {2}, self {3})",
                             accountId, playerName, level, isSelf);
    }
}

// One player who applied to the player's legion; the first seven values are
// the member's player summary.
public class LegionApplyItemData
{
    public LegionApplyItemData(string accountId, string playerName, int level, int attrA, long amountA, int attrB,
                               long amountB, string applyText)
    {
        this.accountId = accountId;
        this.playerName = playerName;
        this.level = level;
        this.attrA = attrA;
        this.amountA = amountA;
        this.attrB = attrB;
        this.amountB = amountB;
        this.applyText = applyText;
    }

    public static LegionApplyItemData Parse(Dictionary<string, object> data)
    {
        string account = LegionRead.Text(data, LegionKeys.AccountId);
        string name = LegionRead.Text(data, LegionKeys.PlayerName);
        int level = LegionRead.Int(data, LegionKeys.Level);
        int attrA = LegionRead.Int(data, LegionKeys.PlayerValueA);
        long amountA = LegionRead.Long(data, LegionKeys.PlayerAmountA);
        int attrB = LegionRead.Int(data, LegionKeys.PlayerValueB);
        long amountB = LegionRead.Long(data, LegionKeys.PlayerAmountB);
        return new LegionApplyItemData(account, name, level, attrA, amountA, attrB, amountB,
                                       LegionRead.Text(data, LegionKeys.ApplyText));
    }

    public string accountId;
    public string AccountId { get { return accountId; } set { accountId = value; } }
    public string playerName;
    public string PlayerName { get { return playerName; } set { playerName = value; } }
    public int level;
    public int Level { get { return level; } set { level = value; } }
    public int attrA;
    public int AttrA { get { return attrA; } set { attrA = value; } }
    public long amountA;
    public long AmountA { get { return amountA; } set { amountA = value; } }
    public int attrB;
    public int AttrB { get { return attrB; } set { attrB = value; } }
    public long amountB;
    public long AmountB { get { return amountB; } set { amountB = value; } }
    public string applyText;
    public string ApplyText { get { return applyText; } set { applyText = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionApplicant(account {0}, name {1}, level {2})", accountId,
                             playerName, level);
    }
}

// One entry of the legion's event list.
public class LegionEventItemData
{
    public LegionEventItemData(string eventId, string accountId, string playerName, int attrA, int eventValue,
                               string kind, string eventText1, string eventText2, int level)
    {
        this.eventId = eventId;
        this.accountId = accountId;
        this.playerName = playerName;
        this.attrA = attrA;
        this.eventValue = eventValue;
        this.kind = kind;
        this.eventText1 = eventText1;
        this.eventText2 = eventText2;
        this.level = level;
    }

    public static LegionEventItemData Parse(Dictionary<string, object> data)
    {
        string eventId = LegionRead.Text(data, LegionKeys.EventId);
        string account = LegionRead.Text(data, LegionKeys.AccountId);
        string name = LegionRead.Text(data, LegionKeys.PlayerName);
        int attrA = LegionRead.Int(data, LegionKeys.PlayerValueA);
        int value = LegionRead.Int(data, LegionKeys.SharedValue);
        string kind = LegionRead.Text(data, LegionKeys.EventKind);
        string text1 = LegionRead.OptionalText(data, LegionKeys.EventText1);
        string text2 = LegionRead.Text(data, LegionKeys.EventText2);
        return new LegionEventItemData(eventId, account, name, attrA, value, kind, text1, text2,
                                       LegionRead.Int(data, LegionKeys.Level));
    }

    public string eventId;
    public string EventId { get { return eventId; } set { eventId = value; } }
    public string accountId;
    public string AccountId { get { return accountId; } set { accountId = value; } }
    public string playerName;
    public string PlayerName { get { return playerName; } set { playerName = value; } }
    public int attrA;
    public int AttrA { get { return attrA; } set { attrA = value; } }
    public int eventValue;
    public int EventValue { get { return eventValue; } set { eventValue = value; } }
    public string kind;
    public string Kind { get { return kind; } set { kind = value; } }
    public string eventText1;
    public string EventText1 { get { return eventText1; } set { eventText1 = value; } }
    public string eventText2;
    public string EventText2 { get { return eventText2; } set { eventText2 = value; } }
    public int level;
    public int Level { get { return level; } set { level = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionEvent(id {0}, kind {1}, account {2})", eventId, kind,
                             accountId);
    }
}
