using System.Collections.Generic;
using NexilEngine;

// One rank reward: the rank range its record names and its goods in a row
// of slots, 50 apart.
public class EventRankRewardRow : MonoBehaviour
{
    // A name's width apart: closer, the names of two slots run together.
    public const float FirstSlotX = -70f;
    public const float SlotStep = 70f;

    public UITextWidget titleLabel;
    public GameObject goodsParent;
    public GameObject slotPrefab;
    public ProgressRewardPrototype record;

    public void Awake()
    {
        slotPrefab = EventWindows.LoadPageCell();
    }

    public void SetData(ProgressRewardPrototype shown)
    {
        record = shown;
        EventWindows.ClearSlots(goodsParent);
        if (record == null)
            return;
        WindowText.SetText(titleLabel, record.Name);
        if (record.Rewards == null)
            return;
        float x = FirstSlotX;
        foreach (KeyValuePair<int, int> goods in record.Rewards)
        {
            EventWindows.AddSlot(goodsParent, slotPrefab, goods.Key, WindowText.Number(goods.Value), string.Empty,
                                 ItemSlotView.ThirdCount, false, x, 0f);
            x += SlotStep;
        }
    }
}
