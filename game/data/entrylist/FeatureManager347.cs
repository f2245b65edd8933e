using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The server's list of entries of three types, served page by page to its
// window (type 103) and its cells, with updates of single entries; and the
// way into a recorded fight: for a chosen entry the server answers a record
// text and its outcome, which go to the battle record for the replay scene
// that the text names. Main thread only.
public class FeatureManager347 : BaseObject, IUpdate
{
    public const string EntriesRequest = "EntryList";
    public const string EntryUpdateRequest = "EntryUpdate";
    public const string EnterRequest = "EntryEnter";
    public const string EntriesLoaded = "EntryListLoaded";
    public const string EntryUpdated = "EntryUpdated";
    public const string ContainerKey = "entryList";
    public const string ListKey = "entries";
    public const string EntryKey = "entry";
    public const string SceneKeyKey = "sceneKey";
    public const string ValueKey = "value";
    public const string ExtraKey = "extra";
    public const string TextPrefix = "[";
    public const string TextSuffix = "]";
    public const string EnterLogText = "An entry's fight is handed to the replay: ";
    public const string BadAnswerText = "An entry list answer could not be read: ";
    // Between the record text and its outcome in the scene key; no separator
    // of the record text itself.
    public const char KeySeparator = '#';
    public const int EnterFailedText = 30224;
    public const int DefaultMaxPerType = 10;
    // The replay scenes by the scene the record was written in.
    public const int ReplayOfScene5 = 11;
    public const int ReplayOfScene8 = 12;
    public const int OtherReplay = 13;

    public List<EntryItemData> entries = new List<EntryItemData>();
    public List<EntryItemData> entriesOfType1 = new List<EntryItemData>();
    public List<EntryItemData> entriesOfType2 = new List<EntryItemData>();
    public List<EntryItemData> entriesOfType3 = new List<EntryItemData>();
    public int maxPerType = DefaultMaxPerType;
    // The scene change into a recorded fight: the game's; tests pass their own.
    public Action<int> changeScene = GameSceneChange;

    private readonly NotificationHandler m_OnEntries;
    private readonly NotificationHandler m_OnEntryUpdate;
    private readonly NotificationHandler m_OnEnter;

    public FeatureManager347()
    {
        SetEnabled(true);
        m_OnEntries = OnEntries;
        m_OnEntryUpdate = OnEntryUpdate;
        m_OnEnter = OnEnter;
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(EntriesRequest, m_OnEntries);
        center.AddObserver(EntryUpdateRequest, m_OnEntryUpdate);
        center.AddObserver(EnterRequest, m_OnEnter);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(EntriesRequest, m_OnEntries);
        center.RemoveObserver(EntryUpdateRequest, m_OnEntryUpdate);
        center.RemoveObserver(EnterRequest, m_OnEnter);
    }

    public int GetPriority()
    {
        return 1;
    }

