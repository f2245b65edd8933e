using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The salvage pick window (type 60), in its two forms: three tabs, one per
// kind of item, each with its list of the items that may be salvaged in the
// mode; a count line (the number ticked and the most) and the tab's title.
// The rows tick and untick items in the managers' selections themselves and
// tell this window the new count (ISelectionSummary). Its OK goes back to
// the salvage window (59) keeping the selection and reports the mode and
// tab the player used. Open data: [mode, tab].
public abstract class SalvagePickWindowBase : BaseWindow, ISelectionSummary
{
    public const EnumUIType WindowType = EnumUIType.Window60;
    public const string ClosedNotification = "SalvagePickClosed";
    public const string ModeParam = "mode";
    public const string TabParam = "tab";
    public static readonly int[] TitleTexts = { 1000723, 1000724, 1000725 };
    public static readonly string[] CellPaths = { EquipSelectCell.PrefabPath, Cell862.PrefabPath, TreasureListCell.PrefabPath };

    public HeroManager heroManager;
    public EquipManager equipManager;
    public BagManager bagManager;
    public UIWidgetPanel heroPanel;
    public UIWidgetPanel equipPanel;
    public UIWidgetPanel treasurePanel;
    public GameObject okButton;
    public UIToggleBox heroTab;
    public UIToggleBox equipTab;
    public UIToggleBox treasureTab;
    public UITextWidget countLabel;
    public UITextWidget maxLabel;
    public UITextWidget titleLabel;
    public GameObject equipCellPrefab;
    public GameObject heroCellPrefab;
    public GameObject treasureCellPrefab;
    public EnumSalvageMode mode = EnumSalvageMode.Decompose;
    public EnumSalvageTab tab = EnumSalvageTab.Hero;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected SalvageItems Items()
    {
        return new SalvageItems { heroManager = heroManager, equipManager = equipManager, bagManager = bagManager };
    }

