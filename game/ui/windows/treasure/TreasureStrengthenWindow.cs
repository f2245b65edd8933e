using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// Raising one treasure's level (type 43) by feeding it up to five others:
// the treasure's head, attributes and unlocks, the progress to its next
// level, five material slots, the cost and the value of the chosen
// materials, and the level they would reach, shown in turn with the present
// one. The chosen materials are the bag manager's material selection, which
// the material window (type 46) and its rows edit. Opened by type, then
// Init(return type, treasure, clear selection).
public class TreasureStrengthenWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window43;
    public const int SlotCount = 5;
    public const int CostPerValue = 15;
    public const int HighestLevel = 40;
    public const int HighestLevelText = 1000768;
    public const int LevelUpSound = 1031380;
    public const int MaterialEffect = 10947;
    public const int FinalEffect = 109410;
    public const float ReloadDelay = 0.54f;
    public const float PulseStep = 0.05f;
    public const int UnlockRows = 2;
    // Where a material's effect flies from its slot.
    public static readonly Vector3 EffectVector = new Vector3(-0.2f, 0.3f, 0f);
    public const string MissingMaterialText = "A chosen material is no longer in the bag: ";

    public GameObject strengthenButton;
    public GameObject autoPickButton;
    public GameObject backButton;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget costLabel;
    public UITextWidget valueLabel;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UISliderControl progressSlider;
    public UITextWidget[] attributeNames = new UITextWidget[3];
    public UITextWidget[] attributeValues = new UITextWidget[3];
    public UITextWidget[] unlockNames = new UITextWidget[UnlockRows];
    public UITextWidget[] unlockValues = new UITextWidget[UnlockRows];
    public UIButtonTint[] slotButtons = new UIButtonTint[SlotCount];
    public UISpriteWidget[] slotIcons = new UISpriteWidget[SlotCount];
    public UISpriteWidget[] slotFrames = new UISpriteWidget[SlotCount];
    public UIWidget previewBar;
    public UITextWidget newLevelLabel;
    public UIAtlas emptySlotAtlas;
    public string emptySlotSprite = string.Empty;
    public BagManager bagManager;
    public TreasureItemData treasure;
    public float pulseAlpha;
    public float pulseStep = 0.01f;
    public Vector3 previewBarScale = Vector3.one;
    public int total;
    public int returnType;

    private readonly WindowObservers m_Observers = new WindowObservers();
    private readonly WindowClosing m_Closing = new WindowClosing();

    public bool IsClosing
    {
        get { return m_Closing.IsSet; }
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        EquipViews.AddClick(strengthenButton, OnStrengthenClicked, null);
        EquipViews.AddClick(autoPickButton, OnAutoPickClicked, null);
        EquipViews.AddClick(backButton, OnBackClicked, null);
        m_Observers.Add(TreasureWindowKeys.LevelUpRequest, OnLevelUpAnswer);
        foreach (UIButtonTint slot in slotButtons)
        {
            if (slot != null)
                EquipViews.AddClick(slot.gameObject, OnSlotClicked, null);
        }
        TreasureViews.Show(nameLabel, false);
        TreasureViews.Show(levelLabel, false);
        TreasureViews.Show(costLabel, false);
        TreasureViews.Show(valueLabel, false);
        TreasureViews.Show(iconSprite, false);
        for (int i = 0; i < attributeNames.Length; i++)
            TreasureViews.ShowRow(attributeNames, attributeValues, i, false);
        for (int i = 0; i < unlockNames.Length; i++)
            TreasureViews.ShowRow(unlockNames, unlockValues, i, false);
        if (slotFrames.Length > 0 && slotFrames[0] != null)
        {
            emptySlotAtlas = slotFrames[0].atlas;
            emptySlotSprite = slotFrames[0].spriteName;
        }
        if (previewBar != null)
            previewBarScale = previewBar.transform.localScale;
        TreasureViews.Show(previewBar, false);
        TreasureViews.Show(newLevelLabel, false);
        base.Show();
    }

    public override void Hide()
    {
        m_Closing.Set();
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- The level rules.

    // The accumulated value at which a treasure of the grade reaches the
    // level: grade x (5 x the sum of the squares up to the level + 10 x the
    // level), in floating point.
    public static float GetRequiredValue(int level, int grade)
    {
        double n = level;
        double squares = n * (n + 1) * (2 * n + 1) / 6;
        return (float)(grade * 5 * squares + grade * n * 10);
    }

    // The level the value reaches, counting from the level; the level itself
    // when the value reaches past every level below 9999.
    public static int GetLevelForValue(int grade, float value, int fromLevel)
    {
        if (grade < 0)
        {
            // Required values fall with the level here: only the first can stop the walk.
            return fromLevel < MaxLevel && value < GetRequiredValue(fromLevel, grade) ? fromLevel - 1 : fromLevel;
        }
        // The required value never falls as the level rises, so the first level
        // the value falls short of is found by halving the range of levels.
        int low = fromLevel;
        int high = MaxLevel;
        while (low < high)
        {
            int middle = low + (high - low) / 2;
            if (value < GetRequiredValue(middle, grade))
                high = middle;
            else
                low = middle + 1;
        }
        return low < MaxLevel ? low - 1 : fromLevel;
    }

    // The first level past the table: no value is measured against it.
    private const int MaxLevel = 9999;

    // ---- Showing.

    public void Init(int back, TreasureItemData shown, bool clearSelection)
    {
        returnType = back;
        total = 0;
        treasure = shown;
        List<long> selection = Selection();
        if (clearSelection && selection != null)
            selection.Clear();
        ShowTreasure();
        for (int i = 0; i < SlotCount; i++)
        {
            ShowSlotPart(slotIcons, i, false);
            ShowSlotPart(slotFrames, i, true);
            if (i < slotFrames.Length && slotFrames[i] != null)
            {
                slotFrames[i].atlas = emptySlotAtlas;
                AtlasHelper.SetSprite(slotFrames[i], emptySlotSprite);
            }
        }
        FillSlots(selection);
        TreasureViews.Show(costLabel, true);
        WindowText.SetText(costLabel, WindowText.Number(total * CostPerValue));
        TreasureViews.Show(valueLabel, true);
        WindowText.SetText(valueLabel, WindowText.Number(total));
        ShowPreview();
    }

    // A chosen id that is gone from the bag (sold elsewhere, say) keeps its
    // slot empty and adds nothing.
    private void FillSlots(List<long> selection)
    {
        if (selection == null)
            return;
        for (int i = 0; i < selection.Count && i < SlotCount; i++)
        {
            TreasureItemData material = bagManager.GetTreasure(selection[i]);
            if (material == null || material.prototype == null)
            {
                LogUtil.LogWarning(MissingMaterialText + WindowText.Number(selection[i]));
                continue;
            }
            ShowSlotPart(slotIcons, i, true);
            ShowSlotPart(slotFrames, i, true);
            TreasureViews.SetSprite(i < slotIcons.Length ? slotIcons[i] : null, material.prototype.Icon);
            TreasureViews.SetSprite(i < slotFrames.Length ? slotFrames[i] : null, material.prototype.SecondIcon);
            total += TreasureViews.MaterialValue(material);
        }
    }

    private static void ShowSlotPart(UISpriteWidget[] parts, int i, bool shown)
    {
        if (i < parts.Length)
            TreasureViews.Show(parts[i], shown);
    }

    public void ShowTreasure()
    {
        TalismanPrototype record = treasure != null ? treasure.prototype : null;
        if (record == null)
            return;
        TreasureViews.Show(nameLabel, true);
        TreasureViews.Show(levelLabel, true);
        TreasureViews.Show(iconSprite, true);
        TreasureViews.FillHead(record, iconSprite, frameSprite, nameLabel);
        WindowText.SetText(levelLabel, WindowText.Number(treasure.level));
        TreasureViews.FillBaseRows(record, treasure.level, true, TreasureViews.GrownPercentBelow, false,
                                   TreasureViews.ValuePrefix, attributeNames, attributeValues);
        ShowUnlocks(record);
        if (progressSlider != null)
            progressSlider.sliderValue = treasure.progress / GetRequiredValue(treasure.level + 1, record.Grade);
    }

    // One row per unlock level, the first two only: grey, green once the
    // treasure reached the level. A level of several attributes shows its last.
    private void ShowUnlocks(TalismanPrototype record)
    {
        int u = 0;
        foreach (KeyValuePair<int, Dictionary<int, float>> unlock in ItemRecordTraits.UnlockTable(record))
        {
            if (u >= unlockNames.Length)
                break;
            foreach (KeyValuePair<int, float> attribute in unlock.Value)
            {
                TreasureViews.ShowRow(unlockNames, unlockValues, u, true);
                SetColour(u, Color.grey);
                WindowText.SetText(unlockNames[u], WindowText.Text(attribute.Key));
                TreasureViews.SetText(unlockValues, u, TreasureViews.ValueText(TreasureViews.ValuePrefix, attribute.Value,
                                                                               attribute.Value < TreasureViews.PercentBelow));
            }
            if (treasure.level >= unlock.Key)
                SetColour(u, Color.green);
            u++;
        }
    }

    private void SetColour(int row, Color colour)
    {
        if (unlockNames[row] != null)
            unlockNames[row].color = colour;
        if (row < unlockValues.Length && unlockValues[row] != null)
            unlockValues[row].color = colour;
    }

    // The level the chosen materials reach, and the bar of how far past the
    // next level they go, in turn with the present level.
    public void ShowPreview()
    {
        TreasureViews.Show(previewBar, false);
        TreasureViews.Show(newLevelLabel, false);
        if (total <= 0 || treasure == null || treasure.prototype == null)
        {
            if (levelLabel != null)
                levelLabel.SetAlpha(1f);
            return;
        }
        TreasureViews.Show(previewBar, true);
        TreasureViews.Show(newLevelLabel, true);
        pulseAlpha = 0f;
        previewBar.SetAlpha(1f);
        pulseStep = 0f;
        int grade = treasure.prototype.Grade;
        float sum = treasure.progress + total;
        float fraction = sum / GetRequiredValue(treasure.level + 1, grade);
        int level = GetLevelForValue(grade, sum, treasure.level);
        if (level < 1)
            level = 1;
        if (fraction > 1f)
            fraction = 1f;
        else if (fraction <= 0f || float.IsNaN(fraction))
            fraction = 0.01f;
        WindowText.SetText(newLevelLabel, WindowText.Number(level));
        previewBar.transform.localScale = new Vector3(fraction * previewBarScale.x, previewBarScale.y, previewBarScale.z);
    }

    // A step a frame: the new level fades in while the present one is away,
    // twenty frames each way.
    public override void OnUpdate(float deltaTime)
    {
        if (previewBar == null || !previewBar.gameObject.activeSelf)
            return;
        pulseAlpha += pulseStep;
        if (pulseAlpha >= 1f)
        {
            pulseStep = -PulseStep;
            if (levelLabel != null)
                levelLabel.SetAlpha(0f);
            TreasureViews.Show(newLevelLabel, true);
        }
        else if (pulseAlpha <= 0f)
        {
            pulseStep = PulseStep;
            if (levelLabel != null)
                levelLabel.SetAlpha(1f);
            TreasureViews.Show(newLevelLabel, false);
        }
        if (newLevelLabel != null)
            newLevelLabel.SetAlpha(pulseAlpha);
        previewBar.SetAlpha(pulseAlpha);
    }

    private List<long> Selection()
    {
        return bagManager != null ? bagManager.materialTreasureIds : null;
    }

    // ---- The buttons.

    public void OnStrengthenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (treasure == null || bagManager == null)
            return;
        if (treasure.level >= HighestLevel)
        {
            UIManager.Instance.ShowTip(WindowText.Text(HighestLevelText));
            return;
        }
        bagManager.RequestFeed(treasure.id);
    }

    public void OnAutoPickClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        List<long> selection = Selection();
        if (treasure == null || selection == null)
            return;
        selection.Clear();
        foreach (TreasureItemData candidate in bagManager.PickMaterials(SlotCount, treasure.id))
            selection.Add(candidate.id);
        Init(returnType, treasure, false);
    }

    public void OnSlotClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, TreasureViews.MaterialWindow, new object[0]);
        TreasureMaterialWindowBase materials =
            UIManager.Instance.GetWindow<TreasureMaterialWindowBase>(TreasureViews.MaterialWindow);
        if (materials != null)
            materials.Init((int)WindowType, treasure);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        TreasureViews.GoBack(returnType);
    }

    // ---- The answer.

    // The materials fly off their slots, the last one's effect ending in the
    // window's; the stored treasure shows again a little later.
    public void OnLevelUpAnswer(Notification answer)
    {
        if (answer == null)
            return;
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(LevelUpSound);
        List<long> selection = Selection();
        int count = selection != null ? selection.Count : 0;
        for (int i = 0; i < count; i++)
        {
            Vector3 at = i < slotIcons.Length && slotIcons[i] != null ? slotIcons[i].transform.position : Vector3.zero;
            System.Action done = i == count - 1 ? (System.Action)OnLastEffectDone : null;
            EffectManager.Instance.PlayEffectAt(MaterialEffect, done, at.x, at.y, at.z, EffectVector.x, EffectVector.y,
                                                EffectVector.z);
        }
        if (bagManager != null)
            bagManager.ApplyLevelUpResponse(TreasureViews.AnswerData(answer));
        StartCoroutine(ReloadAfterLevelUp());
    }

    public void OnLastEffectDone()
    {
        if (!m_Closing.IsSet)
            EffectManager.Instance.PlayEffect(FinalEffect, null);
    }

    public IEnumerator ReloadAfterLevelUp()
    {
        yield return new WaitForSeconds(ReloadDelay);
        if (m_Closing.IsSet || treasure == null || bagManager == null)
            yield break;
        TreasureItemData stored = bagManager.GetTreasure(treasure.id);
        Init(returnType, stored ?? treasure, true);
    }
}
