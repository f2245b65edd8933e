using System.Collections.Generic;
using NexilEngine;

// The act window (type 154): the selected act's star chests in a header row
// and one row per stage of the act, in one scrolled list. It goes back to the
// stage selection, on to the next act (opening itself again), and rebuilds
// when a chest of the act was claimed.
public class PveActWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window154;
    public const EnumUIType ActUnlockedWindow = EnumUIType.Window164;
    public const string StageRowPrefabPath = "UI/Stage/PveActStageCell";
    public const string HeaderPrefabPath = "UI/Stage/PveActChestHeader";
    public const float RowSpacing = 70f;
    public const int LevelNeededText = 30043;
    public const int HideSound = 103185;

    public UIDragScrollPanel scrollPanel;
    public Component listRoot;
    public GameObject stageRowPrefab;
    public GameObject headerPrefab;
    public GameObject backButton;
    public GameObject nextActButton;
    // Off while the window of a newly opened act is being opened.
    public Behaviour eventObject;

    private FeatureManager468 m_Campaign;
    private PVEBigItemData m_Act;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public PVEBigItemData Act
    {
        get { return m_Act; }
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        if (listRoot != null)
            scrollPanel = listRoot.GetComponent<UIDragScrollPanel>();
        stageRowPrefab = ResourceLoader.Instance.Load(StageRowPrefabPath) as GameObject;
        headerPrefab = ResourceLoader.Instance.Load(HeaderPrefabPath) as GameObject;
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Act = m_Campaign != null ? m_Campaign.GetEntry(m_Campaign.selectedAct) : null;
        UIManager ui = UIManager.Instance;
        if (backButton != null)
            ui.AddButtonEvent(backButton, ButtonEvent.Click, OnBackClick, null, null);
        if (nextActButton != null)
            ui.AddButtonEvent(nextActButton, ButtonEvent.Click, OnNextActClick, null, null);
        m_Observers.Add(CampaignKeys.ActChanged, OnActChanged);
        if (eventObject != null)
            eventObject.enabled = false;
        DungeonPrototype config = m_Act != null ? m_Act.config : null;
        if (m_Campaign != null && m_Campaign.nextActOpened && config != null &&
            CampaignRecordTraits.NextActId(config) != 0)
        {
            ui.OpenWindow(false, ActUnlockedWindow, new object[] { CampaignRecordTraits.NextActId(config) });
            if (StageWindowHooks.EventsA != null)
                StageWindowHooks.EventsA.CheckAct(m_Act.id);
            if (StageWindowHooks.EventsB != null)
                StageWindowHooks.EventsB.CheckAct(m_Act.id);
            if (eventObject != null)
                eventObject.enabled = true;
            m_Campaign.nextActOpened = false;
        }
        // The last act has no act after it to go on to.
        if (m_Act == null || m_Act.GetState() == 0 || config == null || CampaignRecordTraits.NextActId(config) == 0)
            GameUtil.SetActive(nextActButton, false);
        base.Show();
    }

    // An act id that is not the selected one (a number or its text) reads
    // the selected act anew.
    public override void SetShown(object data)
    {
        int id;
        if (OpenData.Count(data) > 0 && m_Campaign != null && WindowText.TryInt(OpenData.Text(data, 0), out id) &&
            id != m_Campaign.selectedAct)
            m_Act = m_Campaign.GetEntry(m_Campaign.selectedAct);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (m_Act != null)
        {
            if (m_Act.config != null && StageWindowHooks.ShowActMap != null)
                StageWindowHooks.ShowActMap(CampaignRecordTraits.MapId(m_Act.config));
            BaseScene scene = GameHost.Current != null ? GameHost.Current.SceneObject : null;
            if (scene != null)
                scene.Notify(EnumSceneNotifyType.ActOpened, m_Act.id);
        }
        Refresh();
    }

    protected override void OnBeforeShow()
    {
        if (m_Act != null && m_Act.config != null && m_Act.config.SoundId != 0 && FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(m_Act.config.SoundId);
    }

    protected override void OnBeforeHide()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(HideSound);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The header, then one row per stage the player knows, in the act's order.
    public void Refresh()
    {
        ClearRows();
        if (listRoot == null)
            return;
        UIWidgetPanel panel = listRoot.GetComponent<UIWidgetPanel>();
        float y = ListEdge.GetEdgeOffset(panel, scrollPanel, headerPrefab);
        if (headerPrefab != null)
        {
            GameObject header = UITools.AddChild(listRoot.gameObject, headerPrefab);
            PveActChestHeader chests = header.GetComponent<PveActChestHeader>();
            if (chests != null)
                chests.SetAct(m_Act);
            header.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowSpacing;
        }
        if (m_Act == null || m_Act.config == null || m_Campaign == null || stageRowPrefab == null)
            return;
        List<PVESmallItemData> stages = new List<PVESmallItemData>();
        foreach (int id in CampaignRecordTraits.StageIds(m_Act.config))
        {
            PVESmallItemData stage = m_Campaign.GetRecord(id);
            if (stage != null)
                stages.Add(stage);
        }
        foreach (PVESmallItemData stage in stages)
        {
            GameObject row = UITools.AddChild(listRoot.gameObject, stageRowPrefab);
            PveActStageCell cell = row.GetComponent<PveActStageCell>();
            if (cell != null)
                cell.SetStage(stage);
            row.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowSpacing;
        }
        if (m_Campaign.mapMemoryArmed && scrollPanel != null)
        {
            PVEMapPoint point = m_Campaign.GetMapPoint(0, m_Campaign.selectedAct);
            if (point != null)
                scrollPanel.MoveRelative(point.position);
        }
    }

    public void ClearRows()
    {
        if (listRoot == null)
            return;
        foreach (PveActChestHeader header in listRoot.GetComponentsInChildren<PveActChestHeader>(true))
            NexilEngine.Object.DestroyImmediate(header.gameObject);
        foreach (PveActStageCell row in listRoot.GetComponentsInChildren<PveActStageCell>(true))
            NexilEngine.Object.DestroyImmediate(row.gameObject);
    }

    // Where the stage list was when the player opened a stage, for the way back.
    public void RememberPosition(int key)
    {
        if (scrollPanel != null && m_Campaign != null)
            m_Campaign.PushMapPoint(key, scrollPanel.transform.localPosition);
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, PveStageWindow.WindowType, new object[0]);
    }

    public void OnNextActClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Act == null || m_Act.config == null || m_Campaign == null)
            return;
        int next = CampaignRecordTraits.NextActId(m_Act.config);
        if (next == 0)
            return;
        DungeonPrototype nextConfig = CampaignRecordTraits.Find<DungeonPrototype>(next);
        if (nextConfig == null)
            return;
        int required = CampaignRecordTraits.RequiredLevel(nextConfig);
        if (required > LevelGate.PlayerLevel())
        {
            UIManager.Instance.ShowTip(WindowText.FormatText(LevelNeededText, required));
            return;
        }
        m_Campaign.selectedAct = next;
        UIManager.Instance.OpenWindow(true, WindowType, new object[0]);
        GuideNotice.Post(this, EnumGuideEvent.NextActChosen);
    }

    public void OnActChanged(Notification notification)
    {
        if (m_Campaign != null)
            m_Act = m_Campaign.GetEntry(m_Campaign.selectedAct);
        Refresh();
    }
}
