using System.Collections.Generic;
using NexilEngine;

// The goods a salvage gave (type 61), one slot each in a row, under the
// decompose or the rebirth caption. Open data: [goods, rebirth]; one
// argument means a decompose.
public class SalvageRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window61;
    public const float FirstSlotX = -90f;
    public const float SlotStep = 50f;
    public const float SlotY = -15f;
    public const float SlotZ = -1f;

    public GameObject closeButton;
    public GameObject slotPanel;
    public GameObject decomposeCaption;
    public GameObject rebirthCaption;
    public GameObject slotPrefab;
    public List<GoodsBean> goods;
    public bool isRebirth;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // Data of another shape is logged and leaves the window as it was.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0)
        {
            goods = args[0] as List<GoodsBean>;
            if (args[0] != null && goods == null)
                LogUtil.LogWarning("Salvage rewards opened without a goods list: " + args[0]);
            if (args.Length > 1)
            {
                if (args[1] is bool)
                    isRebirth = (bool)args[1];
                else
                    LogUtil.LogWarning("Salvage rewards opened without a rebirth flag: " + args[1]);
            }
        }
        base.SetShown(data);
    }

    public override void Show()
    {
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    // The open data arrives after the window is built.
    protected override void OnShowFinished()
    {
        DrawGoods();
    }

    public void DrawGoods()
    {
        if (slotPanel != null)
        {
            foreach (ItemSlotView old in slotPanel.GetComponentsInChildren<ItemSlotView>(true))
                Object.DestroyImmediate(old.gameObject);
        }
        float x = FirstSlotX;
        if (goods != null && slotPanel != null && slotPrefab != null)
        {
            foreach (GoodsBean entry in goods)
            {
                BasePrototype record = entry != null ? entry.prototype : null;
                if (record == null)
                    continue;
                GameObject made = UITools.AddChild(slotPanel, slotPrefab);
                ItemSlotView slot = made.GetComponent<ItemSlotView>();
                if (slot != null)
                    slot.SetItem(record.Id, record.SecondIcon, record.Icon, WindowText.Number(entry.count),
                                 WindowText.GradeName(record.Grade, record.Name), ItemSlotView.ThirdCount, false, false, -1, true);
                made.transform.localPosition = new Vector3(x, SlotY, SlotZ);
                x += SlotStep;
            }
        }
        GameUtil.SetActive(decomposeCaption, !isRebirth);
        GameUtil.SetActive(rebirthCaption, isRebirth);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
