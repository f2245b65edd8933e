using NexilEngine;

// The special stage result window (type 28): the score of the last special
// stage fight and the count of its first result entry; its button goes back
// to the city's stage selection on the special tab.
public class SpecialResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window28;

    public GameObject returnButton;
    public UITextWidget valueLabel;
    public UITextWidget entryLabel;

    private FeatureManager468 m_Campaign;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        if (returnButton != null)
            UIManager.Instance.AddButtonEvent(returnButton, ButtonEvent.Click, OnReturn, null, null);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    // The score in the float's own text form; an empty result list keeps the
    // entry label's text.
    public void Refresh()
    {
        if (m_Campaign == null)
            return;
        if (valueLabel != null)
            valueLabel.text = WindowText.Number(m_Campaign.dungeonScore);
        if (entryLabel != null && m_Campaign.dungeonRewards.Count > 0)
            entryLabel.text = WindowText.Number(m_Campaign.dungeonRewards[0].count);
    }

    public void OnReturn(ButtonScript sender, object value, object arg1, object arg2)
    {
        FightResults.GoBack(FightResults.SpecialKind);
    }
}
