using System.Collections.Generic;
using NexilEngine;

// The player effect window (type 168): starts the player's timed effect,
// either with one item of the configured prop or by paying with premium
// currency (at least 20). The prop's count is read once when it opens; the
// effect's answer closes the window with a tip.
public class PlayerEffectWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window168;
    // The record whose text names the prop, "id=amount".
    public const int PropRecord = 1000128;
    public const int NoPropText = 41001;
    public const int StartedText = 30167;
    public const int StartedHours = 4;
    public const int LeastPayment = 20;
    public const int WithProp = 1;
    public const int WithPayment = 0;

    public GameObject closeButton;
    public GameObject itemButton;
    public GameObject payButton;
    public UITextWidget propCountLabel;
    public int propCount;

    private PlayerEffectManager m_Effects;
    private BagManager m_Bag;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Bag = ManagerRegistry.Instance.GetManager<BagManager>();
        m_Effects = ManagerRegistry.Instance.GetManager<PlayerEffectManager>();
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(itemButton, OnItemClick);
        ButtonEvent.OnClick(payButton, OnPayClick);
        m_Observers.Add(PlayerEffectManager.EffectRequest, OnEffectResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        RefreshCount();
    }

    public void RefreshCount()
    {
        int prop = RecordPairText.FirstId(PropRecord);
        propCount = m_Bag != null && prop != 0 ? m_Bag.GetPropsCount(prop) : 0;
        WindowText.SetText(propCountLabel, WindowText.Number(propCount));
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnItemClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (propCount <= 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoPropText));
            return;
        }
        if (m_Effects != null)
            m_Effects.SendEffectRequest(WithProp);
    }

    // A balance that is no number counts as too little.
    public void OnPayClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int balance = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), 0);
        if (balance < LeastPayment)
        {
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        if (m_Effects != null)
            m_Effects.SendEffectRequest(WithPayment);
    }

    public void OnEffectResponse(Notification answer)
    {
        if (m_Effects != null)
            m_Effects.ApplyEffectResponse(answer != null ? answer.Data as Dictionary<string, object> : null);
        UIManager.Instance.CloseWindows(new[] { WindowType });
        UIManager.Instance.ShowTip(WindowText.FormatText(StartedText, StartedHours));
    }
}
