using System.Collections.Generic;
using NexilEngine;

// The formation battle window (type 24), over a wave battle: besides what
// every battle window shows, the automatic fight's switch, the preparation
// before each wave (six slot buttons the player drags onto each other to
// rearrange the team, and the start button) and the paid revive of a fallen
// hero by a tap on its slot.
public class FormationBattleWindow : BattleWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window24;
    public const int Slots = 6;
    public const int PlayerSide = 1;
    public const string ReviveRequest = "BattleRevive";
    public const string ReviveFlagKey = "revive";
    public const string ReviveCountKey = "count";
    public const int ReviveText = 1000752;
    public const int ReviveCost = 200;
    public const float MoveSeconds = 0.5f;
    public const float DropHalfWidth = 45f;
    public const float DropHalfHeight = 50f;

    public GameObject autoButton;
    public GameObject startButton;
    public GameObject hintButton;
    public GameObject[] slotButtons = new GameObject[Slots];
    public UIWidget[] autoIndicators = new UIWidget[2];
    public GameObject slotArea;
    public WaveBattleScene scene;
    public readonly Dictionary<int, LBRect> dropRects = new Dictionary<int, LBRect>();
    public readonly Dictionary<int, int> positionOfButton = new Dictionary<int, int>();
    public readonly Dictionary<int, Vector3> positionPoints = new Dictionary<int, Vector3>();
    public FightSprite reviveTarget;
    public bool autoBattle;
    public bool autoStartPending;
    public bool formationLocked;
    public int dragButton = -1;
    public int targetButton;
    public int dragFrom;
    public int dragTo;
    public int reviveCount = 1;
    public int revivePosition = -1;

    private NotificationHandler m_OnRevived;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override BattleScene CurrentScene
    {
        get { return scene; }
    }

    // The window keeps its prefab's layout.
    public override void AdaptScreen()
    {
    }

    public void HideHint()
    {
        if (hintButton == null)
            return;
        hintButton.transform.localPosition = Vector3.zero;
        hintButton.SetActive(false);
    }

    public override void Show()
    {
        UIManager ui = UIManager.Instance;
        if (autoButton != null)
            ui.AddButtonEvent(autoButton, ButtonEvent.Click, OnAutoClick, null, null);
        if (startButton != null)
            ui.AddButtonEvent(startButton, ButtonEvent.Click, OnStartClick, null, null);
        if (hintButton != null)
            ui.AddButtonEvent(hintButton, ButtonEvent.Click, OnHintClick, null, null);
        PlaceSlots();
        scene = GameHost.Current != null ? GameHost.Current.SceneObject as WaveBattleScene : null;
        BeginShow(scene);
        if (m_OnRevived != null)
            NotificationCenter.Instance.RemoveObserver(ReviveRequest, m_OnRevived);
        m_OnRevived = OnReviveResponse;
        NotificationCenter.Instance.AddObserver(ReviveRequest, m_OnRevived);
        autoBattle = BattleRecordManager.sessionToggle;
        ShowAuto();
        formationLocked = autoBattle;
        GameUtil.SetActive(hintButton, false);
        AddBanner();
        base.Show();
    }

    protected override void OnDestroy()
    {
        if (m_OnRevived != null && NotificationCenter.Instance != null)
            NotificationCenter.Instance.RemoveObserver(ReviveRequest, m_OnRevived);
        m_OnRevived = null;
        base.OnDestroy();
    }

    public override void Hide()
    {
        if (m_OnRevived != null)
            NotificationCenter.Instance.RemoveObserver(ReviveRequest, m_OnRevived);
        m_OnRevived = null;
        base.Hide();
    }

    // Every slot button stands beside the slot area, its place the drop
    // rectangle of its position.
    private void PlaceSlots()
    {
        if (slotArea != null)
            ScreenAdapter.AdaptScaleX(slotArea, true);
        Transform parent = slotArea != null ? slotArea.transform.parent : null;
        for (int i = 0; i < slotButtons.Length; i++)
        {
            GameObject slot = slotButtons[i];
            if (slot == null)
                continue;
            UIManager ui = UIManager.Instance;
            ui.AddButtonEvent(slot, ButtonEvent.Drag, OnSlotDrag, i, null);
            ui.AddButtonEvent(slot, ButtonEvent.Press, OnSlotPress, i, null);
            ui.AddButtonEvent(slot, ButtonEvent.Click, OnSlotClick, i, null);
            if (parent != null)
                slot.transform.parent = parent;
            Vector3 at = slot.transform.localPosition;
            positionPoints[i] = new Vector3(at.x, at.y, 0f);
            dropRects[i] = new LBRect(at.x - DropHalfWidth, at.y - DropHalfHeight, 2f * DropHalfWidth, 2f * DropHalfHeight);
            positionOfButton[i] = i;
        }
    }

    // ---- the switches ----

    public void OnAutoClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        autoBattle = !autoBattle;
        BattleRecordManager.sessionToggle = autoBattle;
        ShowAuto();
    }

    private void ShowAuto()
    {
        for (int i = 0; i < autoIndicators.Length; i++)
            if (autoIndicators[i] != null)
                autoIndicators[i].gameObject.SetActive(i == (autoBattle ? 1 : 0));
    }

    public void OnHintClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameUtil.SetActive(hintButton, false);
    }

    // ---- the start ----

    public void OnStartClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (scene == null)
            return;
        scene.ClearFallenMarkers();
        scene.SetPlayerDragEnabled(false);
        GameUtil.SetActive(startButton, false);
        scene.StartFight();
        formationLocked = true;
    }

    public void StartFightNow()
    {
        SetStartEnabled(true);
        GameUtil.SetActive(startButton, false);
        if (scene != null)
            scene.StartFight();
        autoStartPending = false;
    }

    // The button's collider and behaviours go with it: a disabled start
    // takes no tap.
    private void SetStartEnabled(bool enabled)
    {
        if (startButton == null)
            return;
        foreach (MonoBehaviour part in startButton.GetComponents<MonoBehaviour>())
            part.enabled = enabled;
        Collider collider = startButton.GetComponent<Collider>();
        if (collider != null)
            collider.enabled = enabled;
    }

    private void ShowStart()
    {
        if (startButton == null)
            return;
        startButton.SetActive(true);
        UIWidget widget = startButton.GetComponent<UIWidget>();
        if (widget != null)
        {
            Color shown = widget.color;
            shown.a = 1f;
            widget.color = shown;
        }
    }

    // With the automatic fight on, the start is made at once.
    private void StartAutomatically()
    {
        autoStartPending = true;
        ShowStart();
        SetStartEnabled(false);
        StartFightNow();
        if (scene != null)
            scene.SetPlayerDragEnabled(true);
    }

    // ---- the scene's events ----

    protected override void OnSceneEvent(SceneEvent happened, object data)
    {
        switch (happened)
        {
            case SceneEvent.Ready:
                GameUtil.SetActive(hintButton, false);
                GameUtil.SetActive(startButton, false);
                if (autoBattle)
                    StartAutomatically();
                else
                {
                    ShowStart();
                    formationLocked = false;
                }
                break;
            case SceneEvent.NextWave:
                reviveCount = 1;
                ShowNextWave();
                break;
            case SceneEvent.PreparedAgain:
                // The scene sends its wave index here: anything but false
                // means the preparation.
                if (!(data is bool) || (bool)data)
                {
                    if (autoBattle)
                        StartAutomatically();
                    else
                    {
                        ShowStart();
                        formationLocked = false;
                        if (scene != null)
                            scene.ShowFallenMarkers();
                    }
                    HideBanner();
                }
                ApplyBars();
                break;
            case SceneEvent.RoundAdvanced:
                ShowRound(RoundCounter() + 1, RoundLimit());
                break;
            case SceneEvent.UnitAdded:
                AdoptHeadBar((FightSprite)data);
                break;
            case SceneEvent.MarkedUnitAdded:
                AddMarker((FightSprite)data);
                break;
        }
    }

    // ---- the formation ----

    private FightSprite HeroOfButton(int button)
    {
        int position;
        if (scene == null || !positionOfButton.TryGetValue(button, out position))
            return null;
        return scene.GetUnit(PlayerSide, position);
    }

    private bool Arranging
    {
        get { return !autoBattle && !formationLocked; }
    }

    private static MouseDragMover DragOf(FightSprite hero)
    {
        return hero.GameObject != null ? hero.GameObject.GetComponent<MouseDragMover>() : null;
    }

    public void OnSlotPress(ButtonScript sender, object value, object arg1, object arg2)
    {
        int button = WindowText.IntOr(arg1, -1);
        FightSprite hero = HeroOfButton(button);
        if (hero == null || !Arranging)
            return;
        MouseDragMover drag = DragOf(hero);
        if (value is bool && (bool)value)
        {
            if (drag != null)
                drag.OnMouseDown();
            dragButton = button;
            dragFrom = positionOfButton[button];
        }
        else if (button == dragButton)
        {
            if (drag != null)
                drag.OnMouseUp();
            FinishSlotDrag();
        }
    }

    // The button follows the touch's movement in UI units.
    public void OnSlotDrag(ButtonScript sender, object value, object arg1, object arg2)
    {
        int button = WindowText.IntOr(arg1, -1);
        FightSprite hero = HeroOfButton(button);
        if (hero == null || !Arranging || button != dragButton || !(value is Vector2))
            return;
        MouseDragMover drag = DragOf(hero);
        if (drag != null)
            drag.OnMouseDrag();
        Vector2 delta = (Vector2)value;
        IGameHost main = GameHost.Current;
        float factor = !ReferenceEquals(main, null) ? main.UiScale : 1f;
        slotButtons[button].transform.localPosition += new Vector3(delta.x * factor, delta.y * factor, 0f);
    }

    // The first position (in position order) whose rectangle holds the
    // dragged button; none: where it came from.
    public int FindDropPosition()
    {
        Vector3 at = slotButtons[dragButton].transform.localPosition;
        for (int i = 0; i < Slots; i++)
        {
            LBRect rect;
            if (dropRects.TryGetValue(i, out rect) && rect.Contains(at))
                return i;
        }
        return dragFrom;
    }

    public void FinishSlotDrag()
    {
        dragTo = FindDropPosition();
        int dragged = dragButton;
        dragButton = -1;
        FightSprite hero = scene != null ? scene.GetUnit(PlayerSide, dragFrom) : null;
        if (dragTo == dragFrom)
        {
            if (hero != null)
                MoveTo(hero.GameObject, Home(hero));
            MoveTo(slotButtons[dragged], positionPoints[dragFrom]);
            return;
        }
        ApplySlotMove(dragged, hero);
    }

    // The hero goes to the position dropped on: to its empty place, or in
    // exchange with the hero standing there; the two buttons exchange
    // their positions.
    private void ApplySlotMove(int dragged, FightSprite hero)
    {
        targetButton = -1;
        foreach (KeyValuePair<int, int> entry in positionOfButton)
            if (entry.Value == dragTo)
                targetButton = entry.Key;
        if (targetButton < 0 || hero == null)
            return;
        FightSprite other = scene.GetUnit(PlayerSide, dragTo);
        if (other == null)
        {
            Vector3 point = scene.StageView != null ? scene.StageView.GetAnchor(PlayerSide, dragTo) : Home(hero);
            MoveTo(hero.GameObject, point);
            SetHome(hero, point);
            scene.MovePlayerUnit(hero, dragTo);
        }
        else
        {
            Vector3 home = Home(hero), otherHome = Home(other);
            MoveTo(hero.GameObject, otherHome);
            MoveTo(other.GameObject, home);
            SetHome(hero, otherHome);
            SetHome(other, home);
            scene.SwapPlayerUnits(hero, other);
        }
        positionOfButton[dragged] = dragTo;
        positionOfButton[targetButton] = dragFrom;
        MoveTo(slotButtons[dragged], positionPoints[dragTo]);
        MoveTo(slotButtons[targetButton], positionPoints[dragFrom]);
    }

    private static Vector3 Home(FightSprite hero)
    {
        PropertyItem home = hero.GetPropertyItem(BattleUnitKeys.HomePosition);
        return home != null && home.Value is Vector3 ? (Vector3)home.Value : Vector3.zero;
    }

    private static void SetHome(FightSprite hero, Vector3 point)
    {
        PropertyItem home = hero.GetPropertyItem(BattleUnitKeys.HomePosition);
        if (home != null)
            home.SetValue(point);
    }

    private static void MoveTo(GameObject target, Vector3 position)
    {
        if (target == null)
            return;
        Tweener.MoveTo(target, Tweener.MakeArgs(Tweener.Key.Position, position, Tweener.Key.Local, true,
                                                Tweener.Key.Delay, 0f, Tweener.Key.Duration, MoveSeconds));
    }

    // ---- the revive ----

    public void OnSlotClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Arranging)
            return;
        int button = WindowText.IntOr(arg1, -1);
        FightSprite hero = HeroOfButton(button);
        if (hero == null || !hero.IsDefeated())
            return;
        reviveTarget = hero;
        revivePosition = positionOfButton[button];
        UIManager.Instance.ShowConfirmBox(WindowText.FormatText(ReviveText, ReviveCost * reviveCount),
                                          OnReviveConfirm, null);
    }

    // Nothing changes before the server's answer.
    public void OnReviveConfirm(ButtonScript sender, object value, object arg1, object arg2)
    {
        Notification request = new Notification(ReviveRequest, this, null);
        request.SetParam(ReviveFlagKey, true);
        request.SetParam(ReviveCountKey, reviveCount);
        request.SendWithRetry(true, true, null);
    }

    public void OnReviveResponse(Notification answer)
    {
        reviveCount++;
        if (scene != null && revivePosition >= 0)
            scene.RestoreFallenUnit(revivePosition);
        if (reviveTarget != null && !reviveTarget.IsDefeated())
        {
            if (showBars)
                reviveTarget.ShowHeadBar();
            else
                reviveTarget.HideHeadBar();
        }
    }
}
