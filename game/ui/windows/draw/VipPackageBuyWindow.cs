using System.Collections.Generic;
using NexilEngine;

// One VIP package to buy (type 170): refused with a tip below its VIP level,
// otherwise bought through the draw manager; what it grants comes with the
// server's answer.
public class VipPackageBuyWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window170;
    public const int VipTooLowTip = 30157;
    public const string GradeSuffix = " package";

    public HeroDrawManager chargeManager;
    public GameObject buyButton;
    public GameObject closeButton1;
    public GameObject closeButton2;
    public UISpriteWidget iconSprite;
    public UITextWidget nameLabel;
    public UITextWidget gradeLabel;
    public UITextWidget firstNumberLabel;
    public UITextWidget secondNumberLabel;
    public VIPPackagePrototype package;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        chargeManager = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        if (buyButton != null)
            UIManager.Instance.AddButtonEvent(buyButton, ButtonEvent.Click, OnBuy, null, null);
        if (closeButton1 != null)
            UIManager.Instance.AddButtonEvent(closeButton1, ButtonEvent.Click, OnClose, null, null);
        if (closeButton2 != null)
            UIManager.Instance.AddButtonEvent(closeButton2, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        package = OpenData.Get(data, 0) as VIPPackagePrototype;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (package == null)
            return;
        AtlasHelper.SetSprite(iconSprite, package.Icon);
        WindowText.SetText(gradeLabel, GameUtil.GetGradeString(package.Grade) + package.Name + GradeSuffix);
        WindowText.SetText(nameLabel, package.Name ?? string.Empty);
        WindowText.SetText(firstNumberLabel, WindowText.Number(package.PackageParam));
        WindowText.SetText(secondNumberLabel, WindowText.Number(DrawRecordTraits.RequiredVipLevel(package)));
    }

    public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (package == null)
            return;
        int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
        if (vip < DrawRecordTraits.RequiredVipLevel(package))
        {
            UIManager.Instance.ShowTip(WindowText.Text(VipTooLowTip));
            return;
        }
        if (chargeManager != null)
            chargeManager.BuyPack((int)EnumRecruitTab.Packages, package.Id);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
