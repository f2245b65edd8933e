using System.Collections.Generic;
using NexilEngine;

// The player's VIP level and a package's goods (type 171), with the way to
// the recharge window.
public class VipLevelInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window171;
    public const int LevelText = 20005;
    public const string LevelSuffix = ":";
    public const float FirstX = -66f;
    public const float StepX = 50f;
    public const float ColliderDepth = 10f;

    public GameObject slotPrefab;
    public FeatureManager491 rechargeManager;
    public FeatureManager536 vipManager;
    public GameObject rechargeButton;
    public GameObject closeButton;
    public UITextWidget textLabel;
    public UISpriteWidget levelSprite;
    public UISpriteWidget nextLevelSprite;
    public Component rowParent;
    public VIPPackagePrototype package;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        rechargeManager = FeatureManager491.Registered;
        vipManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        if (rechargeButton != null)
            UIManager.Instance.AddButtonEvent(rechargeButton, ButtonEvent.Click, OnRecharge, null, null);
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        package = OpenData.Get(data, 0) as VIPPackagePrototype;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        WindowText.SetText(textLabel, WindowText.Text(LevelText) + LevelSuffix);
        if (vipManager != null)
        {
            AtlasHelper.SetSprite(levelSprite, vipManager.GetValue1000127Text());
            AtlasHelper.SetSprite(nextLevelSprite, vipManager.GetDisplayNextLevelText());
        }
        if (rowParent == null)
            return;
        RechargeWindow.Clear(rowParent);
        UIDragScrollPanel panel = rowParent.gameObject.GetComponentInParent<UIDragScrollPanel>();
        if (panel != null)
            panel.SetDragAmount(0f, 0f, false);
        if (package == null || package.Goods == null)
            return;
        float x = FirstX;
        foreach (KeyValuePair<int, int> entry in package.Goods)
        {
            ItemSlotView slot = RewardSlots.Add(rowParent, slotPrefab, new GoodsBean(entry.Key, entry.Value),
                                                ItemSlotView.ThirdCount, true, new Vector3(x, 0f, 0f));
            BoxCollider box = slot != null ? slot.GetComponentInChildren<BoxCollider>() : null;
            if (box != null)
                box.size = new Vector3(box.size.x, box.size.y, ColliderDepth);
            x += StepX;
        }
    }

    public void OnRecharge(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rechargeManager != null)
            rechargeManager.RequestState(new RechargeOpenFlags(true, false));
        OnClose(sender, value, arg1, arg2);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
