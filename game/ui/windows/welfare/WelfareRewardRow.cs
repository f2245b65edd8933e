using System.Collections.Generic;
using NexilEngine;

// A reward row of the welfare lists: what it needs, its goods 46 apart and
// the claim button, or the claimed marker once the reward is taken.
public abstract class WelfareRewardRow : MonoBehaviour
{
    public const float SlotStep = 46f;
    public const float SlotY = 5f;

    public GameObject claimButton;
    public GameObject claimedMarker;
    public UITextWidget requirementLabel;
    public GameObject goodsParent;
    public GameObject slotPrefab;
    public FeatureManager464 featureManager;

    private bool m_Wired;

    public void Start()
    {
        Prepare();
    }

    // The list fills a row before its Start: it is ready from whichever
    // comes first.
    protected void Prepare()
    {
        if (m_Wired)
            return;
        m_Wired = true;
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager464>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton, ButtonEvent.Click, OnClaimClicked, null, null);
    }

    // The row's reward record; a record of another kind shows nothing.
    public abstract void Set(BasePrototype shown);

    // The id the claim names and the claimed set holds.
    public abstract int ClaimId();

    public abstract bool Claimable();

    // The row the list opens at: by default the first claimable one.
    public virtual bool Current()
    {
        return Claimable();
    }

    public abstract void Refresh();

    protected abstract void SendClaim(string claimId);

    protected void Fill(Dictionary<int, int> goods)
    {
        Prepare();
        AddSlots(goodsParent, slotPrefab, goods, 0f, SlotStep, SlotY);
        if (claimButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(ClaimId()), claimButton);
        Refresh();
    }

    // Not reached: the button shows, disabled; claimed: the marker instead.
    public void Show(bool reached, bool claimed)
    {
        UIButtonTint tint = claimButton != null ? claimButton.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.isEnabled = reached;
        GameUtil.SetActive(claimButton, !(reached && claimed));
        GameUtil.SetActive(claimedMarker, reached && claimed);
    }

    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendClaim(WindowText.Number(ClaimId()));
    }

    // The goods of a reward, in their order, one filled item slot each from x0.
    public static void AddSlots(GameObject parent, GameObject prefab, Dictionary<int, int> goods, float x0, float step,
                                float y)
    {
        if (parent == null)
            return;
        foreach (ItemSlotView old in parent.GetComponentsInChildren<ItemSlotView>(true))
            DestroyImmediate(old.gameObject);
        if (prefab == null || goods == null)
            return;
        float x = x0;
        foreach (KeyValuePair<int, int> entry in goods)
        {
            GoodsBean bean = new GoodsBean(entry.Key, entry.Value);
            GameObject slot = UITools.AddChild(parent, prefab);
            slot.transform.localPosition = new Vector3(x, y, 0f);
            x += step;
            ItemSlotView view = slot.GetComponent<ItemSlotView>();
            BasePrototype item = bean.prototype;
            if (view != null)
                view.SetItem(entry.Key, item != null ? item.SecondIcon : null, item != null ? item.Icon : null,
                             WindowText.Number(entry.Value),
                             item != null ? WindowText.GradeName(item.Grade, item.Name) : string.Empty,
                             ItemSlotView.SecondCount, false, false, -1, true);
        }
    }

    // The slots' touch boxes keep their face and get the depth that puts
    // them above the window's own.
    public static void DeepenTouchBoxes(GameObject parent, float depth)
    {
        if (parent == null)
            return;
        foreach (ItemSlotView slot in parent.GetComponentsInChildren<ItemSlotView>(true))
        {
            BoxCollider box = slot.GetComponentInChildren<BoxCollider>();
            if (box != null)
                box.size = new Vector3(box.size.x, box.size.y, depth);
        }
    }
}
