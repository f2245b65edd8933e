using System.Collections.Generic;
using NexilEngine;

// A welfare reward list: one row per reward, 100 apart from the list's top
// edge, opened with the first claimable reward in view; each claim is a
// request of its own whose answer rebuilds the list.
public abstract class WelfareRewardListWindow : BaseWindow
{
    public const float Pitch = 100f;
    public const string FlagKey = "flag";
    public const string RewardKey = "reward";

    public GameObject closeButton;
    public GameObject listParent;
    public UIDragScrollPanel scrollPanel;
    public GameObject rowPrefab;
    public FeatureManager464 featureManager;
    public List<BasePrototype> records = new List<BasePrototype>();
    public List<WelfareRewardRow> rows = new List<WelfareRewardRow>();

    private readonly WindowObservers m_Observers = new WindowObservers();

    // The table the rewards come from, the row prefab's path and the claim
    // request's name.
    protected readonly int rewardTable;
    protected readonly string rowPath;
    protected readonly string claimRequest;

    protected WelfareRewardListWindow(int rewardTable, string rowPath, string claimRequest)
    {
        this.rewardTable = rewardTable;
        this.rowPath = rowPath;
        this.claimRequest = claimRequest;
    }

    // The manager takes the answer's claimed rewards.
    protected abstract void TakeAnswer(Dictionary<string, object> data);

    protected abstract void AfterClaim();

    protected virtual void ShowProgress()
    {
    }

    // The rewards listed, in table order.
    protected virtual List<BasePrototype> ReadRecords()
    {
        return PrototypeManager.Instance.GetList<BasePrototype>(rewardTable);
    }

    public override void Show()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager464>();
        rowPrefab = ResourceLoader.Instance.Load(rowPath) as GameObject;
        records = ReadRecords();
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        m_Observers.Add(claimRequest, OnClaimResponse);
        Build();
        ShowProgress();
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
        foreach (WelfareRewardRow old in listParent.GetComponentsInChildren<WelfareRewardRow>(true))
            DestroyImmediate(old.gameObject);
        if (rowPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(scrollPanel != null ? scrollPanel.GetComponent<UIWidgetPanel>() : null,
                                              scrollPanel, rowPrefab);
        foreach (BasePrototype record in records)
        {
            GameObject made = UITools.AddChild(listParent, rowPrefab);
            WelfareRewardRow row = made.GetComponent<WelfareRewardRow>();
            if (row != null)
            {
                row.Set(record);
                rows.Add(row);
            }
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= Pitch;
        }
    }

    // The rows before the first current one are scrolled past; with none
    // current the list stays where it is.
    public void ScrollToFirstClaimable()
    {
        int before = rows.FindIndex(row => row.Current());
        if (before > 0 && scrollPanel != null)
            scrollPanel.MoveRelative(scrollPanel.transform.localPosition + new Vector3(0f, Pitch * before, 0f));
    }

    protected Notification NewClaim(string rewardId)
    {
        Notification request = new Notification(claimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(FlagKey, 1);
        request.SetParam(RewardKey, rewardId);
        return request;
    }

    // A malformed answer is logged; the list shows what the manager kept.
    public void OnClaimResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null && featureManager != null)
        {
            try
            {
                TakeAnswer(data);
            }
            catch (System.Exception exception)
            {
                LogUtil.LogError("A malformed welfare reward answer: " + exception.Message);
            }
        }
        Build();
        ShowProgress();
        AfterClaim();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
    }
}
