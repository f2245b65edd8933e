using NexilEngine;

// One reward tier of the challenge: the tier's floor number and its reward
// items in a row.
public class RewardTierRow : MonoBehaviour
{
    public const float FirstSlotX = -95f;
    public const float SlotStep = 50f;
    public const float SlotY = -12f;

    public UITextWidget tierLabel;
    public TowerPrototype tierRecord;
    // Where the slots go in the row; the row itself when none is set.
    public GameObject slotParent;

    public void Init(TowerPrototype record, GameObject slotPrefab)
    {
        tierRecord = record;
        if (tierLabel != null)
            tierLabel.text = Inner(TimedStageTraits.NumberText(record));
        foreach (ItemSlotView old in GetComponentsInChildren<ItemSlotView>(true))
            DestroyImmediate(old.gameObject);
        if (slotPrefab == null)
            return;
        float x = FirstSlotX;
        foreach (GoodsBean goods in record.RewardGoods)
        {
            GameObject slot = UITools.AddChild(slotParent != null ? slotParent : gameObject, slotPrefab);
            ItemSlotView view = slot.GetComponent<ItemSlotView>();
            BasePrototype item = goods.prototype;
            if (view != null)
                view.SetItem(goods.configId, item != null ? item.SecondIcon : null, item != null ? item.Icon : null,
                             WindowText.Number(goods.count), string.Empty, ItemSlotView.SecondCount, false, false, -1,
                             true);
            slot.transform.localPosition = new Vector3(x, SlotY, 0f);
            x += SlotStep;
        }
    }

    // The text between its first and last characters ("[25]" shows 25).
    public static string Inner(string text)
    {
        return text != null && text.Length >= 2 ? text.Substring(1, text.Length - 2) : string.Empty;
    }
}
