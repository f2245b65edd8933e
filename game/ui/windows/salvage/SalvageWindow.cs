using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The salvage (type 59): the player gives up equipment, heroes or
// treasures for goods. In decompose mode up to five items of one kind sit in
// five slots; in rebirth mode one item sits in the rebirth slot with its
// cost. The ticked items live in the managers' selections (SalvageItems);
// the slots open the pick window (60), which reopens this window with
// [false] and tells it the mode and tab the player picked in. Decompose and
// rebirth are server requests whose answers bring the goods, shown by the
// reward window (61). Open data: [reset] — true empties the selections.
public class SalvageWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window59;
    public const EnumUIType PickWindow = EnumUIType.Window60;
    public const EnumUIType RewardWindow = EnumUIType.Window61;
    public const EnumUIType HelpWindow = EnumUIType.Window129;
    public const int SlotCount = 5;
    public const string DecomposeRequest = "SalvageDecompose";
    public const string RebirthRequest = "SalvageRebirth";
    public const string TabParam = "tab";
    public const string IdsParam = "ids";
    public const string ItemParam = "id";
    public const string GoodsKey = GoodsLists.RewardListKey;
    public const int FirstAttribute = 100053;
    public const int SecondAttribute = 100054;
    public const int ThirdAttribute = 100060;
    public const int ValuableGrade = 5;
    public const int LowTreasureGrade = 4;
    public const int HeroRebirthCostStep = 20;
    public const int HeroesEmptyTip = 1000760;
    public const int EquipmentEmptyTip = 1000761;
    public const int TreasuresEmptyTip = 1000762;
    public const int RebirthConfirmText = 30153;
    public const int DecomposeHelpText = 1000755;
    public const int RebirthHelpText = 1000756;
    public const int EventType = (int)EnumOfficialEventsType.Event10954;
    public const int DecomposeSound = 1031375;
    public const int DecomposeEffect = 10941;
    public const float RewardDelay = 1.5f;
    public const int DecomposePrompt = 1;
    public const int HelpPrompt = 2;
    // The storages a decompose fills: equipment's and treasures'.
    public static readonly int[] EquipmentStorage = { 1 };
    public static readonly int[] TreasureStorage = { 2 };
    public const string RebirthCostDefault = "-";
    public const string FirstCostText = "100";
    public const string SecondCostText = "50";
    public const string ConfirmOpening = "Among the items to decompose,";
    public const string ConfirmJoin = " ";
    public const string ConfirmClose = ",";
    public const string ConfirmMiddle = " are of grade ";
    public static readonly string[] ConfirmEndings =
    {
        " or above. Decompose this equipment?",
        " or above. Decompose these heroes?",
        " or above. Decompose these treasures?",
    };

    public HeroManager heroManager;
    public EquipManager equipManager;
    public BagManager bagManager;
    public HiddenLevelManager promptManager;
    public UITextWidget attr100053Label;
    public UITextWidget attr100054Label;
    public UITextWidget attr100060Label;
    public UIToggleBox decomposeToggle;
    public UIToggleBox rebirthToggle;
    public GameObject eventButton;
    public GameObject helpButton;
    public GameObject decomposePanel;
    public GameObject actionGroup;
    public GameObject[] slotButtons = new GameObject[0];
    public UISpriteWidget[] slotIcons = new UISpriteWidget[0];
    public UITextWidget[] slotLabels = new UITextWidget[0];
    public GameObject heroFillButton;
    public GameObject equipFillButton;
    public GameObject treasureFillButton;
    public GameObject decomposeButton;
    public GameObject rebirthPanel;
    public GameObject rebirthButton;
    public GameObject rebirthSlotButton;
    public UISpriteWidget rebirthIcon;
    public UITextWidget rebirthNameLabel;
    public UITextWidget rebirthCostLabel;
    public string emptySlotSprite = string.Empty;
    // The empty slot's atlas: an icon of another atlas switched the slot
    // away from it, and the atlas helper does not find the windows' own
    // atlas by its name to switch it back.
    public UIAtlas emptySlotAtlas;
    public List<GoodsBean> rewardGoods;
    public GoodsHelper storageCheck;
    public EnumSalvageMode mode = EnumSalvageMode.Decompose;
    public EnumSalvageTab tab = EnumSalvageTab.Hero;
    public bool hasValuable;
    public int effectHandle;
    public bool resetOnOpen;
    // Set while the reward routine holds the game's input lock: a window
    // closed before the routine ends lets go of it.
    public bool holdsInputLock;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    private SalvageItems Items()
    {
        return new SalvageItems { heroManager = heroManager, equipManager = equipManager, bagManager = bagManager };
    }

    // Data of another shape is logged and keeps the selection.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args == null || args.Length == 0)
            return;
        string text = args[0] != null ? Convert.ToString(args[0], System.Globalization.CultureInfo.InvariantCulture) : null;
        if (!bool.TryParse(text, out resetOnOpen))
        {
            LogUtil.LogWarning("The salvage was opened without a reset flag: " + text);
            resetOnOpen = false;
        }
        if (resetOnOpen)
            ResetSelection();
        base.SetShown(data);
    }

    public override void Show()
    {
        rewardGoods = new List<GoodsBean>();
        SalvageItems items = SalvageItems.FromRegistry();
        heroManager = items.heroManager;
        equipManager = items.equipManager;
        bagManager = items.bagManager;
        promptManager = ManagerRegistry.Instance.GetManager<HiddenLevelManager>();
        storageCheck = GetComponent<GoodsHelper>();
        ButtonEvent.OnClick(eventButton, OnEventClicked);
        ButtonEvent.OnClick(helpButton, OnHelpClicked);
        for (int i = 0; i < slotButtons.Length; i++)
        {
            if (slotButtons[i] != null)
                UIManager.Instance.AddButtonEvent(slotButtons[i], ButtonEvent.Click, OnSlotClicked, i, null);
        }
        ButtonEvent.OnClick(decomposeButton, OnDecomposeClicked);
        ButtonEvent.OnClick(heroFillButton, FillHeroes);
        ButtonEvent.OnClick(equipFillButton, FillEquipment);
        ButtonEvent.OnClick(treasureFillButton, FillTreasures);
        ButtonEvent.OnClick(rebirthButton, OnRebirthClicked);
        ButtonEvent.OnClick(rebirthSlotButton, OnRebirthSlotClicked);
        if (decomposeToggle != null)
            UIManager.Instance.AddButtonEvent(decomposeToggle.gameObject, ButtonEvent.Click, OnModeClicked, EnumSalvageMode.Decompose, null);
        if (rebirthToggle != null)
            UIManager.Instance.AddButtonEvent(rebirthToggle.gameObject, ButtonEvent.Click, OnModeClicked, EnumSalvageMode.Rebirth, null);
        m_Observers.Add(SalvagePickWindowBase.ClosedNotification, OnPickClosed);
        m_Observers.Add(DecomposeRequest, OnDecomposeAnswer);
        m_Observers.Add(RebirthRequest, OnRebirthAnswer);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, DrawAttributes);
        emptySlotSprite = EmptySprite(slotIcons.Length > 0 ? slotIcons[0] : null);
        emptySlotAtlas = slotIcons.Length > 0 && slotIcons[0] != null ? slotIcons[0].atlas : null;
        SetMode(EnumSalvageMode.Decompose);
        DrawAttributes(null);
        base.Show();
    }

    // The empty slot as the prefab shows it, in the form SetSprite takes; a
    // sprite of no atlas is named alone (it keeps the widget's atlas).
    private static string EmptySprite(UISpriteWidget icon)
    {
        if (icon == null || string.IsNullOrEmpty(icon.spriteName))
            return string.Empty;
        return icon.atlas != null ? icon.atlas.name + AtlasHelper.Separator + icon.spriteName : icon.spriteName;
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        EndRewardShow();
        base.Hide();
    }

    public override void SetHidden()
    {
        m_Observers.RemoveAll();
        EndRewardShow();
        base.SetHidden();
    }

    // A routine cut short by the window's closing would leave the effect
    // playing and every button of the game dead.
    private void EndRewardShow()
    {
        StopAllCoroutines();
        StopEffect();
        ReleaseInputLock();
    }

    private void StopEffect()
    {
        if (effectHandle != 0)
            EffectManager.Instance.StopEffect(effectHandle);
        effectHandle = 0;
    }

    private void ReleaseInputLock()
    {
        if (!holdsInputLock)
            return;
        holdsInputLock = false;
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.InputLocked = false;
    }

    // ---- Drawing.

    public void DrawAttributes(Notification changed)
    {
        WindowText.SetText(attr100053Label, WindowText.Attribute(FirstAttribute));
        WindowText.SetText(attr100054Label, WindowText.Attribute(SecondAttribute));
        WindowText.SetText(attr100060Label, WindowText.Attribute(ThirdAttribute));
    }

    public void ResetSelection()
    {
        Items().ClearSelections();
        for (int i = 0; i < SlotCount; i++)
        {
            if (i < slotIcons.Length)
                ShowEmpty(slotIcons[i]);
            if (i < slotLabels.Length)
                WindowText.SetText(slotLabels[i], string.Empty);
        }
        ShowEmpty(rebirthIcon);
        WindowText.SetText(rebirthNameLabel, string.Empty);
        WindowText.SetText(rebirthCostLabel, RebirthCostDefault);
        hasValuable = false;
    }

    private void ShowEmpty(UISpriteWidget icon)
    {
        if (icon == null)
            return;
        if (emptySlotAtlas != null)
            icon.atlas = emptySlotAtlas;
        AtlasHelper.SetSprite(icon, emptySlotSprite);
    }

    public void SetMode(EnumSalvageMode shown)
    {
        mode = shown;
        bool decompose;
        if (shown == EnumSalvageMode.Decompose)
            decompose = true;
        else if (shown == EnumSalvageMode.Rebirth)
            decompose = false;
        else
            return;
        if (decomposeToggle != null)
            decomposeToggle.isChecked = decompose;
        if (rebirthToggle != null)
            rebirthToggle.isChecked = !decompose;
        if (decomposePanel != null)
            decomposePanel.SetActive(decompose);
        if (rebirthPanel != null)
            rebirthPanel.SetActive(!decompose);
    }

    public void OnModeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int clicked = arg1 is EnumSalvageMode ? (int)(EnumSalvageMode)arg1 : WindowText.IntOr(arg1, -1);
        // The shown mode's box flipped itself off on the tap; it stays on.
        if (clicked == (int)mode)
        {
            SetMode(mode);
            return;
        }
        ResetSelection();
        SetMode((EnumSalvageMode)clicked);
    }

    // The tab's ticked items in the five slots, in the selection's order;
    // slots beyond the selection stay as they are.
    public void DrawSlots(EnumSalvageTab shown)
    {
        SalvageItems items = Items();
        List<long> selection = items.Selection((int)shown);
        for (int i = 0; selection != null && i < SlotCount && i < selection.Count; i++)
        {
            BasePrototype record = SalvageItems.RecordOf(items.Item((int)shown, selection[i]));
            LogUtil.Log("Salvage slot " + i + ": " + selection[i]);
            if (record == null)
                continue;
            if (i < slotIcons.Length)
                AtlasHelper.SetSprite(slotIcons[i], record.Icon);
            if (i < slotLabels.Length)
                WindowText.SetText(slotLabels[i], WindowText.GradeName(record.Grade, record.Name));
            if (record.Grade >= ValuableGrade)
                hasValuable = true;
        }
    }

    public void DrawRebirthItem(EnumSalvageTab shown)
    {
        SalvageItems items = Items();
        List<long> selection = items.Selection((int)shown);
        if (selection == null || selection.Count == 0)
            return;
        object item = items.Item((int)shown, selection[0]);
        BasePrototype record = SalvageItems.RecordOf(item);
        if (record == null)
        {
            LogUtil.LogWarning("The item to rebirth is not owned: " + selection[0]);
            return;
        }
        AtlasHelper.SetSprite(rebirthIcon, record.Icon);
        WindowText.SetText(rebirthNameLabel, WindowText.GradeName(record.Grade, record.Name));
        switch (shown)
        {
            case EnumSalvageTab.Hero:
                HeroItemData hero = (HeroItemData)item;
                WindowText.SetText(rebirthCostLabel, WindowText.Number(((long)hero.advance + 1) * HeroRebirthCostStep));
                break;
            case EnumSalvageTab.Equipment:
                WindowText.SetText(rebirthCostLabel, FirstCostText);
                break;
            case EnumSalvageTab.Treasure:
                if (record.Grade == LowTreasureGrade)
                    WindowText.SetText(rebirthCostLabel, SecondCostText);
                else if (record.Grade == ValuableGrade)
                    WindowText.SetText(rebirthCostLabel, FirstCostText);
                break;
        }
        if (record.Grade >= ValuableGrade)
            hasValuable = true;
    }

    // The pick window's report: the mode and the tab it was in.
    public void OnPickClosed(Notification closed)
    {
        int picked = SalvagePickWindowBase.ParamInt(closed, SalvagePickWindowBase.ModeParam);
        int pickedTab = SalvagePickWindowBase.ParamInt(closed, SalvagePickWindowBase.TabParam);
        tab = (EnumSalvageTab)pickedTab;
        if (picked == (int)EnumSalvageMode.Decompose)
        {
            SetMode(EnumSalvageMode.Decompose);
            if (SalvageItems.IsTab(pickedTab))
                DrawSlots(tab);
        }
        else if (picked == (int)EnumSalvageMode.Rebirth)
        {
            SetMode(EnumSalvageMode.Rebirth);
            DrawRebirthItem(tab);
        }
    }

    // ---- Quick fill.

    public void FillHeroes(ButtonScript sender, object value, object arg1, object arg2)
    {
        QuickFill(EnumSalvageTab.Hero, HeroesEmptyTip);
    }

    public void FillEquipment(ButtonScript sender, object value, object arg1, object arg2)
    {
        QuickFill(EnumSalvageTab.Equipment, EquipmentEmptyTip);
    }

    public void FillTreasures(ButtonScript sender, object value, object arg1, object arg2)
    {
        QuickFill(EnumSalvageTab.Treasure, TreasuresEmptyTip);
    }

    private void QuickFill(EnumSalvageTab filled, int emptyTip)
    {
        ResetSelection();
        tab = filled;
        SalvageItems items = Items();
        IList candidates = items.Candidates((int)filled, (int)EnumSalvageMode.Decompose);
        List<long> selection = items.Selection((int)filled);
        for (int i = 0; selection != null && candidates != null && i < candidates.Count && i < SlotCount; i++)
            selection.Add(SalvageItems.IdOf(candidates[i]));
        if (selection == null || selection.Count == 0)
            UIManager.Instance.ShowTip(WindowText.Text(emptyTip));
        DrawSlots(filled);
    }

    // ---- The slots open the pick window.

    public void OnSlotClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        OpenPick(EnumSalvageMode.Decompose);
    }

    public void OnRebirthSlotClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        OpenPick(EnumSalvageMode.Rebirth);
    }

    private void OpenPick(EnumSalvageMode picked)
    {
        UIManager.Instance.OpenWindow(true, PickWindow, new object[] { picked, tab });
    }

    // ---- Decompose.

    public void OnDecomposeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Items().NothingSelected())
        {
            OpenPick(EnumSalvageMode.Decompose);
            return;
        }
        if (ConfirmValuable(tab))
            SendDecompose();
    }

    // False when an item of the tab's selection is of the valuable grade:
    // the player is asked first, and the box's OK sends.
    public bool ConfirmValuable(EnumSalvageTab shown)
    {
        bool ok = true;
        string text = ConfirmOpening;
        SalvageItems items = Items();
        List<long> selection = items.Selection((int)shown);
        for (int i = 0; selection != null && i < selection.Count; i++)
        {
            BasePrototype record = SalvageItems.RecordOf(items.Item((int)shown, selection[i]));
            if (record == null || record.Grade < ValuableGrade)
                continue;
            ok = false;
            text += GameUtil.GetGradeString(record.Grade) + ConfirmJoin + record.Name + ConfirmClose;
        }
        int ending = (int)shown - 1;
        text += ConfirmMiddle + GameUtil.GetGradeString(ValuableGrade) +
                (ending >= 0 && ending < ConfirmEndings.Length ? ConfirmEndings[ending] : string.Empty);
        if (!ok)
            UIManager.Instance.ShowConfirmBox(text, OnConfirmDecompose, null);
        return ok;
    }

    public void OnConfirmDecompose(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendDecompose();
    }

    // The ids travel as a copy: the reward routine empties the selection
    // while the request may still be on its way or kept for a retry.
    public void SendDecompose()
    {
        Notification request = new Notification(DecomposeRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(TabParam, (int)tab);
        SalvageItems items = Items();
        switch (tab)
        {
            case EnumSalvageTab.Equipment:
                if (GoodsHelper.CheckStorageFull(storageCheck, EquipmentStorage))
                    return;
                break;
            case EnumSalvageTab.Treasure:
                if (GoodsHelper.CheckStorageFull(storageCheck, TreasureStorage))
                    return;
                break;
        }
        List<long> selection = items.Selection((int)tab);
        if (selection != null)
            request.SetParam(IdsParam, new List<long>(selection));
        request.SendWithRetry(true, true, null);
    }

    // The goods of an answer; an entry that is no goods entry is logged and
    // skipped.
    public static List<GoodsBean> ReadGoods(Notification answer)
    {
        List<GoodsBean> goods = new List<GoodsBean>();
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        object value;
        IList entries = data != null && data.TryGetValue(GoodsKey, out value) ? value as IList : null;
        if (entries == null)
        {
            LogUtil.LogWarning("A salvage answer without goods");
            return goods;
        }
        foreach (object element in entries)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            int id, count;
            if (entry == null || !entry.ContainsKey(GoodsBean.ConfigIdKey) || !entry.ContainsKey(GoodsBean.CountKey) ||
                !WindowText.TryInt(entry[GoodsBean.ConfigIdKey], out id) || !WindowText.TryInt(entry[GoodsBean.CountKey], out count))
            {
                LogUtil.LogWarning("A salvage answer's goods entry does not read: " + element);
                continue;
            }
            LogUtil.Log("Salvage goods: " + id + " x" + count);
            goods.Add(new GoodsBean(id, count));
        }
        return goods;
    }

    public void OnDecomposeAnswer(Notification answer)
    {
        LogUtil.Log("Salvage decomposed");
        rewardGoods = ReadGoods(answer);
        if (actionGroup != null)
            actionGroup.SetActive(false);
        WindowSound.Play(DecomposeSound);
        StopEffect();
        effectHandle = EffectManager.Instance.PlayEffect(DecomposeEffect, null);
        IGameHost main = GameHost.Current;
        if ((object)main != null)
        {
            main.InputLocked = true;
            holdsInputLock = true;
        }
        StartCoroutine(ShowDecomposeRewards());
    }

    public IEnumerator ShowDecomposeRewards()
    {
        yield return new WaitForSeconds(RewardDelay);
        StopEffect();
        ResetSelection();
        UIManager.Instance.OpenWindow(false, RewardWindow, new object[] { rewardGoods, false });
        if (actionGroup != null)
            actionGroup.SetActive(true);
        ReleaseInputLock();
        if (promptManager != null)
            promptManager.TryMemberLevel((EnumSpecialHideMemberLevelType)DecomposePrompt);
    }

    // ---- Rebirth.

    public void OnRebirthClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Items().NothingSelected())
        {
            OpenPick(EnumSalvageMode.Rebirth);
            return;
        }
        if (hasValuable)
            UIManager.Instance.ShowConfirmBox(WindowText.Text(RebirthConfirmText), OnConfirmRebirth, null);
        else
            SendRebirth();
    }

    public void OnConfirmRebirth(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendRebirth();
    }

    public void SendRebirth()
    {
        Notification request = new Notification(RebirthRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(TabParam, (int)tab);
        List<long> selection = Items().Selection((int)tab);
        if (selection != null && selection.Count > 0)
            request.SetParam(ItemParam, selection[0]);
        request.SendWithRetry(true, true, null);
    }

    public void OnRebirthAnswer(Notification answer)
    {
        LogUtil.Log("Salvage reborn");
        List<GoodsBean> goods = ReadGoods(answer);
        ResetSelection();
        UIManager.Instance.OpenWindow(false, RewardWindow, new object[] { goods, true });
    }

    // ---- The event and the help.

    public void OnEventClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!LevelGate.Instance.CheckLevel16())
            return;
        FeatureManager446 events = ManagerRegistry.Instance.GetManager<FeatureManager446>();
        if (events != null)
            events.RequestEvents((EnumOfficialEventsType)EventType);
    }

    public void OnHelpClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (promptManager != null && promptManager.TryMemberLevel((EnumSpecialHideMemberLevelType)HelpPrompt))
            return;
        if (mode == EnumSalvageMode.Decompose)
            UIManager.Instance.OpenWindow(false, HelpWindow, new object[] { WindowText.Text(DecomposeHelpText) });
        else if (mode == EnumSalvageMode.Rebirth)
            UIManager.Instance.OpenWindow(false, HelpWindow, new object[] { WindowText.Text(RebirthHelpText) });
    }
}
