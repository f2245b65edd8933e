using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The level rewards (type 110): one row per record of table 1069, 100
// apart, each claimable once the player's level reaches its level. The list
// opens with the first claimable reward in view.
public class LevelRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window110;
    public const int RewardTable = WelfareRecordTraits.LevelRewardTable;
    public const string RowPath = "Prefabs/Welfare/LevelRewardRow";
    public const string ClaimRequest = "LevelRewardClaim";
    public const string FlagKey = "flag";
    public const string AttributeKey = "attribute";
    public const string RewardKey = "reward";
    public const int ClaimedTip = 30139;
    public const float Pitch = 100f;

    public GameObject closeButton;
    public GameObject listParent;
    public UIDragScrollPanel scrollPanel;
    public GameObject rowPrefab;
    public FeatureManager464 featureManager;
    public List<LevelRewardPrototype> records = new List<LevelRewardPrototype>();
    public List<LevelRewardRow> rows = new List<LevelRewardRow>();

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager464>();
        rowPrefab = ResourceLoader.Instance.Load(RowPath) as GameObject;
        records = PrototypeManager.Instance.GetList<LevelRewardPrototype>(RewardTable) ?? new List<LevelRewardPrototype>();
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        m_Observers.Add(ClaimRequest, OnClaimResponse);
        Build();
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        ScrollToFirstClaimable();
    }

    public void Build()
    {
        rows.Clear();
        if (listParent == null)
            return;
        foreach (LevelRewardRow old in listParent.GetComponentsInChildren<LevelRewardRow>(true))
            DestroyImmediate(old.gameObject);
        if (rowPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(scrollPanel != null ? scrollPanel.GetComponent<UIWidgetPanel>() : null,
                                              scrollPanel, rowPrefab);
        foreach (LevelRewardPrototype record in records)
        {
            GameObject row = UITools.AddChild(listParent, rowPrefab);
            LevelRewardRow view = row.GetComponent<LevelRewardRow>();
            if (view != null)
            {
                view.Set(record);
                rows.Add(view);
            }
            row.transform.localPosition = new Vector3(0f, y, 0f);
            y -= Pitch;
        }
    }

    // The rows before the first claimable one are scrolled past; with none
    // claimable the list stays where it is.
    public void ScrollToFirstClaimable()
    {
        int before = rows.FindIndex(row => row.Claimable());
        if (before > 0 && scrollPanel != null)
            scrollPanel.MoveRelative(scrollPanel.transform.localPosition + new Vector3(0f, Pitch * before, 0f));
    }

    public void SendClaim(string rewardId)
    {
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(FlagKey, 1);
        request.SetParam(AttributeKey, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        request.SetParam(RewardKey, rewardId);
        request.SendWithRetry(true, true, null);
        GuideNotice.Post(this, EnumGuideEvent.LevelRewardClaimed);
    }

    // The answer carries the claimed rewards as the welfare answer does.
    public void OnClaimResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null && featureManager != null)
        {
            try
            {
                featureManager.LoadSectionB(data);
            }
            catch (System.Exception exception)
            {
                LogUtil.LogError("A malformed level reward answer: " + exception.Message);
            }
        }
        Build();
        UIManager.Instance.ShowTip(WindowText.Text(ClaimedTip));
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    // The player's level; a missing or malformed value counts as 0.
    public static int PlayerLevel()
    {
        int level;
        return int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out level)
                   ? level
                   : 0;
    }
}
