using System.Collections.Generic;
using NexilEngine;

// What a growth fund request asks for; the request names the member.
public enum GrowthFundAction
{
    Buy = 0,
    Claim = 1,
}

// The growth fund (type 119, event 10952): bought once, then each record of
// table 1079 is claimed when the player reaches its level (and VIP level).
// Rows 65 apart; once bought the list opens at the first record not yet
// claimed.
public class GrowthFundWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.GrowthFundWindow;
    public const string RowPrefabPath = "UI/Activity/GrowthFundRow";
    public const string FundRequest = "GrowthFund";
    public const string FirstOpenLogText = "Growth fund opens at row ";
    public const int FundTable = 1079;
    public const float RowPitch = 65f;
    public const float ScrollLead = -8f;
    public const float ClipLead = 9f;
    public const float ClipWidth = 270f;
    public const float ClipHeight = 178f;

    public GameObject rechargeButton;
    public GameObject buyButton;
    public GameObject boughtMark;
    public GameObject buyPrice;
    public GameObject buyHint;
    public UIWidgetPanel listPanel;
    public GameObject rowPrefab;
    public FeatureManager446 eventsManager;
    public Dictionary<int, VIPGrowthPrototype> fundRecords = new Dictionary<int, VIPGrowthPrototype>();
    private NotificationHandler m_OnFundData;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public EventIdListState Fund
    {
        get { return eventsManager != null ? eventsManager.idListState : null; }
    }

    public bool Bought
    {
        get { return Fund != null && Fund.flag; }
    }

    public UIDragScrollPanel ScrollPanel
    {
        get { return listPanel != null ? listPanel.GetComponent<UIDragScrollPanel>() : null; }
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        rowPrefab = ResourceLoader.Instance.Load(RowPrefabPath) as GameObject;
        if (rechargeButton != null)
            UIManager.Instance.AddButtonEvent(rechargeButton, 0, OnRechargeClick, null, null);
        if (buyButton != null)
            UIManager.Instance.AddButtonEvent(buyButton, 0, OnBuyClick, null, null);
        if (m_OnFundData == null)
            m_OnFundData = OnFundData;
        NotificationCenter.Instance.AddObserver(FundRequest, m_OnFundData);
        fundRecords = PrototypeManager.Instance.GetTable<VIPGrowthPrototype>(FundTable);
        base.Show();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FundRequest, m_OnFundData);
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        UpdateBuyState();
        BuildList();
    }

    public void SendFundRequest(GrowthFundAction action, string argument)
    {
        ActivityWindows.SendAction(FundRequest, this, action.ToString(), argument);
    }

    public void UpdateBuyState()
    {
        if (!Bought)
            return;
        GameUtil.SetActive(boughtMark, true);
        GameUtil.SetActive(buyButton, false);
        GameUtil.SetActive(buyPrice, false);
        GameUtil.SetActive(buyHint, false);
    }

    public List<GrowthFundCell> Rows()
    {
        return listPanel != null
                   ? new List<GrowthFundCell>(listPanel.GetComponentsInChildren<GrowthFundCell>(true))
                   : new List<GrowthFundCell>();
    }

    public void BuildList()
    {
        if (listPanel == null)
            return;
        UIDragScrollPanel scroll = ScrollPanel;
        WindowList.DestroyCells<GrowthFundCell>(listPanel.gameObject);
        if (scroll != null)
            scroll.MoveRelative(Vector3.zero);
        if (rowPrefab != null)
        {
            float y = ListEdge.GetEdgeOffset(listPanel, scroll, rowPrefab);
            foreach (VIPGrowthPrototype record in fundRecords.Values)
            {
                GameObject row = UITools.AddChild(listPanel.gameObject, rowPrefab);
                if (row == null)
                    continue;
                GrowthFundCell cell = row.GetComponent<GrowthFundCell>();
                if (cell != null)
                    cell.SetData(record);
                row.transform.localPosition = new Vector3(0f, y, 0f);
                y -= RowPitch;
            }
        }
        if (scroll != null)
            scroll.ResetPosition();
        if (!Bought)
            return;
        int i = 0;
        foreach (VIPGrowthPrototype record in fundRecords.Values)
        {
            if (!Fund.ids.Contains(record.Id))
            {
                LogUtil.Log(FirstOpenLogText + WindowText.Number(i));
                ActivityWindows.ScrollToRow(listPanel, i, ScrollLead, ClipLead, RowPitch, ClipWidth, ClipHeight);
                return;
            }
            i++;
        }
    }

    public void OnRechargeClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = ManagerRegistry.Instance.GetManager<FeatureManager491>();
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, false));
    }

    public void OnBuyClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Fund != null && !Fund.flag)
            SendFundRequest(GrowthFundAction.Buy, string.Empty);
    }

    public void OnFundData(Notification notification)
    {
        if (eventsManager != null)
            eventsManager.ParseGrowthFund(ActivityWindows.Data(notification));
        UpdateBuyState();
        BuildList();
    }
}
