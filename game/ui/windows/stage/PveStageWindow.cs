using System.Collections.Generic;
using NexilEngine;

// The stage selection (window type 16): three tabs over one scrolled list
// of stage rows, the acts (with a preview of the next act once every act is
// open), the elite dungeons (which slide in) and the scored dungeons. The
// elite and scored tabs open only above a player level; their badges count
// the attempts left. Opened with a boxed tab (an int or a PveStageTab) as
// element 0 of its data, it shows that tab.
public class PveStageWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window16;
    public const string CellPrefabPath = "UI/Stage/PveStageCell";
    public const float RowSpacing = 70f;
    public const float SpecialRowSpacing = 100f;
    public const float SpecialTopGap = 15f;
    public const int SkinPromptKey = 6;
    public const int AttemptsLeftText = 30145;
    public const string BadgeFormat = "{0}";
    public const string NoPreviewText = "No preview of the next act: ";
    // How far sliding rows start to the right, how many slide, and their timing.
    public const float SlideOffsetX = 300f;
    public const int SlidingRows = 5;
    public const float PreviewDelay = 0.02f;
    public const float SlideFirstDelay = 0.1f;
    public const float SlideDelayStep = 0.1f;
    public const float SlideDuration = 0.5f;

    public UIDragScrollPanel scrollPanel;
    public Component listRoot;
    public GameObject cellPrefab;
    public UIToggleBox actTab;
    public UIToggleBox eliteTab;
    public UIToggleBox specialTab;
    public GameObject eliteGroup;
    public UITextWidget eliteCountLabel;
    public GameObject eliteCountButton;
    public GameObject introObject;
    // Asked before the elite tab opens.
    public HiddenLevelManager promptManager;
    public GameObject eliteBadge;
    public UITextWidget eliteBadgeLabel;
    public GameObject specialBadge;
    public UITextWidget specialBadgeLabel;

    private FeatureManager468 m_Campaign;
    private int m_CurrentTab = (int)PveStageTab.Acts;
    private Vector3 m_PanelHome;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public int CurrentTab
    {
        get { return m_CurrentTab; }
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        if (listRoot != null)
            scrollPanel = listRoot.GetComponent<UIDragScrollPanel>();
        if (scrollPanel != null)
            m_PanelHome = scrollPanel.transform.localPosition;
        cellPrefab = ResourceLoader.Instance.Load(CellPrefabPath) as GameObject;
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        promptManager = ManagerRegistry.Instance.GetManager<HiddenLevelManager>();
        UIManager ui = UIManager.Instance;
        AddTab(ui, actTab, PveStageTab.Acts);
        AddTab(ui, eliteTab, PveStageTab.Elite);
        AddTab(ui, specialTab, PveStageTab.Special);
        if (eliteCountButton != null)
            ui.AddButtonEvent(eliteCountButton, ButtonEvent.Click, OnEliteCountClick, null, null);
        GameUtil.SetActive(introObject, false);
        m_Observers.Add(CampaignKeys.EliteCountChanged, OnEliteCountChanged);
        m_Observers.Add(CampaignKeys.DungeonsChanged, OnDungeonsChanged);
        m_Observers.Add(FeatureManager381.PendingRewardNotification, OnPendingRewardB);
        m_Observers.Add(FeatureManager381.ClaimedRewardNotification, OnPendingRewardA);
        RefreshBadges();
        base.Show();
    }

    public override void SetShown(object data)
    {
        PveStageTab tab;
        int number;
        if (OpenData.TryEnum(data, 0, out tab))
            m_CurrentTab = (int)tab;
        else if (OpenData.Get(data, 0) is int && OpenData.TryInt(data, 0, out number))
            m_CurrentTab = number;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        SelectTab(m_CurrentTab);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- The tabs.

    public void SelectTab(int tab)
    {
        m_CurrentTab = tab;
        SetChecked(actTab, tab == (int)PveStageTab.Acts);
        SetChecked(eliteTab, tab == (int)PveStageTab.Elite);
        SetChecked(specialTab, tab == (int)PveStageTab.Special);
        GameUtil.SetActive(eliteGroup, tab == (int)PveStageTab.Elite);
        switch (tab)
        {
            case (int)PveStageTab.Acts:
                FillActList();
                break;
            case (int)PveStageTab.Elite:
                RefreshEliteCount();
                FillEliteList();
                break;
            case (int)PveStageTab.Special:
                FillSpecialList();
                AdaptPanelToAspect();
                break;
        }
    }

    public void OnTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tab;
        if (arg1 is PveStageTab)
            tab = (int)(PveStageTab)arg1;
        else if (!WindowText.TryInt(arg1, out tab))
            return;
        if (tab == m_CurrentTab)
            return;
        if (tab == (int)PveStageTab.Elite)
        {
            if (HiddenLevelManager.WindowGate(promptManager, SkinPromptKey))
                return;
            if (!LevelGate.Instance.CheckLevel15())
                return;
        }
        if (tab == (int)PveStageTab.Special && !LevelGate.Instance.CheckLevel25())
            return;
        GuideNotice.Post(this, EnumGuideEvent.StageTabChosen);
        SelectTab(tab);
    }

    // ---- The lists.

    public void ClearCells()
    {
        if (listRoot == null)
            return;
        foreach (PveStageCell cell in listRoot.GetComponentsInChildren<PveStageCell>(true))
            NexilEngine.Object.DestroyImmediate(cell.gameObject);
    }

    public void FillActList()
    {
        float y = StartList();
        if (m_Campaign == null)
            return;
        Dictionary<int, PVEBigItemData> acts = m_Campaign.CopyTable();
        bool allOpen = true;
        foreach (PVEBigItemData act in acts.Values)
            allOpen &= act.opened;
        if (allOpen && acts.Count > 0)
        {
            PVEBigItemData highest = First(acts);
            int next = highest.config != null ? CampaignRecordTraits.NextActId(highest.config) : 0;
            if (next != 0)
            {
                PVEBigItemData record = NewAct(next);
                PveStageCell preview = record != null ? AddRow(y) : null;
                if (preview != null)
                {
                    preview.SetAct(record, false);
                    y -= RowSpacing;
                }
            }
        }
        foreach (PVEBigItemData act in acts.Values)
        {
            PveStageCell row = AddRow(y);
            if (row != null)
                row.SetAct(act, act.opened);
            y -= RowSpacing;
        }
        if (m_Campaign.mapMemoryArmed && scrollPanel != null)
        {
            PVEMapPoint point = m_Campaign.GetMapPoint(1, 0);
            if (point != null)
                scrollPanel.MoveRelative(point.position);
        }
    }

    public void FillEliteList()
    {
        float y = StartList();
        if (m_Campaign == null)
            return;
        Dictionary<int, PVEEliteItemData> elites = m_Campaign.CopyElites();
        bool allOpen = true;
        foreach (PVEEliteItemData elite in elites.Values)
            allOpen &= elite.unlocked;
        if (allOpen && elites.Count > 0)
        {
            PVEEliteItemData highest = First(elites);
            int next = highest.eliteConfig != null ? CampaignRecordTraits.NextEliteId(highest.eliteConfig) : 0;
            if (next != 0)
            {
                PveStageCell preview = AddRow(y);
                if (preview != null)
                {
                    preview.SetElite(PVEEliteItemData.Create(next), false);
                    SlideIn(preview.gameObject, y, PreviewDelay);
                }
                y -= RowSpacing;
            }
        }
        int index = 0;
        foreach (PVEEliteItemData elite in elites.Values)
        {
            PveStageCell row = AddRow(y);
            if (row != null)
            {
                row.SetElite(elite, elite.unlocked);
                if (index < SlidingRows)
                    SlideIn(row.gameObject, y, SlideFirstDelay + SlideDelayStep * index);
            }
            y -= RowSpacing;
            index++;
        }
    }

    public void FillSpecialList()
    {
        float y = StartList() - SpecialTopGap;
        if (m_Campaign == null)
            return;
        int index = 0;
        foreach (PVEDungeonItemData special in m_Campaign.GetDungeons().Values)
        {
            PveStageCell row = AddRow(y);
            if (row != null)
            {
                row.SetSpecial(special);
                if (index < SlidingRows)
                    SlideIn(row.gameObject, y, SlideFirstDelay + SlideDelayStep * index);
            }
            y -= SpecialRowSpacing;
            index++;
        }
    }

    // ---- Counts and badges.

    public void RefreshEliteCount()
    {
        if (eliteCountLabel != null && m_Campaign != null)
            eliteCountLabel.text = WindowText.Number(m_Campaign.eliteRemaining);
    }

    public void RefreshBadges()
    {
        ShowBadge(eliteBadge, eliteBadgeLabel, 0);
        ShowBadge(specialBadge, specialBadgeLabel, 0);
        if (m_Campaign == null)
            return;
        if (LevelGate.Instance.IsLevelAtLeast15() && m_Campaign.eliteRemaining >= 1)
            ShowBadge(eliteBadge, eliteBadgeLabel, m_Campaign.eliteRemaining);
        if (LevelGate.Instance.IsLevelAtLeast25())
        {
            int sum = 0;
            foreach (PVEDungeonItemData special in m_Campaign.GetDungeons().Values)
                sum += special.remaining;
            if (sum >= 1)
                ShowBadge(specialBadge, specialBadgeLabel, sum);
        }
    }

    public void OnEliteCountClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Campaign == null)
            return;
        if (m_Campaign.eliteRemaining != 0)
            UIManager.Instance.ShowTip(WindowText.Text(AttemptsLeftText));
        else
            m_Campaign.SendRefillRequest();
    }

    // Where the act list was when the player opened an act, for the way back.
    public void RememberPosition(int key)
    {
        if (scrollPanel != null && m_Campaign != null)
            m_Campaign.SetCurrentMapPoint(key, scrollPanel.transform.localPosition);
    }

    // Some screen shapes move the scored dungeons' list by configured
    // offsets.
    public void AdaptPanelToAspect()
    {
        ScreenShapeOffset.Apply(scrollPanel, WindowType);
    }

    // ---- Notifications.

    // A claimed timed stage's goods: shown here, and taken from the manager
    // so that it does not show them a second time.
    public void OnPendingRewardA(Notification notification)
    {
        FeatureManager381 activity = ManagerRegistry.Instance.GetManager<FeatureManager381>();
        if (activity == null || activity.claimedReward == null)
            return;
        UIManager.Instance.OpenWindow(false, GoodsRowWindow.WindowType, new object[] { activity.claimedReward });
        activity.claimedReward = null;
    }

    // A stage just started: what it will pay, with the cost of finishing it
    // now. A cleared reward shows nothing.
    public void OnPendingRewardB(Notification notification)
    {
        FeatureManager381 activity = ManagerRegistry.Instance.GetManager<FeatureManager381>();
        FeatureManager381.PendingReward pending = activity != null ? activity.pendingReward : null;
        if (pending != null && pending.actId > 0)
            GoodsRowWindow.OpenWithTimeCost(pending);
    }

    public void OnEliteCountChanged(Notification notification)
    {
        RefreshEliteCount();
    }

    // Only the scored dungeons' own tab is rebuilt: another tab's rows stay.
    public void OnDungeonsChanged(Notification notification)
    {
        if (m_CurrentTab == (int)PveStageTab.Special)
            FillSpecialList();
    }

    // ---- Helpers.

    // Clears the rows, brings the list back to its start and gives the
    // first row's y.
    private float StartList()
    {
        ClearCells();
        if (scrollPanel != null)
        {
            scrollPanel.MoveRelative(m_PanelHome);
            scrollPanel.MoveRelative(Vector3.zero);
        }
        UIWidgetPanel panel = listRoot != null ? listRoot.GetComponent<UIWidgetPanel>() : null;
        return ListEdge.GetEdgeOffset(panel, scrollPanel, cellPrefab);
    }

    private PveStageCell AddRow(float y)
    {
        if (listRoot == null || cellPrefab == null)
            return null;
        GameObject row = UITools.AddChild(listRoot.gameObject, cellPrefab);
        if (row == null)
            return null;
        row.transform.localPosition = new Vector3(0f, y, 0f);
        return row.GetComponent<PveStageCell>();
    }

    private static void SlideIn(GameObject row, float y, float delay)
    {
        Vector3 home = new Vector3(0f, y, 0f);
        row.transform.localPosition = new Vector3(SlideOffsetX, y, 0f);
        Tweener.MoveTo(row, Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true, Tweener.Key.Delay,
                                             delay, Tweener.Key.Duration, SlideDuration));
    }

    private void AddTab(UIManager ui, UIToggleBox tab, PveStageTab value)
    {
        if (tab != null)
            ui.AddButtonEvent(tab.gameObject, ButtonEvent.Click, OnTabClick, value, null);
    }

    private static void SetChecked(UIToggleBox tab, bool on)
    {
        if (tab != null)
            tab.isChecked = on;
    }

    private static void ShowBadge(GameObject badge, UITextWidget label, int count)
    {
        bool shown = count >= 1;
        GameUtil.SetActive(badge, shown);
        GameUtil.SetActive(label != null ? label.gameObject : null, shown);
        if (shown && label != null)
            label.text = WindowText.Format(BadgeFormat, count);
    }

    // The record reads the player's level: one that is no number leaves
    // the preview out (and is logged) instead of stopping the list.
    private static PVEBigItemData NewAct(int id)
    {
        try
        {
            return new PVEBigItemData(id, 0, null);
        }
        catch (System.FormatException e)
        {
            LogUtil.LogWarning(NoPreviewText + e.Message);
            return null;
        }
    }

    private static T First<T>(Dictionary<int, T> table)
    {
        foreach (T value in table.Values)
            return value;
        return default(T);
    }
}
