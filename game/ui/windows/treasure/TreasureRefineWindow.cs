using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// Raising one treasure's refine stars (type 67): the treasure as it is and
// after the next refine (icon, name, level, stars, the value of its refine
// attribute), the money the refine costs and one slot per material with the
// owned count against the needed one. Opened by type, then Open(source,
// treasure); the back button goes back to the source.
public class TreasureRefineWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window67;
    public const int MoneyShortText = 30068;
    public const int MaterialsShortText = 30069;
    public const int RefineSound = 1031379;
    public const int RefineEffect = 109413;
    public const int ReloadEffect = 109431;
    public const float ReloadDelay = 0.54f;
    public const float FirstSlotX = -82.53f;
    public const float SlotStep = 54f;
    public const int SlotCountLabel = 3;
    public const string CostSlotPath = ItemSlotView.PrefabPath;
    public const string HighestStarsTip = "The treasure has all its refine stars";
    public const string MoneyTipPrefix = "[ff0000]";
    public const string MoneyTipSuffix = "[-]";
    public const string ShortPrefix = "[ff0000]";
    public const string CountSeparator = "/";
    public const string CurrentPercentSuffix = "%";
    public const string NextPercentSuffix = "%";

    public UIWidget costSlotParent;
    public UISpriteWidget currentIcon;
    public UISpriteWidget nextIcon;
    public GameObject backButton;
    public UIButtonTint refineButton;
    public UITextWidget currentNameLabel;
    public UITextWidget nextNameLabel;
    public UITextWidget currentLevelLabel;
    public UITextWidget nextLevelLabel;
    public UITextWidget currentAttributeName;
    public UITextWidget currentAttributeValue;
    public UITextWidget nextAttributeName;
    public UITextWidget nextAttributeValue;
    public UITextWidget moneyCostLabel;
    public UISpriteWidget[] currentStars = new UISpriteWidget[0];
    public UISpriteWidget[] nextStars = new UISpriteWidget[0];
    public Component firstCostPanel;
    public Component secondCostPanel;
    public Component maximumMark;
    public GameObject costSlotPrefab;
    public BagManager bagManager;
    public TreasureItemData treasure;
    public bool materialsEnough = true;
    public bool moneyEnough;
    public int source = -1;

    private readonly WindowObservers m_Observers = new WindowObservers();
    private readonly WindowClosing m_Closing = new WindowClosing();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        costSlotPrefab = ResourceLoader.Instance.Load(CostSlotPath) as GameObject;
        EquipViews.AddClick(backButton, OnBackClicked, null);
        if (refineButton != null)
            EquipViews.AddClick(refineButton.gameObject, OnRefineClicked, null);
        m_Observers.Add(TreasureWindowKeys.RefineRequest, OnRefined);
        base.Show();
    }

    public override void Hide()
    {
        m_Closing.Set();
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void Open(int from, TreasureItemData shown)
    {
        source = from;
        treasure = shown;
        Refresh();
    }

    private TalismanPrototype Record()
    {
        return treasure != null ? treasure.prototype : null;
    }

    private int MaxStars()
    {
        TalismanPrototype record = Record();
        return record != null ? ItemRecordTraits.MaxRefineStars(record) : 0;
    }

    // Both flags and the button follow the treasure of this refresh: a
    // refine that brought the missing copies, or a new treasure shown,
    // clears what an earlier refresh found short.
    public void Refresh()
    {
        ClearCostSlots();
        TalismanPrototype record = Record();
        if (record == null)
            return;
        materialsEnough = true;
        int stars = treasure.refineLevel;
        bool atMax = stars >= MaxStars();
        if (atMax)
            stars = MaxStars();
        if (refineButton != null)
            refineButton.isEnabled = !atMax;
        ShowStars(currentStars, stars);
        ShowStars(nextStars, stars + 1);
        TreasureViews.SetSprite(currentIcon, record.Icon);
        TreasureViews.SetSprite(nextIcon, record.Icon);
        string name = WindowText.GradeName(record.Grade, record.Name);
        WindowText.SetText(currentNameLabel, name);
        WindowText.SetText(nextNameLabel, name);
        WindowText.SetText(currentLevelLabel, WindowText.Number(treasure.level));
        WindowText.SetText(nextLevelLabel, WindowText.Number(treasure.level));
        TreasureRefineCostPrototype cost = TreasureRefineCostPrototype.Find(record.Grade, treasure.refineLevel);
        ShowAttribute(record, stars, atMax);
        long money;
        if (!WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins), out money))
            money = 0;
        if (cost == null)
            return;
        moneyEnough = money >= cost.Money;
        WindowText.SetText(moneyCostLabel, WindowText.Number(cost.Money));
        int k = 0;
        foreach (KeyValuePair<int, int> material in cost.Materials)
        {
            if (AddCostSlot(record, material.Key, material.Value, k))
                k++;
        }
    }

    // Entries below the count shown, the others hidden.
    private static void ShowStars(UISpriteWidget[] stars, int count)
    {
        for (int i = 0; i < stars.Length; i++)
            TreasureViews.Show(stars[i], i < count);
    }

    private void ShowAttribute(TalismanPrototype record, int stars, bool atMax)
    {
        int attribute;
        float perStar;
        if (!ItemRecordTraits.FirstRefineAttribute(record, out attribute, out perStar))
            return;
        string attributeName = WindowText.Text(attribute);
        WindowText.SetText(currentAttributeName, attributeName);
        WindowText.SetText(nextAttributeName, attributeName);
        bool percent = perStar < 1f;
        string now = StarValue(stars * perStar, percent, CurrentPercentSuffix);
        WindowText.SetText(currentAttributeValue, now);
        WindowText.SetText(nextAttributeValue, atMax ? now : StarValue((stars + 1) * perStar, percent, NextPercentSuffix));
        TreasureViews.Show(moneyCostLabel, !atMax);
        TreasureViews.Show(refineButton, !atMax);
        TreasureViews.Show(firstCostPanel, !atMax);
        TreasureViews.Show(secondCostPanel, !atMax);
        TreasureViews.Show(maximumMark, atMax);
    }

    public static string StarValue(float value, bool percent, string suffix)
    {
        return percent ? WindowText.Number(value * 100f) + suffix : WindowText.Number(value);
    }

    // Key 9999 is copies of the treasure's own record: free, unrefined and
    // unfed ones other than this; any other key a props item of the bag. A
    // props id without its record makes no slot.
    private bool AddCostSlot(TalismanPrototype record, int item, int needed, int k)
    {
        int id;
        string frame;
        string icon;
        int owned;
        if (item == TreasureRefineCostPrototype.OwnRecordKey)
        {
            id = treasure.configId;
            frame = record.SecondIcon;
            icon = record.Icon;
            owned = bagManager != null ? bagManager.GetDuplicateMaterials(record.Id, treasure.id).Count : 0;
        }
        else
        {
            PropsPrototype props = PrototypeManager.Instance.GetPrototype<PropsPrototype>(item);
            if (props == null)
                return false;
            id = props.Id;
            frame = props.SecondIcon;
            icon = props.Icon;
            owned = bagManager != null ? bagManager.GetPropsCount(item) : 0;
        }
        string count = FormatOwnedCount(needed, owned) + CountSeparator + WindowText.Number(needed);
        GameObject slot = costSlotParent != null && costSlotPrefab != null
                              ? UITools.AddChild(costSlotParent.gameObject, costSlotPrefab) : null;
        if (slot == null)
            return true;
        Vector3 at = slot.transform.localPosition;
        slot.transform.localPosition = new Vector3(FirstSlotX + SlotStep * k, at.y, at.z);
        ItemSlotView view = slot.GetComponent<ItemSlotView>();
        if (view != null)
            view.SetItem(id, frame, icon, count, string.Empty, SlotCountLabel, false, false, -1, true);
        return true;
    }

    // The owned count, marked when it is short of the needed one (which
    // clears the materials flag).
    public string FormatOwnedCount(int needed, int owned)
    {
        if (owned < 1)
        {
            materialsEnough = false;
            return ShortPrefix + "0";
        }
        if (owned < needed)
        {
            materialsEnough = false;
            return ShortPrefix + WindowText.Number(owned);
        }
        return WindowText.Number(owned);
    }

    public void ClearCostSlots()
    {
        if (costSlotParent == null)
            return;
        foreach (ItemSlotView slot in costSlotParent.GetComponentsInChildren<ItemSlotView>(true))
            DestroyImmediate(slot.gameObject);
    }

    public void OnRefineClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure == null || bagManager == null)
            return;
        if (treasure.refineLevel >= MaxStars())
            UIManager.Instance.ShowTip(HighestStarsTip);
        else if (!moneyEnough)
            UIManager.Instance.ShowTip(MoneyTipPrefix + WindowText.Text(MoneyShortText) + MoneyTipSuffix);
        else if (materialsEnough)
            bagManager.RequestTreasureAction(treasure.id);
        else
            UIManager.Instance.ShowTip(WindowText.Text(MaterialsShortText));
    }

    public void OnRefined(Notification answer)
    {
        if (answer == null)
            return;
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(RefineSound);
        if (bagManager != null)
            bagManager.ApplyRefineResponse(TreasureViews.AnswerData(answer));
        EffectManager.Instance.PlayEffect(RefineEffect, null);
        StartCoroutine(ReloadAfterRefine());
    }

    public IEnumerator ReloadAfterRefine()
    {
        yield return new WaitForSeconds(ReloadDelay);
        if (m_Closing.IsSet)
            yield break;
        EffectManager.Instance.PlayEffect(ReloadEffect, null);
        TreasureItemData stored = treasure != null && bagManager != null ? bagManager.GetTreasure(treasure.id) : null;
        Open(source, stored ?? treasure);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        TreasureViews.GoBack(source);
    }
}