    // The mode and the tab, as the salvage window boxes them; a value of
    // another shape is logged and reads as no mode or tab.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args == null || args.Length == 0)
            return;
        mode = (EnumSalvageMode)ArgInt(args[0]);
        tab = args.Length > 1 ? (EnumSalvageTab)ArgInt(args[1]) : 0;
        base.SetShown(data);
    }

    private static int ArgInt(object value)
    {
        if (value is EnumSalvageMode)
            return (int)(EnumSalvageMode)value;
        if (value is EnumSalvageTab)
            return (int)(EnumSalvageTab)value;
        int result;
        if (WindowText.TryInt(value, out result))
            return result;
        LogUtil.LogWarning("The salvage pick window was opened with " + value);
        return -1;
    }

    // A parameter of the pick window's report as an int; -1 when it does not read.
    public static int ParamInt(Notification notification, string key)
    {
        return notification != null ? ArgInt(notification.GetParam(key)) : -1;
    }

    public override void Show()
    {
        SalvageItems items = SalvageItems.FromRegistry();
        heroManager = items.heroManager;
        equipManager = items.equipManager;
        bagManager = items.bagManager;
        PrepareLists();
        ButtonEvent.OnClick(okButton, OnOkClicked);
        AddTab(heroTab, EnumSalvageTab.Hero);
        AddTab(equipTab, EnumSalvageTab.Equipment);
        AddTab(treasureTab, EnumSalvageTab.Treasure);
        base.Show();
    }

    private void AddTab(UIToggleBox toggle, EnumSalvageTab value)
    {
        if (toggle != null)
            UIManager.Instance.AddButtonEvent(toggle.gameObject, ButtonEvent.Click, OnTabClicked, value, null);
    }

    // The lists' own set-up, before the window shows.
    protected abstract void PrepareLists();

    // The tab's list filled again for the mode.
    protected abstract void FillList(EnumSalvageTab shown);

    // The open data arrives after the window is built.
    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        SwitchTab(tab);
        if (SalvageItems.IsTab((int)tab))
            DrawCounts(Items().SelectionCount((int)tab), SalvageItems.DecomposeLimit);
    }

    // ---- Tabs.

    public UIWidgetPanel PanelOf(EnumSalvageTab shown)
    {
        switch (shown)
        {
            case EnumSalvageTab.Equipment: return equipPanel;
            case EnumSalvageTab.Hero: return heroPanel;
            case EnumSalvageTab.Treasure: return treasurePanel;
            default: return null;
        }
    }

    public GameObject TemplateOf(EnumSalvageTab shown)
    {
        switch (shown)
        {
            case EnumSalvageTab.Equipment: return equipCellPrefab;
            case EnumSalvageTab.Hero: return heroCellPrefab;
            case EnumSalvageTab.Treasure: return treasureCellPrefab;
            default: return null;
        }
    }

    // A template the prefab leaves unset is loaded from the row's own path
    // (a described prefab cannot point at another prefab).
    protected void LoadTemplates()
    {
        if (equipCellPrefab == null)
            equipCellPrefab = ResourceLoader.Instance.Load(CellPaths[0]) as GameObject;
        if (heroCellPrefab == null)
            heroCellPrefab = ResourceLoader.Instance.Load(CellPaths[1]) as GameObject;
        if (treasureCellPrefab == null)
            treasureCellPrefab = ResourceLoader.Instance.Load(CellPaths[2]) as GameObject;
    }

    public void SwitchTab(EnumSalvageTab shown)
    {
        BeforeSwitch();
        tab = shown;
        SetToggle(heroTab, false);
        SetToggle(equipTab, false);
        SetToggle(treasureTab, false);
        if (!SalvageItems.IsTab((int)shown))
            return;
        SetToggle(ToggleOf(shown), true);
        for (int other = (int)EnumSalvageTab.Equipment; other <= (int)EnumSalvageTab.Treasure; other++)
        {
            UIWidgetPanel panel = PanelOf((EnumSalvageTab)other);
            if (panel != null)
                panel.gameObject.SetActive(other == (int)shown);
        }
        WindowText.SetText(titleLabel, WindowText.Text(TitleTexts[(int)shown - 1]));
        FillList(shown);
    }

    // What a form does before any tab is shown.
    protected virtual void BeforeSwitch()
    {
    }

    private UIToggleBox ToggleOf(EnumSalvageTab shown)
    {
        switch (shown)
        {
            case EnumSalvageTab.Equipment: return equipTab;
            case EnumSalvageTab.Hero: return heroTab;
            default: return treasureTab;
        }
    }

    private static void SetToggle(UIToggleBox toggle, bool on)
    {
        if (toggle != null)
            toggle.isChecked = on;
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int clicked = ArgInt(arg1);
        // The shown tab's box flipped itself off on the tap; it stays on.
        if (clicked == (int)tab)
        {
            SetToggle(ToggleOf(tab), SalvageItems.IsTab(clicked));
            return;
        }
        SwitchTab((EnumSalvageTab)clicked);
    }

    // ---- Counts.

    public void DrawCounts(int count, int maximum)
    {
        WindowText.SetText(countLabel, WindowText.Number(count));
        WindowText.SetText(maxLabel, WindowText.Number(maximum));
    }

    public void OnSelectionChanged(int count, int limit)
    {
        DrawCounts(count, limit);
    }

    // ---- Back to the salvage.

    public void OnOkClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        ReturnToSalvage();
    }

    public void ReturnToSalvage()
    {
        EnumSalvageMode shownMode = mode;
        EnumSalvageTab shownTab = tab;
        UIManager.Instance.OpenWindow(true, SalvageWindow.WindowType, new object[] { false });
        Notification closed = new Notification(ClosedNotification, this, null);
        closed.SetParam(ModeParam, shownMode);
        closed.SetParam(TabParam, shownTab);
        closed.Send(false);
    }
}
