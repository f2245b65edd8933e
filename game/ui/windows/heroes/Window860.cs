using System.Collections.Generic;
using NexilEngine;

// The unit detail window (type 12): one of the player's heroes, a hero the
// player may not own yet (a preview), or another player's unit, with its
// model, grade, stars, values, skills and the three sections built at run
// time (its bonds, its unlocks, its description). Its buttons depend on the
// window it was opened from, which its back button reopens. Openers open it
// by type, then call Open or OpenEnemy on it.
public partial class Window860 : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window12;
    // The opener's modes; the hero list gets the mode back as its tab.
    public const int OwnedMode = 1;
    public const int PreviewMode = 2;
    public const int OriginNone = -1;
    public const int OriginLineup = 9;
    public const int OriginHeroList = 11;
    public const int OriginPicker = 15;
    public const int OriginEvent = 106;
    public const int OriginOpponent = 178;
    public const int ChangeHereText = 30098;
    // How far the shifted part of the layout moves down on 3:4 and 2:3 screens.
    public const float Shift3x4 = 50f;
    public const float Shift2x3 = 32f;
    public const string LineupLogText = "Lineup request for hero ";
    public const string LineupAnswerLogText = "Lineup answer";

    public HeroItemData hero;
    public EnemyItemData enemy;
    public object[] savedArgs;
    public HeroManager heroManager;
    public FeatureManager517 lineupManager;
    public RankingManager nameManager;
    public GameObject backButton;
    public GameObject changeButton;
    public GameObject advanceButton;
    public GameObject trainButton;
    public GameObject closeButton;
    public GameObject lineupButton;
    public UISpriteWidget gradeSprite1;
    public UISpriteWidget gradeSprite2;
    public UISpriteWidget kindSprite;
    public UITextWidget nameLabel;
    public UITextWidget stageLabel;
    public UITextWidget[] statLabels = new UITextWidget[9];
    public UISpriteWidget[] starSprites;
    public UITextWidget[] skillNameLabels = new UITextWidget[2];
    public UITextWidget[] skillTextLabels = new UITextWidget[2];
    public Component linkedPanel;
    public Component linkedBackground;
    public Component unlockPanel;
    public Component unlockBackground;
    public Component descriptionPanel;
    public Component descriptionBackground;
    public Component aspectShifted;
    public int originWindow = OriginNone;
    public int mode = OwnedMode;
    public int slotIndex;
    public Vector3 starsOrigin;

    private readonly WindowObservers m_Observers = new WindowObservers();
    private bool m_ShiftedHomeKnown;
    private float m_ShiftedHomeY;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        nameManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        Transform starsParent = StarsParent();
        if (starsParent != null)
            starsOrigin = starsParent.localPosition;
        UIManager ui = UIManager.Instance;
        AddClick(ui, backButton, GoBack);
        AddClick(ui, closeButton, GoBack);
        AddClick(ui, changeButton, OnChangeClicked);
        AddClick(ui, advanceButton, OnAdvanceClicked);
        AddClick(ui, trainButton, OnTrainClicked);
        AddClick(ui, lineupButton, OnLineupClicked);
        m_Observers.Add(HeroWindowKeys.LineupUpdateRequest, OnLineupResponse);
        HideButtons();
        base.Show();
    }

    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0)
            savedArgs = (object[])args.Clone();
        base.SetShown(data);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- The entry points.

    public void Open(HeroItemData shown, int origin, int openerMode, int slot)
    {
        hero = shown;
        Prepare(origin, openerMode, slot);
        DrawHero();
    }

    public void OpenEnemy(EnemyItemData shown, int origin, int openerMode, int slot)
    {
        enemy = shown;
        Prepare(origin, openerMode, slot);
        DrawEnemy();
    }

    private void Prepare(int origin, int openerMode, int slot)
    {
        originWindow = origin;
        mode = openerMode;
        slotIndex = slot;
        AdjustForAspect();
        ShowButtons();
    }

    // From where the prefab put it, however often the window is filled.
    public void AdjustForAspect()
    {
        if (aspectShifted == null)
            return;
        Transform shifted = aspectShifted.transform;
        Vector3 at = shifted.localPosition;
        if (!m_ShiftedHomeKnown)
        {
            m_ShiftedHomeY = at.y;
            m_ShiftedHomeKnown = true;
        }
        float shift = ScreenAdapter.IsAspect3x4() ? Shift3x4 : ScreenAdapter.IsAspect2x3() ? Shift2x3 : 0f;
        shifted.localPosition = new Vector3(at.x, m_ShiftedHomeY - shift, at.z);
    }

    // ---- The buttons.

    // Every button but back.
    public void HideButtons()
    {
        GameUtil.SetActive(changeButton, false);
        GameUtil.SetActive(advanceButton, false);
        GameUtil.SetActive(trainButton, false);
        GameUtil.SetActive(closeButton, false);
        GameUtil.SetActive(lineupButton, false);
    }

    public void ShowButtons()
    {
        switch (originWindow)
        {
            case OriginLineup:
                if (slotIndex >= FormationCarouselState.count)
                {
                    GameUtil.SetActive(changeButton, true);
                    GameUtil.SetActive(lineupButton, true);
                }
                else if (HeroViews.IsLead(hero))
                {
                    GameUtil.SetActive(advanceButton, true);
                }
                else
                {
                    GameUtil.SetActive(changeButton, true);
                    GameUtil.SetActive(advanceButton, true);
                    GameUtil.SetActive(trainButton, true);
                }
                break;
            case OriginHeroList:
                GameUtil.SetActive(mode == OwnedMode ? changeButton : closeButton, true);
                break;
            case OriginPicker:
            case OriginOpponent:
                HideButtons();
                GameUtil.SetActive(closeButton, true);
                break;
            default:
                GameUtil.SetActive(closeButton, true);
                break;
        }
    }

    // Back and close: the window it came from, as that window expects.
    public void GoBack(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager ui = UIManager.Instance;
        switch (originWindow)
        {
            case OriginLineup:
                ui.OpenWindow(true, EnumUIType.Window9, new object[] { slotIndex >= FormationCarouselState.count });
                break;
            case OriginHeroList:
                ui.OpenWindow(true, HeroListWindowBase.WindowType, new object[] { (EnumHeroListTab)mode });
                break;
            case OriginPicker:
                OpenPicker(OriginLineup);
                break;
            case OriginEvent:
                ui.OpenWindow(true, EnumUIType.Window106, savedArgs);
                break;
            case OriginOpponent:
                ui.OpenWindow(true, EnumUIType.Window178, new object[] { slotIndex >= LineupCarouselState.count });
                break;
            case OriginNone:
                ui.CloseWindows(new EnumUIType[] { WindowType });
                break;
        }
    }

    public void OnChangeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (originWindow == OriginLineup)
        {
            OpenPicker((int)WindowType);
        }
        else if (originWindow == OriginHeroList)
        {
            UIManager.Instance.OpenWindow(true, EnumUIType.Window9, new object[] { false });
            UIManager.Instance.ShowTip(WindowText.Text(ChangeHereText));
        }
    }

    public void OnAdvanceClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero == null)
            return;
        UIManager.Instance.OpenWindow(true, HeroAdvanceWindow.WindowType, null);
        HeroAdvanceWindow advance = UIManager.Instance.GetWindow<HeroAdvanceWindow>(HeroAdvanceWindow.WindowType);
        if (advance != null)
            advance.SetHero(hero, (int)WindowType);
    }

    public void OnTrainClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero != null)
            UIManager.Instance.OpenWindow(true, HeroLevelUpWindow.WindowType, new object[] { WindowType, hero, true });
    }

    public void OnLineupClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (hero == null)
            return;
        LogUtil.Log(LineupLogText + WindowText.Number(hero.id));
        Notification request = new Notification(HeroWindowKeys.LineupUpdateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(HeroWindowKeys.HeroIdKey, hero.id);
        request.SendWithRetry(true, true, null);
    }

    public void OnLineupResponse(Notification answer)
    {
        LogUtil.Log(LineupAnswerLogText);
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (lineupManager != null && data != null)
            lineupManager.ReadLineup(data);
        if (heroManager != null)
            heroManager.RefreshTotals();
        UIManager.Instance.OpenWindow(true, EnumUIType.Window9, new object[] { true });
    }

    private void OpenPicker(int returnWindow)
    {
        UIManager.Instance.OpenWindow(true, LineupHeroPickerWindow.WindowType, null);
        LineupHeroPickerWindow picker =
            UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerWindow.WindowType);
        if (picker != null)
            picker.Open(returnWindow, slotIndex);
    }

    private static void AddClick(UIManager ui, GameObject button, ButtonHandler handler)
    {
        if (button != null)
            ui.AddButtonEvent(button, ButtonEvent.Click, handler, null, null);
    }
}
