using System;
using System.Collections.Generic;

// The achievements of table 1066 as tables stored under their earlier class
// name hold them: the same records, their category read from the earlier
// attribute when the record has it.
public class CatalogItemPrototype : AchievementPrototype
{
    public const string TypeAttribute = "CatalogType";

    public override void Parse(RecordAttributes attributes)
    {
        base.Parse(attributes);
        Type = ReadInt(attributes, TypeAttribute, Type);
    }
}

// The texts the catalog speaks with the server.
public static class CatalogKeys
{
    public const string Id = ConfigAttributes.Id;
    public const string Count = BagKeys.Count;
    public const string Holdings = "items";
    public const string Section = "catalog";
    public const string Holding = "item";
    public const string ValueOfType1 = "value1";
    public const string ValueOfType2 = "value2";
    public const string ValueOfType3 = "value3";
    public const string ValueOfType4 = "value4";
    public const string InfoRequest = "CatalogInfo";
    public const string UseRequest = "CatalogUse";
    public const string CatalogChanged = "CatalogChanged";
    public const string ItemChanged = "CatalogItemChanged";
}

// One holding of a catalog item.
public class CatalogItemData
{
    public BasePrototype record;
    public int id;
    public int count;

    public CatalogItemData()
    {
    }

    public CatalogItemData(Dictionary<string, object> data)
    {
        Read(data);
    }

    public void Read(Dictionary<string, object> data)
    {
        id = PlayerDataKeys.ReadInt(data, CatalogKeys.Id);
        count = PlayerDataKeys.ReadInt(data, CatalogKeys.Count);
    }

    public void CopyFrom(CatalogItemData other)
    {
        id = other.id;
        count = other.count;
        record = null;
    }

    // A missing record is asked for again next time.
    public BasePrototype GetRecord()
    {
        if (record == null)
        {
            BasePrototype found;
            record = PrototypeManager.Instance.RecordsById.TryGetValue(id, out found) ? found : null;
        }
        return record;
    }

    // 0 for a holding without an achievement record: it belongs to no category.
    public int CatalogType
    {
        get
        {
            AchievementPrototype item = GetRecord() as AchievementPrototype;
            return item != null ? item.Type : 0;
        }
    }

    public int Id { get { return id; } set { id = value; } }
    public int Count { get { return count; } set { count = value; } }
}

// The player's catalog holdings, all and by category, with one number per
// category.
public class CatalogInfo
{
    public List<CatalogItemData> items = new List<CatalogItemData>();
    public List<CatalogItemData> itemsOfType1 = new List<CatalogItemData>();
    public List<CatalogItemData> itemsOfType2 = new List<CatalogItemData>();
    public List<CatalogItemData> itemsOfType3 = new List<CatalogItemData>();
    public List<CatalogItemData> itemsOfType4 = new List<CatalogItemData>();
    public int valueOfType1;
    public int valueOfType2;
    public int valueOfType3;
    public int valueOfType4;

    public CatalogInfo()
    {
    }

    public CatalogInfo(Dictionary<string, object> data)
    {
        Read(data);
    }

    // A number the answer lacks keeps its value.
    public void Read(Dictionary<string, object> data)
    {
        object list;
        if (data.TryGetValue(CatalogKeys.Holdings, out list))
        {
            List<CatalogItemData> read = new List<CatalogItemData>();
            foreach (object element in (System.Collections.IEnumerable)list)
                read.Add(new CatalogItemData((Dictionary<string, object>)element));
            items = read;
            Regroup();
        }
        if (data.ContainsKey(CatalogKeys.ValueOfType3))
            valueOfType3 = PlayerDataKeys.ReadInt(data, CatalogKeys.ValueOfType3);
        if (data.ContainsKey(CatalogKeys.ValueOfType1))
            valueOfType1 = PlayerDataKeys.ReadInt(data, CatalogKeys.ValueOfType1);
        if (data.ContainsKey(CatalogKeys.ValueOfType4))
            valueOfType4 = PlayerDataKeys.ReadInt(data, CatalogKeys.ValueOfType4);
        if (data.ContainsKey(CatalogKeys.ValueOfType2))
            valueOfType2 = PlayerDataKeys.ReadInt(data, CatalogKeys.ValueOfType2);
    }

    public void Regroup()
    {
        itemsOfType1.Clear();
        itemsOfType2.Clear();
        itemsOfType3.Clear();
        itemsOfType4.Clear();
        foreach (CatalogItemData item in items)
        {
            List<CatalogItemData> typed = GetItemsOfType(item.CatalogType);
            if (typed != null)
                typed.Add(item);
        }
    }

    public List<CatalogItemData> GetItemsOfType(int type)
    {
        switch (type)
        {
            case 1: return itemsOfType1;
            case 2: return itemsOfType2;
            case 3: return itemsOfType3;
            case 4: return itemsOfType4;
            default: return null;
        }
    }

    public List<CatalogItemData> GetHoldingsOfType(int type)
    {
        return GetItemsOfType(type);
    }

