using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using NexilEngine;

// The red-dot notices: the one table of what the player has not looked at
// yet, per kind, raised and cleared by the feature managers, read by the
// windows that light badges, and kept across restarts in a text file of the
// game's data folder for the account that wrote it. Every change a window
// cares about is posted as the notice-changed notification, whose data is
// the kind (or one of the two group kinds) boxed as EnumNoticeUI. The
// singleton lives for the whole process. Main thread only.
public class NoticeManager
{
    public const string NoticeChanged = "NoticeChanged";
    public const string FileName = "notices.txt";
    public const string AddedLogText = "Notice raised: ";
    public const string RemovedLogText = "Notice cleared: ";
    public const string SkippedKindLogText = "A saved notice kind is not known: ";
    public const string SkippedNoticeLogText = "A saved notice is not readable: ";
    public const string SaveFailedText = "The notices could not be saved: ";
    // Lit at every start until the event of kind 29 is cleared.
    public const long StartUpEventId = -2400;
    public const int BadgeLevel = 15;
    public const int SecondBadgeLevel = 25;

    private static readonly Dictionary<int, EnumNoticeUI> s_EventKinds = new Dictionary<int, EnumNoticeUI>
    {
        { 10951, EnumNoticeUI.EventTimeWindow }, { 10957, EnumNoticeUI.EventFlag },
        { 109511, EnumNoticeUI.EventCount }, { 109512, EnumNoticeUI.EventClaimA },
        { 109513, EnumNoticeUI.EventClaimC }, { 109515, EnumNoticeUI.EventTask },
        { 109516, EnumNoticeUI.EventGoods }, { 109520, EnumNoticeUI.EventCounter },
        { 109521, EnumNoticeUI.EventClaimB }, { 109522, EnumNoticeUI.EventBalance },
    };

    private static NoticeManager s_Instance;

    private NoticeTable m_Table;
    private readonly NotificationHandler m_OnWindowClosed;

    private NoticeManager()
    {
        m_OnWindowClosed = OnWindowClosed;
    }

    // Made on first use: the saved notices of the signed-in account, or none.
    // The instance is known before its start-up notice is posted, so that an
    // observer asking for it then gets this one.
    public static NoticeManager Instance
    {
        get
        {
            if (s_Instance == null)
            {
                s_Instance = new NoticeManager();
                s_Instance.Create();
            }
            return s_Instance;
        }
    }

    public static bool HasInstance
    {
        get { return s_Instance != null; }
    }

    // Drops the singleton (and its observer); the next use loads the file again.
    public static void Release()
    {
        if (s_Instance != null)
            s_Instance.RemoveObservers();
        s_Instance = null;
    }

    // A restart forgets every observer; the singleton outlives it.
    public static void RestoreObservers()
    {
        if (s_Instance == null)
            return;
        s_Instance.RemoveObservers();
        NotificationCenter.Instance.AddObserver(UIManager.WindowClosed, s_Instance.m_OnWindowClosed);
    }

    // The quit path saves the notices only when something used them.
    public static void SaveInstance()
    {
        if (s_Instance != null)
            s_Instance.Save();
    }

    public static string FilePath
    {
        get { return FileUtil.GetDataFolder() + FileName; }
    }

    public NoticeTable Table
    {
        get { return m_Table; }
    }

    private void Create()
    {
        if (!Load())
            m_Table = new NoticeTable();
        if (AccountKey() != m_Table.name)
            m_Table.notices.Clear();
        NotificationCenter.Instance.AddObserver(UIManager.WindowClosed, m_OnWindowClosed);
        AddNoticeNotifyGroup13(EnumNoticeUI.EventGoods, StartUpEventId, 1);
    }

    public void AddNotice(EnumNoticeUI kind, long id, int count)
    {
        if (m_Table == null)
            return;
        m_Table.Add(kind, id, count);
        PostChanged(kind);
        LogUtil.Log(AddedLogText + kind);
    }

    public void AddNoticeSilently(EnumNoticeUI kind, long id, int count)
    {
        if (m_Table != null)
            m_Table.Add(kind, id, count);
    }

    public void AddNoticeNotifyGroup13(EnumNoticeUI kind, long id, int count)
    {
        if (m_Table == null)
            return;
        m_Table.Add(kind, id, count);
        PostChanged(EnumNoticeUI.EventGroup);
    }

