using System.Collections.Generic;
using NexilEngine;

// Founds a legion (type 88, over the legion list): the name typed, paid
// with 500 premium or 500000 coins. The balance and the name are checked
// here, the rest by the server; the answer is the new legion, which the
// manager takes before the hall opens on it.
public class LegionCreateWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.CreateWindow;
    public const long PremiumCost = 500;
    public const long CoinCost = 500000;
    public const int TooFewCoinsText = 20004;
    public const int NameRule = LegionListWindow.NameRule;

    public GameObject closeButton;
    public GameObject createBy100054Button;
    public GameObject createBy100053Button;
    public UITextInput nameInput;
    public LegionManager legionManager;
    // The name the request in flight carries, which the answer keeps.
    public string pendingName = string.Empty;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(createBy100054Button, OnCreateBy100054Clicked);
        ButtonEvent.OnClick(createBy100053Button, OnCreateBy100053Clicked);
        m_Observers.Add(LegionTraffic.CreateRequest, OnCreateResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // A balance that is empty or no number counts as none.
    private static long Balance(int attribute)
    {
        long balance;
        return WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(attribute), out balance) ? balance : 0;
    }

    public void OnCreateBy100054Clicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Balance(PlayerAttributeStore.Premium) < PremiumCost)
        {
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        if (TakeName())
            SendCreate(EnumLegionCreateCost.PayPremium);
    }

    public void OnCreateBy100053Clicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Balance(PlayerAttributeStore.Coins) < CoinCost)
        {
            UIManager.Instance.ShowTip(LegionWindows.TipOpening + WindowText.Text(TooFewCoinsText) + LegionWindows.TipClosing);
            return;
        }
        if (TakeName())
            SendCreate(EnumLegionCreateCost.PayCoins);
    }

    private bool TakeName()
    {
        pendingName = nameInput != null ? nameInput.text ?? string.Empty : string.Empty;
        return TextValidator.Instance.Validate(pendingName, NameRule, 0);
    }

    public void SendCreate(EnumLegionCreateCost cost)
    {
        Notification request = new Notification(LegionTraffic.CreateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(LegionTraffic.LegionName, pendingName);
        request.SetParam(LegionTraffic.CreateCost, cost.ToString());
        request.SendWithRetry(true, true, null);
    }

    public void OnCreateResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null && legionManager != null)
        {
            legionManager.ParseLegionInfo(data);
            legionManager.ParseMembers(data);
            legionManager.ParseFacility(data);
            legionManager.ParseShopInfo(data);
            legionManager.ParseProgressFacility(data);
            legionManager.ParseEvents(data);
        }
        LegionWindows.Close(WindowType);
        UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
    }
}
