using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// Which fields of the VIP records hold which value: the price records'
// item id, base price and step in their parse order, and a level's allowed
// use counts in its first privilege map.
public static class VipRecordTraits
{
    public const int LevelTable = 1071;
    public const int PriceTable = 1077;

    public static int ItemId(VIPPricePrototype record)
    {
        return record.Times;
    }

    public static int BasePrice(VIPPricePrototype record)
    {
        return record.IntAttributes;
    }

    public static int PriceStep(VIPPricePrototype record)
    {
        return record.PriceParam;
    }

    public static Dictionary<int, int> AllowedCounts(VIPPrototype record)
    {
        return record.PrivilegeMapA;
    }
}

// The VIP state the server sends: the level, a second value, a list of
// numbers and the use count of each privilege.
public class FeatureManager536State
{
    public const string LevelKey = "vipLevel";
    public const string SecondKey = "second";
    public const string ValuesKey = "values";
    public const string UseCountsKey = "useCounts";

    public List<int> values;
    public Dictionary<int, int> useCounts;
    private int m_VipLevel;
    private int m_SecondValue;

    public FeatureManager536State()
    {
        values = new List<int>();
        useCounts = new Dictionary<int, int>();
    }

    public FeatureManager536State(Dictionary<string, object> entry) : this()
    {
        Parse(entry);
    }

    public int vipLevel { get { return m_VipLevel; } set { m_VipLevel = value; } }
    public int secondValue { get { return m_SecondValue; } set { m_SecondValue = value; } }

    // The level must be there. The entry is read whole first, so a missing
    // level or a non-number anywhere changes nothing, attribute 1000127
    // included.
    public void Parse(Dictionary<string, object> entry)
    {
        int level = Int(entry[LevelKey]);
        object value;
        int? second = null;
        if (entry.TryGetValue(SecondKey, out value))
            second = Int(value);
        List<int> readValues = null;
        if (entry.TryGetValue(ValuesKey, out value))
        {
            readValues = new List<int>();
            foreach (object element in (IEnumerable)value)
                readValues.Add(Int(element));
        }
        Dictionary<int, int> readCounts = null;
        if (entry.TryGetValue(UseCountsKey, out value))
        {
            readCounts = new Dictionary<int, int>();
            foreach (KeyValuePair<string, object> pair in (Dictionary<string, object>)value)
                readCounts[Int(pair.Key)] = Int(pair.Value);
        }
        vipLevel = level;
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.VipLevel, vipLevel);
        if (second.HasValue)
            secondValue = second.Value;
        if (readValues != null)
        {
            values.Clear();
            values.AddRange(readValues);
        }
        if (readCounts != null)
        {
            useCounts.Clear();
            foreach (KeyValuePair<int, int> pair in readCounts)
                useCounts.Add(pair.Key, pair.Value);
        }
    }

    internal static int Int(object value)
    {
        return int.Parse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                         CultureInfo.InvariantCulture);
    }
}

// The player's VIP level and what it allows: the level records, the prices
// of repeated purchases and the uses left of each privilege.
public class FeatureManager536 : BaseObject
{
    public const string StateRequest = "FeatureData536";
    public const string SecondRequest = "VipSecondValue";
    public const string StateKey = "vip";
    public const string SecondResponseKey = "value";
    public const string LevelTextPrefix = "VIP";

    public FeatureManager536State state;
    public List<VIPPricePrototype> priceRecords;
    public List<VIPPrototype> levelRecords;

    private readonly NotificationHandler m_OnState;
    private readonly NotificationHandler m_OnSecond;
    private readonly NotificationHandler m_OnRecharged;