    public void AddNoticeNotifyGroup12(EnumNoticeUI kind, long id, int count)
    {
        if (m_Table == null || !IsRechargeKind(kind))
            return;
        m_Table.Add(kind, id, count);
        PostChanged(EnumNoticeUI.RechargeGroup);
    }

    // The table's live list, or null when the kind has none.
    public List<NoticeData> GetNotices(EnumNoticeUI kind)
    {
        return m_Table != null ? m_Table.Get(kind) : null;
    }

    public void RemoveNotice(EnumNoticeUI kind)
    {
        if (m_Table == null || !m_Table.Remove(kind))
            return;
        PostChanged(kind);
        LogUtil.Log(RemovedLogText + kind);
    }

    public bool ClearNotices(EnumNoticeUI kind)
    {
        return m_Table != null && m_Table.Remove(kind);
    }

    public void RemoveNoticeSilently(EnumNoticeUI kind)
    {
        if (m_Table != null && m_Table.Remove(kind))
            PostChanged(EnumNoticeUI.EventGroup);
    }

    public void RemoveNoticeNotifyGroup12(EnumNoticeUI kind)
    {
        if (m_Table != null && IsRechargeKind(kind) && m_Table.Remove(kind))
            PostChanged(EnumNoticeUI.RechargeGroup);
    }

    // Only the shard kinds lose an entry; the list stays under its kind even
    // when it empties. The change is posted whether or not anything went.
    public void RemoveNoticeById(EnumNoticeUI kind, long id)
    {
        if (m_Table == null)
            return;
        if (kind == EnumNoticeUI.EquipShardsReady || kind == EnumNoticeUI.HeroShardsReady)
        {
            List<NoticeData> list = m_Table.Get(kind);
            if (list == null)
                return;
            int at = list.FindIndex(notice => notice.Id == id);
            if (at >= 0)
                list.RemoveAt(at);
        }
        PostChanged(kind);
    }

    public bool HasGroup13Notice()
    {
        return m_Table != null && m_Table.HasAnyEventNotice();
    }

    // The kind of an official event's notices; None for an event without one.
    public EnumNoticeUI GetEventNoticeKind(int eventType)
    {
        EnumNoticeUI kind;
        return s_EventKinds.TryGetValue(eventType, out kind) ? kind : EnumNoticeUI.None;
    }

    public bool HasEventNotice(int eventType)
    {
        EnumNoticeUI kind = GetEventNoticeKind(eventType);
        return kind != EnumNoticeUI.None && GetNotices(kind) != null;
    }

    public void RemoveEventNotice(int eventType)
    {
        EnumNoticeUI kind = GetEventNoticeKind(eventType);
        if (kind != EnumNoticeUI.None)
            RemoveNoticeSilently(kind);
    }

    // Every badge is set once, to its final state: a badge switched off and
    // on again would have its widget leave and rejoin its panel.
    public void ShowBadge(EnumNoticeUI kind, UIWidget badge)
    {
        bool shown;
        if (kind == EnumNoticeUI.EventGroup)
            shown = HasGroup13Notice();
        else if (kind == EnumNoticeUI.RechargeGroup)
            shown = GetNotices(EnumNoticeUI.DrawPack) != null || GetNotices(EnumNoticeUI.FreeDraw) != null;
        else
            shown = GetNotices(kind) != null;
        SetShown(badge, shown);
    }

    // The sum of the counts of kind 1, shown only when above 0.
    public void ShowCountBadge(UIWidget badge, UITextWidget countLabel)
    {
        long total = 0;
        List<NoticeData> list = GetNotices(EnumNoticeUI.NewItems);
        if (list != null)
        {
            foreach (NoticeData notice in list)
                total += notice.Count;
        }
        SetShown(badge, total > 0);
        SetShown(countLabel, total > 0);
        if (total > 0 && countLabel != null)
            countLabel.text = total.ToString(CultureInfo.InvariantCulture);
    }

