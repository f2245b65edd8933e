using System.Collections.Generic;
using NexilEngine;

// The daily meal (type 107): twice a day, 12:00 to 13:59 and 18:00 to
// 19:59 on the server's wall clock, one claim each. The server's clock, not
// the device's zone, decides, as it does for the meal's notice: a device in
// another zone would otherwise show the claim when the server refuses it,
// and the notice and the button would disagree. The title
// and the claim button follow the current event theme; the button shows
// only inside an open period whose claim is still to take. The answer
// shows the stamina gained and redraws.
public class MealStaminaWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.MealWindow;
    public const string ClaimRequest = "MealStaminaClaim";
    public const int StaminaItem = 100051;
    public const int ThemeA = 1105003;
    public const int ThemeB = 1105006;
    public const int ThemeATitle = 30193;
    public const int ThemeBTitle = 30225;
    public const int DefaultTitle = 30192;
    public const int ClaimEffect = 109426;
    public const string HourLogText = "Meal hour ";
    public const string GainPrefix = "+";

    public GameObject defaultClaimButton;
    public GameObject claimButton1105003;
    public GameObject claimButton1105006;
    public UITextWidget titleLabel;
    public FeatureManager446 eventsManager;
    public OfficialEventsManager officialEvents;
    private NotificationHandler m_OnClaimResult;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        officialEvents = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        ButtonEvent.OnClick(defaultClaimButton, OnClaimClicked);
        ButtonEvent.OnClick(claimButton1105003, OnClaimClicked);
        ButtonEvent.OnClick(claimButton1105006, OnClaimClicked);
        if (m_OnClaimResult == null)
            m_OnClaimResult = OnClaimResult;
        NotificationCenter.Instance.AddObserver(ClaimRequest, m_OnClaimResult);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(ClaimRequest, m_OnClaimResult);
        base.Hide();
    }

    private int Theme()
    {
        return officialEvents != null ? officialEvents.currentEventId : 0;
    }

    public void Redraw()
    {
        EventWindows.Show(defaultClaimButton, false);
        EventWindows.Show(claimButton1105003, false);
        EventWindows.Show(claimButton1105006, false);
        int theme = Theme();
        WindowText.SetText(titleLabel, WindowText.Text(theme == ThemeA ? ThemeATitle : theme == ThemeB ? ThemeBTitle : DefaultTitle));
        int hour = TimeHelper.Instance.ToServerDateTime(TimeHelper.Instance.ServerTimeMs).Hour;
        LogUtil.Log(HourLogText + WindowText.Number(hour));
        TimeWindowClaimState meal = eventsManager != null ? eventsManager.timeWindowClaim : null;
        if (hour >= 12 && hour <= 13 && (meal == null || !meal.firstFlag))
            ShowClaimButton();
        if (hour >= 18 && hour <= 19 && (meal == null || !meal.secondFlag))
            ShowClaimButton();
    }

    public void ShowClaimButton()
    {
        int theme = Theme();
        EventWindows.Show(theme == ThemeA ? claimButton1105003 : theme == ThemeB ? claimButton1105006 : defaultClaimButton, true);
    }

    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendClaim();
    }

    public void SendClaim()
    {
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void OnClaimResult(Notification notification)
    {
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        if (eventsManager != null)
            eventsManager.ApplyMealResult(data);
        List<GoodsBean> rewards = GameUtil.GetListParam(data);
        if (rewards != null)
        {
            foreach (GoodsBean goods in rewards)
            {
                if (goods.configId != StaminaItem)
                    continue;
                UIManager.Instance.ShowTip(GainPrefix + WindowText.Number(goods.count) + WindowText.Text(StaminaItem));
                break;
            }
        }
        EffectManager.Instance.PlayEffect(ClaimEffect, null);
        Redraw();
    }
}
