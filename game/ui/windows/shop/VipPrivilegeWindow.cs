using NexilEngine;

// The VIP privilege pages (type 126): the VIP header and one page per level,
// 365 apart, scrolled to the player's level. Back returns to the window that
// opened it (or closes it); the recharge button asks for the recharge window.
public class VipPrivilegeWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window126;
    public const string PagePath = "Prefabs/Shop/VipLevelPage";
    public const float PagePitch = 365f;

    public GameObject backButton;
    public GameObject rechargeButton;
    public UISpriteWidget levelBadge;
    public UISpriteWidget nextBadge;
    public UISliderControl progressSlider;
    public UITextWidget progressLabel;
    public UITextWidget remainingLabel;
    public Component pageParent;
    public GameObject pagePrefab;
    public FeatureManager491 rechargeManager;
    public FeatureManager536 vipManager;
    public int returnType = -1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        rechargeManager = FeatureManager491.Registered;
        vipManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        pagePrefab = ResourceLoader.Instance.Load(PagePath) as GameObject;
        if (backButton != null)
            UIManager.Instance.AddButtonEvent(backButton, ButtonEvent.Click, OnBack, null, null);
        if (rechargeButton != null)
            UIManager.Instance.AddButtonEvent(rechargeButton, ButtonEvent.Click, OnRecharge, null, null);
        base.Show();
    }

    // The window type to return to: a number or an EnumUIType.
    public override void SetShown(object data)
    {
        int type;
        if (OpenData.TryIntOrEnum<EnumUIType>(data, 0, out type))
            returnType = type;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        VipProgressHeader.Show(vipManager, rechargeManager, levelBadge, nextBadge, progressSlider, progressLabel,
                               remainingLabel);
        if (pageParent == null)
            return;
        RechargeWindow.Clear(pageParent);
        UIDragScrollPanel panel = pageParent.gameObject.GetComponentInParent<UIDragScrollPanel>();
        if (panel != null)
            panel.SetDragAmount(0f, 0f, false);
        float y = ScreenAdapter.GetEdgeOffset(panel != null ? panel.GetComponent<UIWidgetPanel>() : null, panel,
                                              pagePrefab);
        if (vipManager == null || pagePrefab == null)
            return;
        int vip = vipManager.GetValue1000127();
        float scrolled = 0f;
        int counted = 0;
        foreach (VIPPrototype level in vipManager.GetLevelRecords())
        {
            GameObject page = UITools.AddChild(pageParent.gameObject, pagePrefab);
            page.transform.localPosition = new Vector3(0f, y, 0f);
            VipLevelPage view = page.GetComponent<VipLevelPage>();
            if (view != null)
                view.SetData(level);
            y -= PagePitch;
            if (counted < vip)
            {
                counted++;
                scrolled += PagePitch;
            }
        }
        if (scrolled > 0f && panel != null)
            panel.MoveRelative(new Vector3(0f, scrolled, 0f));
    }

    public void OnBack(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == -1)
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)returnType, new object[0]);
    }

    public void OnRecharge(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rechargeManager != null)
            rechargeManager.RequestState(new RechargeOpenFlags(true, false));
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