    // New equipment lights the badge; otherwise it is recounted from the
    // shards that are enough to compose a piece.
    public void ShowEquipShardBadge(UIWidget badge)
    {
        List<NoticeData> fresh = GetNotices(EnumNoticeUI.NewEquipment);
        if (fresh != null && fresh.Count > 0)
        {
            SetShown(badge, true);
            return;
        }
        ClearNotices(EnumNoticeUI.EquipShardsReady);
        EquipManager equipment = ManagerRegistry.Instance.GetManager<EquipManager>();
        int ready = 0;
        if (equipment != null)
        {
            foreach (EquipShardItemData shard in equipment.GetShardList())
            {
                if (shard == null || shard.prototype == null ||
                    shard.count < EquipRecordTraits.ComposeCount(shard.prototype))
                    continue;
                ready++;
                AddNoticeSilently(EnumNoticeUI.EquipShardsReady, shard.configId, 1);
            }
        }
        SetShown(badge, ready > 0);
    }

    // A new hero lights the badge (even a list emptied by id); otherwise the
    // hero shards that are enough to summon are recounted.
    public void ShowHeroShardBadge(UIWidget badge)
    {
        if (GetNotices(EnumNoticeUI.NewHero) != null)
        {
            SetShown(badge, true);
            return;
        }
        ClearNotices(EnumNoticeUI.HeroShardsReady);
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        int ready = 0;
        if (heroes != null && heroes.shards != null)
        {
            foreach (HeroShardItemData shard in heroes.shards.Values)
            {
                if (shard == null || shard.config == null || shard.count < shard.SummonAmount)
                    continue;
                ready++;
                AddNoticeSilently(EnumNoticeUI.HeroShardsReady, shard.shardId, 1);
            }
        }
        SetShown(badge, ready > 0);
    }

    public void ShowLevelGatedBadge(UIWidget badge)
    {
        int level = PlayerLevel();
        SetShown(badge, level >= BadgeLevel && (GetNotices(EnumNoticeUI.EliteStages) != null ||
                                                (level >= SecondBadgeLevel && GetNotices(EnumNoticeUI.Dungeons) != null)));
    }

    // Closing the hero, equipment and bag windows clears what they showed.
    public void OnWindowClosed(Notification notification)
    {
        IEnumerable<EnumUIType> types = notification != null ? notification.Data as IEnumerable<EnumUIType> : null;
        if (types == null)
            return;
        foreach (EnumUIType type in types)
        {
            switch ((int)type)
            {
                case 11: RemoveNotice(EnumNoticeUI.NewHero); break;
                case 30: RemoveNotice(EnumNoticeUI.NewEquipment); break;
                case 38: RemoveNotice(EnumNoticeUI.NewItems); break;
            }
        }
    }

    public void RemoveObservers()
    {
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowClosed, m_OnWindowClosed);
    }

    // False when there is no file (an empty one is made) or it cannot be read;
    // the table then stays as it was.
    public bool Load()
    {
        string path = FilePath;
        if (!FileUtil.FileExists(path))
        {
            FileUtil.WriteText(path, string.Empty);
            return false;
        }
        string text = FileUtil.ReadText(path);
        if (text == null)
            return false;
        m_Table = NoticeFile.Read(text);
        return true;
    }

    // Through a file beside the saved one, which then takes its place
    // (AtomicFile): a save that fails or is killed part-way leaves the
    // earlier file whole.
    public void Save()
    {
        if (m_Table == null)
            return;
        m_Table.name = AccountKey();
        try
        {
            AtomicFile.Replace(FilePath, new UTF8Encoding(false).GetBytes(NoticeFile.Write(m_Table)));
        }
        catch (Exception exception)
        {
            LogUtil.LogError(SaveFailedText + exception.Message);
        }
    }

    public void Dump()
    {
        if (m_Table != null)
            m_Table.Dump();
    }

    private void PostChanged(EnumNoticeUI kind)
    {
        NotificationCenter.Instance.PostNotification(NoticeChanged, this, kind, false);
    }

    private static bool IsRechargeKind(EnumNoticeUI kind)
    {
        return kind == EnumNoticeUI.FreeDraw || kind == EnumNoticeUI.DrawPack;
    }

    private static string AccountKey()
    {
        return LoginData.Instance.accountId ?? string.Empty;
    }

    // An attribute that is not a number reads as level 0.
    private static int PlayerLevel()
    {
        int level;
        string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level);
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out level) ? level : 0;
    }

    private static void SetShown(Component widget, bool shown)
    {
        if (widget != null)
            GameUtil.SetActive(widget.gameObject, shown);
    }
}
