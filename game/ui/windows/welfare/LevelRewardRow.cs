using System.Collections.Generic;
using NexilEngine;

// One level reward: its level, its goods 46 apart and the claim button, or
// the claimed marker once the reward is taken.
public class LevelRewardRow : MonoBehaviour
{
    public const float SlotStep = 46f;
    public const float SlotY = 5f;

    public GameObject claimButton;
    public GameObject claimedMarker;
    public UITextWidget levelLabel;
    public GameObject goodsParent;
    public GameObject slotPrefab;
    public FeatureManager464 featureManager;
    public LevelRewardPrototype record;

    private bool m_Wired;

    public void Start()
    {
        Prepare();
    }

    // Set may come before Start: the row is ready from whichever is first.
    private void Prepare()
    {
        if (m_Wired)
            return;
        m_Wired = true;
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager464>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton, ButtonEvent.Click, OnClaim, null, null);
    }

    public void Set(LevelRewardPrototype shown)
    {
        Prepare();
        record = shown;
        AddSlots(goodsParent, slotPrefab, record != null ? record.Rewards : null, 0f, SlotStep, SlotY);
        if (record != null && claimButton != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(ClaimId()), claimButton);
        Refresh();
    }

    public int ClaimId()
    {
        return record != null ? WelfareRecordTraits.ClaimValue(record) : 0;
    }

    public bool Claimed()
    {
        return featureManager != null && featureManager.claimedB != null &&
               featureManager.claimedB.claimedIds.Contains(ClaimId());
    }

    public bool Claimable()
    {
        return record != null && LevelRewardWindow.PlayerLevel() >= WelfareRecordTraits.RequiredLevel(record) && !Claimed();
    }

    public void Refresh()
    {
        if (record == null)
            return;
        int required = WelfareRecordTraits.RequiredLevel(record);
        WindowText.SetText(levelLabel, WindowText.Number(required));
        Show(LevelRewardWindow.PlayerLevel() >= required, Claimed());
    }

    // Shared with the count rows: below the requirement the button is
    // disabled; a claimed reward trades its button for the marker.
    public void Show(bool reached, bool claimed)
    {
        UIButtonTint tint = claimButton != null ? claimButton.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.isEnabled = reached;
        GameUtil.SetActive(claimButton, !(reached && claimed));
        GameUtil.SetActive(claimedMarker, reached && claimed);
    }

    public void OnClaim(ButtonScript sender, object value, object arg1, object arg2)
    {
        LevelRewardWindow window = UIManager.Instance.GetWindow<LevelRewardWindow>(LevelRewardWindow.WindowType);
        if (window != null && record != null)
            window.SendClaim(WindowText.Number(ClaimId()));
    }

    // The goods of a reward, in their order, one item slot each from x0.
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
}
