using NexilEngine;

// One application to the legion: the applicant's name, level, two numbers
// and hero portrait, accepted or refused from the row.
public class LegionApplyCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget number1Label;
    public UITextWidget number2Label;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public GameObject acceptButton;
    public GameObject refuseButton;
    public LegionManager legionManager;
    public LegionApplyItemData application;

    void Start()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(acceptButton, OnAcceptClicked);
        ButtonEvent.OnClick(refuseButton, OnRefuseClicked);
    }

    public void SetData(LegionApplyItemData shown)
    {
        application = shown;
        Redraw();
    }

    // The applicant's hero is its player value A; no record shows no portrait.
    public void Redraw()
    {
        if (application == null)
            return;
        WindowText.SetText(nameLabel, application.playerName);
        WindowText.SetText(levelLabel, WindowText.Number(application.level));
        WindowText.SetText(number1Label, WindowText.Number(application.attrB));
        WindowText.SetText(number2Label, WindowText.Number(application.amountA));
        BasePrototype hero = PrototypeManager.Instance.GetPrototype<BasePrototype>(application.attrA);
        GameUtil.SetActive(iconSprite != null ? iconSprite.gameObject : null, hero != null);
        GameUtil.SetActive(frameSprite != null ? frameSprite.gameObject : null, hero != null);
        if (hero == null)
            return;
        AtlasHelper.SetSprite(iconSprite, hero.Icon);
        AtlasHelper.SetSprite(frameSprite, hero.SecondIcon);
    }

    public void OnAcceptClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        Send(EnumLegionMemberActionType.AcceptApplicant);
    }

    public void OnRefuseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        Send(EnumLegionMemberActionType.RejectApplicant);
    }

    private void Send(EnumLegionMemberActionType action)
    {
        if (legionManager != null && application != null)
            legionManager.RequestMemberAction(action, application.accountId, string.Empty);
    }
}