    public void OnUpdate(float deltaTime)
    {
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    // ---- queries ----

    public EntryItemData FindEntry(int id)
    {
        foreach (EntryItemData entry in entries)
            if (entry.id == id)
                return entry;
        return null;
    }

    public bool HasMorePages(int page, int pageSize)
    {
        return entries.Count > (long)page * pageSize;
    }

    // Pages count from 1; null past the last page.
    public List<EntryItemData> GetPage(int page, int pageSize)
    {
        long start = (long)(page - 1) * pageSize;
        if (start < 0 || pageSize <= 0 || start >= entries.Count)
            return null;
        int count = (int)Math.Min(pageSize, entries.Count - start);
        return entries.GetRange((int)start, count);
    }

    public static string FormatEntryText(string value)
    {
        return TextPrefix + value + TextSuffix;
    }

    // ---- requests ----

    public void RequestEntries()
    {
        Notification request = new Notification(EntriesRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.Send(true);
    }

    public void RequestEntryUpdate(int id, int value, object extra)
    {
        Notification request = new Notification(EntryUpdateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(ValueKey, value);
        request.SetParam(ExtraKey, extra);
        request.SetParam(EntryItemData.IdKey, id);
        request.Send(true);
    }

    public void RequestEnter(long targetId)
    {
        Notification request = new Notification(EnterRequest, this, null);
        request.SetParam(EntryItemData.TargetIdKey, targetId);
        request.Send(true);
    }

    // ---- answers ----

    // The whole list is read before it replaces the lists: an entry that does
    // not read leaves them as they were (and is logged).
    public void OnEntries(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        if (data == null || ResultCode(data) != 0)
            return;
        object container;
        Dictionary<string, object> section;
        object list;
        if (data.TryGetValue(ContainerKey, out container) && (section = container as Dictionary<string, object>) != null &&
            section.TryGetValue(ListKey, out list))
        {
            List<EntryItemData> read = ReadEntries(list as IList);
            if (read != null)
                Replace(read);
        }
        NotificationCenter.Instance.PostNotification(EntriesLoaded, this, null, false);
    }

    private static List<EntryItemData> ReadEntries(IList list)
    {
        List<EntryItemData> read = new List<EntryItemData>();
        if (list == null)
            return read;
        try
        {
            foreach (object element in list)
                read.Add(EntryItemData.FromData((Dictionary<string, object>)element));
        }
        catch (Exception e)
        {
            if (!(e is FormatException || e is OverflowException || e is KeyNotFoundException ||
                  e is InvalidCastException || e is ArgumentNullException || e is NullReferenceException))
                throw;
            LogUtil.LogError(BadAnswerText + e.Message);
            return null;
        }
        return read;
    }

    private void Replace(List<EntryItemData> read)
    {
        entries.Clear();
        entriesOfType1.Clear();
        entriesOfType2.Clear();
        entriesOfType3.Clear();
        foreach (EntryItemData entry in read)
        {
            entries.Add(entry);
            List<EntryItemData> typed = TypeList(entry.type);
            if (typed != null && typed.Count < maxPerType)
                typed.Add(entry);
        }
    }

    private List<EntryItemData> TypeList(int type)
    {
        switch (type)
        {
            case 1: return entriesOfType1;
            case 2: return entriesOfType2;
            case 3: return entriesOfType3;
            default: return null;
        }
    }

    public void OnEntryUpdate(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object value;
        if (data == null || ResultCode(data) != 0 || !data.TryGetValue(EntryKey, out value))
            return;
        List<EntryItemData> read = ReadEntries(new object[] { value });
        if (read == null)
            return;
        UpdateEntry(read[0]);
        NotificationCenter.Instance.PostNotification(EntryUpdated, this, read[0], false);
    }

    // The last entry of the id takes the new values; the type lists hold the
    // same objects, so they see them too.
    public void UpdateEntry(EntryItemData entry)
    {
        for (int i = entries.Count - 1; i >= 0; i--)
            if (entries[i].id == entry.id)
            {
                entries[i].CopyFrom(entry);
                return;
            }
    }

    // The scene key comes from the server: a text the battle record would
    // not load, or that names no number, only shows the tip; nothing is
    // handed over and no scene changes.
    public void OnEnter(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object value;
        if (data == null || !data.TryGetValue(SceneKeyKey, out value) || value == null)
        {
            ShowFailure();
            return;
        }
        string key = Convert.ToString(value, CultureInfo.InvariantCulture);
        LogUtil.Log(EnterLogText + key);
        BattleRecordManager record = BattleRecordManager.Find();
        int split = key.IndexOf(KeySeparator);
        string head = split >= 0 ? key.Substring(0, split) : key;
        string tail = split >= 0 ? key.Substring(split + 1) : string.Empty;
        int scene = BattleRecordManager.GetRecordSceneId(head);
        if (record == null || !BattleRecordManager.IsRecordTextValid(head) || scene < 0 ||
            !BattleRecordManager.CanLoadRecord(head))
        {
            ShowFailure();
            return;
        }
        int flag;
        record.replayText = head;
        record.replayKind = BattleRecordManager.ReplayKindFromServer;
        record.replayFlag = int.TryParse(tail, NumberStyles.Integer, CultureInfo.InvariantCulture, out flag) && flag == 1;
        changeScene(scene == 5 ? ReplayOfScene5 : scene == 8 ? ReplayOfScene8 : OtherReplay);
    }

    private static void ShowFailure()
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(EnterFailedText));
    }

    private static void GameSceneChange(int sceneId)
    {
        if (GameHost.Current != null)
            GameHost.Current.ChangeScene(sceneId);
    }

    private static int ResultCode(Dictionary<string, object> data)
    {
        object value;
        int code;
        if (!data.TryGetValue(NetProtocol.ResultKey, out value) || value == null)
            return 0;
        return int.TryParse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out code) ? code : -1;
    }
}