    public FeatureManager536()
    {
        SetEnabled(true);
        state = new FeatureManager536State();
        m_OnState = OnStateResponse;
        m_OnSecond = OnSecondResponse;
        m_OnRecharged = OnRecharged;
    }

    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(StateRequest, m_OnState);
        NotificationCenter.Instance.AddObserver(SecondRequest, m_OnSecond);
        NotificationCenter.Instance.AddObserver(RechargeKeys.OrderCompleted, m_OnRecharged);
        base.OnStart();
    }

    // A completed recharge may have raised the VIP level: the server's
    // state is asked for again.
    public void OnRecharged(Notification notification)
    {
        RequestState();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(StateRequest, m_OnState);
        NotificationCenter.Instance.RemoveObserver(SecondRequest, m_OnSecond);
        NotificationCenter.Instance.RemoveObserver(RechargeKeys.OrderCompleted, m_OnRecharged);
    }

    // The enter-game sequence's step: the state, with the waiting window and
    // a copy for a resend.
    private void SendLoginStepRequest()
    {
        Notification request = new Notification(StateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public int GetValue1000127()
    {
        int level;
        return int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out level) ? level : 0;
    }

    public int GetDisplayNextLevel()
    {
        int level = GetValue1000127();
        return GetLevelRecord(level + 1) != null ? level + 1 : level;
    }

    public VIPPrototype GetNextLevelRecord()
    {
        return GetLevelRecord(GetValue1000127() + 1);
    }

    public bool IsTopLevel()
    {
        return GetNextLevelRecord() == null;
    }

    // The record of level L has the id "1071" followed by L + 1.
    public VIPPrototype GetLevelRecord(int level)
    {
        if (level < 0)
            return null;
        int id;
        string digits = VipRecordTraits.LevelTable.ToString(CultureInfo.InvariantCulture) + string.Empty +
                        (level + 1).ToString(CultureInfo.InvariantCulture);
        if (!int.TryParse(digits, NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
            return null;
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(id, out record) ? record as VIPPrototype : null;
    }

    public VIPPrototype GetCurrentLevelRecord()
    {
        return GetLevelRecord(GetValue1000127());
    }

    public string GetValue1000127Text()
    {
        return LevelTextPrefix + GetValue1000127().ToString(CultureInfo.InvariantCulture);
    }

    public string GetDisplayNextLevelText()
    {
        return LevelTextPrefix + GetDisplayNextLevel().ToString(CultureInfo.InvariantCulture);
    }

    public List<VIPPrototype> GetLevelRecords()
    {
        if (levelRecords == null)
            levelRecords = PrototypeManager.Instance.GetList<VIPPrototype>(VipRecordTraits.LevelTable);
        return levelRecords;
    }

    public VIPPricePrototype FindPriceRecord(int itemId)
    {
        if (priceRecords == null)
            priceRecords = PrototypeManager.Instance.GetList<VIPPricePrototype>(VipRecordTraits.PriceTable);
        foreach (VIPPricePrototype record in priceRecords)
            if (VipRecordTraits.ItemId(record) == itemId)
                return record;
        return null;
    }

    // The n-th purchase costs base + (n - 1) x step.
    public int GetPrice(int itemId, int n)
    {
        VIPPricePrototype record = FindPriceRecord(itemId);
        return record == null ? 0 : VipRecordTraits.BasePrice(record) + (n - 1) * VipRecordTraits.PriceStep(record);
    }

    public int GetUsedCount(int privilegeId)
    {
        int count;
        return state.useCounts.TryGetValue(privilegeId, out count) ? count : 0;
    }

    public int GetAllowedCount(int privilegeId)
    {
        VIPPrototype record = GetCurrentLevelRecord();
        Dictionary<int, int> allowed = record != null ? VipRecordTraits.AllowedCounts(record) : null;
        int count;
        return allowed != null && allowed.TryGetValue(privilegeId, out count) ? count : 0;
    }

    // Negative when more were used than the level allows.
    public int GetRemainingCount(int privilegeId)
    {
        return GetAllowedCount(privilegeId) - GetUsedCount(privilegeId);
    }

    public void RequestState()
    {
        new Notification(StateRequest, this, null).Send(true);
    }

    public void RequestSecond()
    {
        new Notification(SecondRequest, this, null).Send(true);
    }

    public void OnStateResponse(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object entry;
        if (data == null || !data.TryGetValue(StateKey, out entry) || !(entry is Dictionary<string, object>))
            return;
        try
        {
            state.Parse((Dictionary<string, object>)entry);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("A malformed VIP state: " + exception.Message);
        }
    }

    // The value is read and kept nowhere: nothing in the game shows it.
    public void OnSecondResponse(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object value;
        if (data != null && data.TryGetValue(SecondResponseKey, out value))
            FeatureManager536State.Int(value);
    }
}
