using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// Refining one piece of equipment of grade 4 or more (type 35). Each refine
// spends refine stones and asks the server for changes of the piece's bonus
// attributes; the window shows them as pending results, each marked up or
// down, and the player keeps them, refines again or lets them go. Beside each
// attribute stands its cap, from the piece's grade, level and slot. Opened by
// type, then Open(piece, source).
public class EquipRefineWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window35;
    public const int StonesMissingText = 30088;
    public const int RefineSound = 1031379;
    public const int RefineEffect = 109411;
    public const float ResultsDelay = 0.54f;
    public static readonly int[] RefineCounts = { 1, 5, 10 };
    public static readonly string[] CountSprites = { "refine_count_1", "refine_count_5", "refine_count_10" };
    // The confirm operations of result buttons 0 and 2; button 1 refines again.
    public const int KeepOperation = 2;
    public const int DropOperation = 1;
    public const int CheapKind = 1;
    public static readonly string[] FixedTexts = { "Attribute", "Base", "Refined", "Cap", "Refined" };
    public const string NoRefineText = "-";
    public const string RisePrefix = "+";
    public const string ConfirmLogText = "Equipment refine confirmed";
    public const string BadChangesText = "A refine answer's changes do not read: ";

    // Ratio of each attribute's cap by slot kind; an attribute a slot lacks
    // has none.
    private static readonly Dictionary<int, Dictionary<int, float>> s_Ratios = new Dictionary<int, Dictionary<int, float>>
    {
        { 1000101, new Dictionary<int, float> { { 100011, 3.2f }, { 100012, 1.0f }, { 100015, 0.8f }, { 100016, 0.64f } } },
        { 1000102, new Dictionary<int, float> { { 100011, 3.0f }, { 100014, 0.75f }, { 100015, 0.48f }, { 100016, 0.6f } } },
        { 1000103, new Dictionary<int, float> { { 100011, 3.0f }, { 100013, 0.75f }, { 100015, 0.48f }, { 100016, 0.6f } } },
        { 1000104, new Dictionary<int, float> { { 100011, 5.0f }, { 100012, 0.8f }, { 100013, 0.8f }, { 100014, 0.64f } } },
    };

    public EquipItemData equip;
    public EquipManager equipManager;
    public BagManager bagManager;
    public GameObject closeButton;
    public GameObject[] refineButtons = new GameObject[0];
    public GameObject[] resultButtons = new GameObject[0];
    public UISpriteWidget countSprite;
    public GameObject kindButton1;
    public GameObject kindButton2;
    public GameObject kindButton3;
    public UISpriteWidget iconSprite;
    public UISpriteWidget pictureSprite;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UISpriteWidget[] stars = new UISpriteWidget[0];
    public UITextWidget numberLabel;
    public Component[] rows = new Component[0];
    public Component[] resultGroups = new Component[0];
    public Component[] valueGroups = new Component[0];
    public UITextWidget[] attributeNames = new UITextWidget[0];
    public UITextWidget[] baseValues = new UITextWidget[0];
    public UITextWidget[] refineValues = new UITextWidget[0];
    public UITextWidget[] capValues = new UITextWidget[0];
    public UITextWidget[] changeLabels = new UITextWidget[0];
    public Component[] upMarks = new Component[0];
    public Component[] downMarks = new Component[0];
    public UITextWidget[] fixedLabels = new UITextWidget[0];
    public UITextWidget stoneCountLabel;
    public int source = -1;
    public int refineKind = CheapKind;
    public int refineCount = 1;
    public Vector3 starRowHome;

    private readonly WindowObservers m_Observers = new WindowObservers();
    private readonly WindowClosing m_Closing = new WindowClosing();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        starRowHome = EquipViews.StarRowHome(stars);
        EquipViews.AddClick(closeButton, OnCloseClicked, null);
        for (int i = 0; i < refineButtons.Length; i++)
            EquipViews.AddClick(refineButtons[i], OnRefineClicked, i);
        for (int i = 0; i < resultButtons.Length; i++)
            EquipViews.AddClick(resultButtons[i], OnResultClicked, i);
        EquipViews.AddClick(kindButton1, OnKindClicked, 1);
        EquipViews.AddClick(kindButton2, OnKindClicked, 2);
        EquipViews.AddClick(kindButton3, OnKindClicked, 3);
        m_Observers.Add(EquipWindowKeys.RefineRequest, OnRefined);
        m_Observers.Add(EquipWindowKeys.RefineConfirmRequest, OnConfirmed);
        base.Show();
    }

    public override void Hide()
    {
        m_Closing.Set();
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The ratio of the slot kind's table; 0 for an attribute it lacks and
    // for any other slot kind.
    public static float GetRatio(int slotKind, int attribute)
    {
        Dictionary<int, float> table;
        float ratio;
        return s_Ratios.TryGetValue(slotKind, out table) && table.TryGetValue(attribute, out ratio) ? ratio : 0f;
    }

    // (whole twenties of the level + 0.5) x the grade's base x the ratio, cut
    // toward zero, in double from the single-precision base and ratio (a
    // ratio of 0.48 is a little below it, so 2.5 x 60 x 0.48 gives 71).
    public static int GetCap(int grade, int level, int slotKind, int attribute)
    {
        float gradeBase = grade == 4 ? 60f : grade == 5 ? 90f : 0f;
        return (int)((level / 20 + 0.5) * (double)gradeBase * (double)GetRatio(slotKind, attribute));
    }

    public void Open(EquipItemData piece, int from)
    {
        equip = piece;
        source = from;
        EquipPrototype record = EquipViews.Record(equip);
        if (record == null)
            return;
        EquipViews.SetSprite(iconSprite, record.Icon);
        EquipViews.SetSprite(pictureSprite, record.ExtraText);
        EquipViews.FillHead(record, null, null, nameLabel, numberLabel, null);
        if (levelLabel != null)
            levelLabel.text = WindowText.Number(equip.level);
        for (int i = 0; i < fixedLabels.Length && i < FixedTexts.Length; i++)
            fixedLabels[i].text = FixedTexts[i];
        EquipViews.ShowStars(stars, record.Grade, starRowHome, 0f);
        ShowSelection();
        if (equip.otherAttributes.Count > 0)
            ShowResults();
        else
            ShowStones();
    }

    private void ShowStones()
    {
        if (stoneCountLabel != null)
            stoneCountLabel.text = WindowText.Number(Stones());
    }

    private int Stones()
    {
        return bagManager != null ? bagManager.GetPropsCount(EquipViews.RefineStone) : 0;
    }

    // ---- The two modes.

    private void SwitchMode(bool results)
    {
        foreach (GameObject button in refineButtons)
            GameUtil.SetActive(button, !results);
        foreach (GameObject button in resultButtons)
            GameUtil.SetActive(button, results);
        for (int i = 0; i < rows.Length; i++)
        {
            EquipViews.Show(rows[i], true);
            EquipViews.Show(i < resultGroups.Length ? resultGroups[i] : null, results);
            EquipViews.Show(i < valueGroups.Length ? valueGroups[i] : null, !results);
        }
    }

    // The base attributes with their caps; once the piece has refined
    // attributes, those, each with its base value when it has one.
    public void ShowSelection()
    {
        SwitchMode(false);
        List<int> bases = EquipViews.Ids(equip.baseAttributes);
        List<int> bonuses = EquipViews.Ids(equip.bonusAttributes);
        bool refined = bonuses.Count > 0;
        List<int> ids = refined ? bonuses : bases;
        EquipPrototype record = equip.prototype;
        for (int i = 0; i < rows.Length; i++)
        {
            bool shown = i < ids.Count;
            EquipViews.Show(rows[i], shown);
            if (!shown)
                continue;
            int id = ids[i];
            ShowNameAndBase(i, id);
            EquipViews.SetText(refineValues, i, refined ? WindowText.Number((int)equip.bonusAttributes[id]) : NoRefineText);
            EquipViews.SetText(capValues, i,
                               WindowText.Number(GetCap(record.Grade, equip.level, EquipRecordTraits.SlotId(record), id)));
        }
    }

    // The base value in yellow and the name in red; a refined attribute the
    // base lacks shows no base value.
    private void ShowNameAndBase(int i, int id)
    {
        EquipViews.SetText(attributeNames, i, WindowText.Text(id));
        bool hasBase = equip.baseAttributes.ContainsKey(id);
        EquipViews.SetText(baseValues, i, hasBase ? WindowText.Number((int)equip.baseAttributes[id]) : string.Empty);
        if (!hasBase)
            return;
        if (i < baseValues.Length && baseValues[i] != null)
            baseValues[i].color = Color.yellow;
        if (i < attributeNames.Length && attributeNames[i] != null)
            attributeNames[i].color = Color.red;
    }

    // Each pending change, whole, with its mark.
    public void ShowResults()
    {
        SwitchMode(true);
        int countIndex = System.Array.IndexOf(RefineCounts, refineCount);
        if (countSprite != null && countIndex >= 0)
            AtlasHelper.SetSprite(countSprite, CountSprites[countIndex]);
        List<int> ids = EquipViews.Ids(equip.otherAttributes);
        for (int i = 0; i < rows.Length; i++)
        {
            bool shown = i < ids.Count;
            EquipViews.Show(rows[i], shown);
            if (!shown)
                continue;
            ShowNameAndBase(i, ids[i]);
            int change = (int)equip.otherAttributes[ids[i]];
            EquipViews.SetText(changeLabels, i, change > 0 ? RisePrefix + WindowText.Number(change) : WindowText.Number(change));
            EquipViews.Show(i < upMarks.Length ? upMarks[i] : null, change > 0);
            EquipViews.Show(i < downMarks.Length ? downMarks[i] : null, change < 0);
        }
        ShowStones();
    }

    // ---- Refining.

    public void OnKindClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        refineKind = WindowText.IntOr(arg1, refineKind);
    }

    public void OnRefineClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int index = WindowText.IntOr(arg1, -1);
        if (index < 0 || index >= RefineCounts.Length)
            return;
        refineCount = RefineCounts[index];
        Refine(refineCount);
    }

    // The cheap kind takes two stones a refine, the others one.
    public void Refine(int count)
    {
        if (equip == null)
            return;
        int needed = refineKind == CheapKind ? 2 * count : count;
        if (Stones() < needed)
        {
            UIManager.Instance.ShowTip(WindowText.Text(StonesMissingText));
            return;
        }
        Notification request = EquipViews.Request(EquipWindowKeys.RefineRequest, this);
        request.SetParam(EquipWindowKeys.EquipIdKey, equip.id);
        request.SetParam(EquipWindowKeys.RefineCountKey, count);
        request.SetParam(EquipWindowKeys.RefineKindKey, refineKind);
        request.SendWithRetry(true, true, null);
    }

    // The changes become the piece's pending ones; after the effect's first
    // half second they are shown, unless the window closed meanwhile. An
    // answer without its changes, or with one that does not read, changes
    // nothing.
    public void OnRefined(Notification answer)
    {
        Dictionary<string, object> data = EquipViews.AnswerData(answer);
        object value = null;
        Dictionary<string, object> changes = data != null && data.TryGetValue(EquipWindowKeys.RefineChangesKey, out value)
                                                 ? value as Dictionary<string, object> : null;
        Dictionary<int, float> read = changes != null ? ReadChanges(changes) : null;
        if (read == null || equip == null)
        {
            LogUtil.LogWarning(BadChangesText + value);
            return;
        }
        equip.otherAttributes.Clear();
        foreach (KeyValuePair<int, float> change in read)
            equip.otherAttributes.Add(change.Key, change.Value);
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(RefineSound);
        EffectManager.Instance.PlayEffect(RefineEffect, 0);
        StartCoroutine(m_Closing.After(ResultsDelay, ShowResults));
    }

    private static Dictionary<int, float> ReadChanges(Dictionary<string, object> changes)
    {
        Dictionary<int, float> read = new Dictionary<int, float>();
        foreach (KeyValuePair<string, object> entry in changes)
        {
            int id;
            float change;
            string text = System.Convert.ToString(entry.Value, CultureInfo.InvariantCulture);
            if (!int.TryParse(entry.Key, NumberStyles.Integer, CultureInfo.InvariantCulture, out id) ||
                !float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out change) || read.ContainsKey(id))
                return null;
            read.Add(id, change);
        }
        return read;
    }

    public void OnResultClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (WindowText.IntOr(arg1, -1))
        {
            case 0: Confirm(KeepOperation); break;
            case 1: Refine(refineCount); break;
            case 2: Confirm(DropOperation); break;
        }
    }

    private void Confirm(int operation)
    {
        if (equip == null)
            return;
        Notification request = EquipViews.Request(EquipWindowKeys.RefineConfirmRequest, this);
        request.SetParam(EquipWindowKeys.OperationKey, operation);
        request.SetParam(EquipWindowKeys.EquipIdKey, equip.id);
        request.SendWithRetry(true, true, null);
    }

    public void OnConfirmed(Notification answer)
    {
        LogUtil.Log(ConfirmLogText);
        if (equipManager != null)
            equipManager.ApplyRefineResponse(EquipViews.AnswerData(answer));
        EquipItemData stored = equip != null && equipManager != null ? equipManager.GetEquip(equip.id) : null;
        if (stored != null)
            equip = stored;
        if (equip != null && equip.prototype != null)
            ShowSelection();
    }

    // Back to the squad or the bag it came from; from anywhere else it closes.
    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (source == EquipWindowRoutes.Squad)
            EquipWindowRoutes.OpenSquad();
        else if (source == EquipWindowRoutes.EquipmentBag)
            EquipWindowRoutes.OpenBag(new object[0]);
        else
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
