using System.Collections.Generic;
using NexilEngine;

// The goods of a VIP daily reward just claimed (type 184), in a row about
// the middle, a name's width apart; each slot is made as tall as the
// screen's scale leaves it, not as wide.
public class VipDailyRewardPopup : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.VipDailyPopup;
    public const string WrongDataText = "The VIP daily reward popup was opened without a reward record";

    public GameObject slotParent;
    public GameObject closeButton;
    public VIPDailyRewardPrototype record;
    public GameObject slotPrefab;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The popup draws itself when handed its record.
    public override void Show()
    {
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, 0, OnCloseClick, null, null);
    }

    // [record]: a null record shows nothing; data of another kind is logged
    // and shows nothing.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
        {
            object first = OpenData.Get(data, 0);
            if (first == null || first is VIPDailyRewardPrototype)
            {
                record = (VIPDailyRewardPrototype)first;
                ShowRewards();
            }
            else
                LogUtil.LogWarning(WrongDataText);
        }
        base.SetShown(data);
    }

    public void ShowRewards()
    {
        if (record == null || record.Goods == null || slotParent == null)
            return;
        ScreenAdapter adapter = ActivityWindows.AdapterOf(slotParent.transform);
        float x = -VipDailyRewardWindow.SlotStep * (record.Goods.Count - 1) * 0.5f;
        foreach (KeyValuePair<int, int> goods in record.Goods)
        {
            ItemSlotView slot = VipDailyRewardWindow.AddSlot(slotParent, slotPrefab, goods.Key, goods.Value, x);
            x += VipDailyRewardWindow.SlotStep;
            if (slot == null || adapter == null)
                continue;
            Vector3 scale = slot.transform.localScale;
            slot.transform.localScale = new Vector3(scale.x, scale.y / adapter.GetScale(), scale.z);
        }
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
    }
}
