using NexilEngine;

// One reward group under the event info: its title and its goods in a row
// of slots 50 apart, at nine tenths of their size.
public class EventRewardGroupView : MonoBehaviour
{
    public const string PrefabPath = "UI/Activity/EventRewardGroup";
    // The group's own slot, its lines printed for the slot's smaller size.
    public const string SlotPath = "UI/Activity/EventRewardSlot";
    public const float SlotStep = 50f;
    public const float FirstSlotX = -45f;
    public const float SlotY = 1f;
    public const float SlotScale = 0.9f;

    public UIWidget frame;
    public UITextWidget titleLabel;
    public GameObject itemParent;
    public GameObject itemPrefab;
    public EventRewardGroup group;

    public void Awake()
    {
        itemPrefab = ResourceLoader.Instance.Load(SlotPath) as GameObject;
    }

    public void SetData(EventRewardGroup shown)
    {
        group = shown;
        Redraw();
    }

    private void Redraw()
    {
        if (group == null)
            return;
        WindowText.SetText(titleLabel, group.Title);
        for (int m = 0; m < group.Items.Count; m++)
        {
            EventRewardItem item = group.Items[m];
            ItemSlotView slot = EventWindows.AddSlot(itemParent, itemPrefab, item.GoodsId, WindowText.Number(item.Count),
                                                     string.Empty, ItemSlotView.ThirdCount, true,
                                                     SlotStep * m + FirstSlotX, SlotY);
            if (slot != null)
                slot.transform.localScale = new Vector3(SlotScale, SlotScale, SlotScale);
        }
    }
}