    public int GetValueOfType(int type)
    {
        switch (type)
        {
            case 1: return valueOfType1;
            case 2: return valueOfType2;
            case 3: return valueOfType3;
            case 4: return valueOfType4;
            default: return 0;
        }
    }

    // Only the first holding of the id changes; no replacement removes it.
    public void UpdateItem(int id, CatalogItemData replacement)
    {
        int index = items.FindIndex(item => item.id == id);
        if (index >= 0)
        {
            if (replacement != null)
                items[index].CopyFrom(replacement);
            else
                items.RemoveAt(index);
        }
        Regroup();
    }
}

// The achievements: the records of table 1066 by category (1 to 4, the
// achievement window's tabs), the player's entries (achievement and
// progress) and their claim.
public class FeatureManager277 : BaseObject, ILoginDataHook
{
    public const int CatalogTable = 1066;
    public const int RewardWindow = 116;

    // Where the reward window opens. Null: the UIManager, without closing the others.
    public static Action<int, object[]> OpenWindowHook;

    public List<BasePrototype> catalogOfType1;
    public List<BasePrototype> catalogOfType2;
    public List<BasePrototype> catalogOfType3;
    public List<BasePrototype> catalogOfType4;
    public CatalogInfo info;

    private readonly NotificationHandler m_OnInfo;
    private readonly NotificationHandler m_OnUse;

    public FeatureManager277()
    {
        SetEnabled(true);
        m_OnInfo = OnInfoResult;
        m_OnUse = OnUseResult;
    }

    protected override void OnStart()
    {
        info = new CatalogInfo();
        BuildCatalog();
        NotificationCenter.Instance.AddObserver(CatalogKeys.InfoRequest, m_OnInfo);
        NotificationCenter.Instance.AddObserver(CatalogKeys.UseRequest, m_OnUse);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(CatalogKeys.InfoRequest, m_OnInfo);
        NotificationCenter.Instance.RemoveObserver(CatalogKeys.UseRequest, m_OnUse);
    }

    // The catalog has no login data of its own.
    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    public void BuildCatalog()
    {
        catalogOfType1 = new List<BasePrototype>();
        catalogOfType2 = new List<BasePrototype>();
        catalogOfType3 = new List<BasePrototype>();
        catalogOfType4 = new List<BasePrototype>();
        foreach (BasePrototype record in PrototypeManager.Instance.GetList<BasePrototype>(CatalogTable))
        {
            AchievementPrototype item = record as AchievementPrototype;
            List<BasePrototype> typed = item != null ? GetCatalogOfType(item.Type) : null;
            if (typed != null)
                typed.Add(record);
        }
    }

    public List<BasePrototype> GetCatalogOfType(int type)
    {
        switch (type)
        {
            case 1: return catalogOfType1;
            case 2: return catalogOfType2;
            case 3: return catalogOfType3;
            case 4: return catalogOfType4;
            default: return null;
        }
    }

    public List<BasePrototype> GetRecordsOfType(int type)
    {
        return GetCatalogOfType(type);
    }

    public void RequestInfo()
    {
        Notification request = new Notification(CatalogKeys.InfoRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.Send(true);
    }

    public void RequestUse(int id)
    {
        Notification request = new Notification(CatalogKeys.UseRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(CatalogKeys.Id, id);
        request.SetParam(Notification.ContextKey, id);
        request.Send(true);
    }

    public void OnInfoResult(Notification notification)
    {
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        if (!Succeeded(data))
            return;
        object section;
        if (data.TryGetValue(CatalogKeys.Section, out section))
            info.Read((Dictionary<string, object>)section);
        NotificationCenter.Instance.PostNotification(CatalogKeys.CatalogChanged, this, null);
    }

    // An answer whose pass-through id is missing is logged and changes nothing.
    public void OnUseResult(Notification notification)
    {
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        if (!Succeeded(data))
            return;
        object passed = notification.GetParam(Notification.ContextKey);
        if (!(passed is int))
        {
            LogUtil.LogError("A catalog use answer without the used id");
            return;
        }
        object entry;
        CatalogItemData holding = data.TryGetValue(CatalogKeys.Holding, out entry)
                                      ? new CatalogItemData((Dictionary<string, object>)entry) : null;
        info.UpdateItem((int)passed, holding);
        if (holding != null)
            NotificationCenter.Instance.PostNotification(CatalogKeys.ItemChanged, this, holding);
        else
            NotificationCenter.Instance.PostNotification(CatalogKeys.CatalogChanged, this, null);
        List<GoodsBean> rewards = GameUtil.GetListParam(data);
        if (rewards == null)
            return;
        object[] arguments = { rewards };
        if (OpenWindowHook != null)
            OpenWindowHook(RewardWindow, arguments);
        else
            UIManager.Instance.OpenWindow(false, (EnumUIType)RewardWindow, arguments);
    }

    // A missing result code counts as success.
    private static bool Succeeded(Dictionary<string, object> data)
    {
        return data != null && (!data.ContainsKey(NetProtocol.ResultKey) || PlayerDataKeys.ReadInt(data, NetProtocol.ResultKey) == 0);
    }
}
