using System.Collections.Generic;
using NexilEngine;

// The entry purchase window (type 22): one more entry of the elite stages
// (mode 0) or of the selected special stage (mode 1), at the price of the
// next purchase, with how many were bought and the most that may be.
public class EntryPurchaseWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window22;
    public const int EliteMode = 0;
    public const int SpecialMode = 1;
    public const int ElitePrice = 103974;
    public const int TicketStagePrice = 103976;
    public const int TreasureStagePrice = 103977;
    public const int TicketStage = 10513;
    public const int TreasureStage = 10512;
    public const int AllBoughtText = 30142;
    public const string FixedText = "Buy one more entry?";
    public const string SlotParam = "slot";
    public const string EliteBought = "PveEliteEntryBought";
    public const string SpecialBought = "PveSpecialEntryBought";

    public GameObject closeButton;
    public GameObject confirmButton;
    public GameObject cancelButton;
    public UITextWidget fixedLabel;
    public UITextWidget priceLabel;
    public UITextWidget boughtLabel;
    public UITextWidget maximumLabel;
    public UISpriteWidget badgeSprite;
    public int mode;

    private FeatureManager468 m_Campaign;
    private FeatureManager536 m_Prices;
    private PVEDungeonItemData m_Special;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Prices = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (confirmButton != null)
            ui.AddButtonEvent(confirmButton, ButtonEvent.Click, OnConfirm, null, null);
        if (cancelButton != null)
            ui.AddButtonEvent(cancelButton, ButtonEvent.Click, OnClose, null, null);
        m_Observers.Add(CampaignKeys.EliteRefillRequest, OnEliteResponse);
        m_Observers.Add(CampaignKeys.DungeonRefillRequest, OnSpecialResponse);
        base.Show();
    }

    public override void SetShown(object data)
    {
        int first;
        if (OpenData.TryInt(data, 0, out first))
            mode = first;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void Refresh()
    {
        if (m_Prices != null)
            AtlasHelper.SetSprite(badgeSprite, m_Prices.GetValue1000127Text());
        if (fixedLabel != null)
            fixedLabel.text = FixedText;
        if (mode == EliteMode)
        {
            Fill(ElitePrice, EliteBoughtCount, EliteMaximum);
        }
        else if (mode == SpecialMode)
        {
            m_Special = m_Campaign != null ? m_Campaign.GetDungeon(m_Campaign.selectedDungeon) : null;
            if (m_Special != null)
                Fill(PriceTable(m_Special.id), m_Special.secondCounter, m_Special.thirdCounter);
        }
    }

    // ---- the campaign's counts: elite attempts bought and their most; a
    // special stage's purchases bought and their most ----

    private int EliteBoughtCount
    {
        get { return m_Campaign != null ? m_Campaign.EliteValue2 : 0; }
    }

    private int EliteMaximum
    {
        get { return m_Campaign != null ? m_Campaign.EliteValue3 : 0; }
    }

    public static int PriceTable(int stageId)
    {
        return stageId == TicketStage ? TicketStagePrice : stageId == TreasureStage ? TreasureStagePrice : 0;
    }

    private void Fill(int priceTable, int bought, int maximum)
    {
        int price = m_Prices != null ? m_Prices.GetPrice(priceTable, bought + 1) : 0;
        if (priceLabel != null)
            priceLabel.text = WindowText.Number(price);
        if (boughtLabel != null)
            boughtLabel.text = WindowText.Number(bought);
        if (maximumLabel != null)
            maximumLabel.text = WindowText.Number(maximum);
    }

    public void OnConfirm(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (mode == EliteMode)
            RequestElite();
        else if (mode == SpecialMode)
            RequestSpecial();
    }

    public void RequestElite()
    {
        if (m_Campaign == null)
            return;
        if (EliteMaximum == EliteBoughtCount)
        {
            UIManager.Instance.ShowTip(WindowText.Text(AllBoughtText));
            return;
        }
        m_Campaign.SendRefillRequest();
    }

    public void RequestSpecial()
    {
        if (m_Special == null)
            return;
        if (m_Special.thirdCounter == m_Special.secondCounter)
        {
            UIManager.Instance.ShowTip(WindowText.Text(AllBoughtText));
            return;
        }
        Notification request = new Notification(CampaignKeys.DungeonRefillRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(CampaignKeys.RefillParam, true);
        request.SetParam(SlotParam, 0);
        request.SetParam(CampaignKeys.DungeonParam, m_Special.id);
        request.SendWithRetry(true, true, null);
    }

    // The campaign has taken the new attempts; the window takes the count
    // bought, when it reads.
    public void OnEliteResponse(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object bought;
        int count;
        if (m_Campaign != null && data != null && data.TryGetValue(CampaignKeys.SecondCounter, out bought) &&
            WindowText.TryInt(bought, out count))
            m_Campaign.EliteValue2 = count;
        NotificationCenter.Instance.PostNotification(EliteBought, this, null, false);
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        if (m_Campaign != null)
            m_Campaign.RefreshEliteNotice();
    }

    // The campaign has stored the special stage's new entry.
    public void OnSpecialResponse(Notification response)
    {
        NotificationCenter.Instance.PostNotification(SpecialBought, this, null, false);
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        if (m_Campaign != null)
            m_Campaign.RefreshDungeonNotice();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
