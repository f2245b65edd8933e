using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The formation arrangement (type 10): a slot per formation position, each
// holding the model of the hero placed there, with the hero's level, advance,
// grade and name. The player drags a hero's slot onto another position; the
// window asks the server to move the hero there, and when the answer comes
// the two slots slide to their new homes and the labels, which belong to the
// positions, are filled from the new formation. A release on no other
// position slides the slot back. Opened with [] by the squad's formation
// button.
public class FormationArrangeWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window10;
    public const int ModelLayer = 8;
    public const float ModelScaleFactor = 0.5f;
    public static readonly Vector3 ModelPosition = new Vector3(0f, -50f, -30f);
    public static readonly Vector3 ModelTurn = new Vector3(0f, 180f, 0f);
    public const float TurnTime = 5f;
    public const float TurnDelay = 1f;
    public const float SlideTime = 0.5f;
    // A slot's drop box around its home: 66 wide, 100 high.
    public const float DropLeft = 33f;
    public const float DropBottom = 50f;
    public const float DropWidth = 66f;
    public const float DropHeight = 100f;
    public const string PressLogText = "Formation slot pressed: ";
    public const string DropLogText = "Formation slot dropped on position: ";
    public const string AnswerLogText = "Formation move answer";
    public const string MissingModelText = "A formation hero's model is not among the resources: ";

    public GameObject closeButton;
    public Component[] slots = new Component[0];
    public Component[] infoGroups = new Component[0];
    public UITextWidget[] levelLabels = new UITextWidget[0];
    public UITextWidget[] advanceLabels = new UITextWidget[0];
    public UITextWidget[] nameLabels = new UITextWidget[0];
    public UISpriteWidget[] gradeSprites = new UISpriteWidget[0];
    public UISpriteWidget[] gradeFrames = new UISpriteWidget[0];
    public readonly Dictionary<int, Vector3> homePositions = new Dictionary<int, Vector3>();
    // Position 0 first: where rectangles overlap, the lower position wins.
    public readonly List<KeyValuePair<int, LBRect>> dropRects = new List<KeyValuePair<int, LBRect>>();
    public readonly Dictionary<int, GameObject> slotModels = new Dictionary<int, GameObject>();
    public readonly Dictionary<int, int> slotPositions = new Dictionary<int, int>();
    public FeatureManager517 formationManager;
    public int dragSlot;
    public int targetSlot;
    public int dragFrom;
    public int dropPosition;
    // Between a press and its release.
    public bool dragging;
    // From a move's request to its answer, or to the waiting window closing
    // without one (the server refused, or the request failed): no slot is
    // dragged meanwhile.
    public bool moveOutstanding;

    private readonly WindowObservers m_Observers = new WindowObservers();
    private Transform m_Dragged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        formationManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        m_Observers.Add(SquadWindowKeys.FormationMoveRequest, OnFormationMoved);
        m_Observers.Add(UIManager.WindowClosed, OnWindowClosed);
        SetupSlots();
        base.Show();
    }

    public override void AdaptScreen()
    {
        BuildModels();
        base.AdaptScreen();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    private List<long> Formation()
    {
        List<long> formation = formationManager != null ? formationManager.GetLineup() : null;
        return formation ?? new List<long>();
    }

    // The positions a window can show: the formation's, as far as the slots go.
    private int PositionCount()
    {
        return System.Math.Min(Formation().Count, slots.Length);
    }

    public void SetupSlots()
    {
        homePositions.Clear();
        dropRects.Clear();
        slotPositions.Clear();
        UIManager ui = UIManager.Instance;
        for (int i = 0; i < slots.Length; i++)
        {
            if (slots[i] == null)
                continue;
            GameObject slot = slots[i].gameObject;
            ui.AddButtonEvent(slot, ButtonEvent.Click, OnSlotClicked, i, null);
            ui.AddButtonEvent(slot, ButtonEvent.Press, OnSlotPress, i, null);
            ui.AddButtonEvent(slot, ButtonEvent.Drag, OnSlotDrag, i, null);
            ui.AddButtonEvent(slot, ButtonEvent.Drop, OnSlotDrop, i, null);
            Vector3 home = slot.transform.localPosition;
            homePositions[i] = home;
            dropRects.Add(new KeyValuePair<int, LBRect>(
                i, new LBRect(home.x - DropLeft, home.y - DropBottom, DropWidth, DropHeight)));
            slotPositions[i] = i;
        }
    }

    // Each hero's model under its slot, half its record's size, turned away;
    // then it turns to face the player once, a second after the window
    // adapted to the screen.
    public void BuildModels()
    {
        slotModels.Clear();
        List<long> formation = Formation();
        for (int i = 0; i < PositionCount(); i++)
        {
            BaseItemData hero = formation[i] != 0 ? formationManager.GetUnit(formation[i]) : null;
            slotModels[i] = hero != null && slots[i] != null ? AddModel(slots[i].gameObject, hero) : null;
        }
        ShowLabels();
        for (int j = 0; j < slotModels.Count; j++)
        {
            GameObject model;
            if (slotModels.TryGetValue(j, out model) && model != null)
                Tweener.RotateTo(model, Tweener.MakeArgs(Tweener.Key.Rotation, ModelTurn, Tweener.Key.Local, true,
                                                         Tweener.Key.Duration, TurnTime, Tweener.Key.Delay, TurnDelay));
        }
    }

    private static GameObject AddModel(GameObject slot, BaseItemData hero)
    {
        HeroPrototype record = hero.prototype;
        string path = record != null ? record.ModelName : null;
        if (string.IsNullOrEmpty(path) || !(ResourceLoader.Instance.Load(path) is GameObject))
        {
            LogUtil.LogWarning(MissingModelText + path);
            return null;
        }
        Vector3 size = HeroRecordTraits.ModelScale(record);
        float y = size.y * ModelScaleFactor;
        GameObject model = GameUtil.AddChild(ModelLayer, slot, path, new Vector3(size.x * ModelScaleFactor, y, y), false);
        model.transform.localPosition = ModelPosition;
        model.transform.localRotation = Quaternion.Euler(0f, 0f, 0f);
        return model;
    }

    // The labels belong to the positions: each shows the hero standing there now.
    // A position past the formation's length holds no hero either.
    public void ShowLabels()
    {
        List<long> formation = Formation();
        for (int i = 0; i < infoGroups.Length; i++)
        {
            BaseItemData hero = i < PositionCount() && formation[i] != 0 ? formationManager.GetUnit(formation[i]) : null;
            Component group = i < infoGroups.Length ? infoGroups[i] : null;
            GameUtil.SetActive(group != null ? group.gameObject : null, hero != null);
            if (hero == null)
                continue;
            SetText(levelLabels, i, WindowText.Number(hero.level));
            SetText(advanceLabels, i, WindowText.Number(hero.advance));
            SetText(nameLabels, i, HeroViews.GradeName(hero));
            int grade = hero.prototype != null ? hero.prototype.Grade : 0;
            SetGradeSprite(gradeSprites, i, TextConst.gradeIcons, grade);
            SetGradeSprite(gradeFrames, i, TextConst.gradeFrames, grade);
        }
    }

    private static void SetText(UITextWidget[] labels, int i, string text)
    {
        if (i < labels.Length && labels[i] != null)
            labels[i].text = text;
    }

    // A grade outside the table leaves the sprite as it was.
    private static void SetGradeSprite(UISpriteWidget[] sprites, int i, string[] table, int grade)
    {
        if (i < sprites.Length && sprites[i] != null && grade >= 1 && grade <= table.Length)
            AtlasHelper.SetSprite(sprites[i], table[grade - 1]);
    }

    // ---- Dragging a hero onto another position.

    private bool HasHero(int slot)
    {
        GameObject model;
        return slotModels.TryGetValue(slot, out model) && model != null;
    }

    public void OnSlotPress(ButtonScript sender, object value, object arg1, object arg2)
    {
        int slot = WindowText.IntOr(arg1, -1);
        if (!HasHero(slot))
            return;
        bool pressed = value is bool && (bool)value;
        LogUtil.Log(PressLogText + WindowText.Number(slot));
        if (pressed)
        {
            if (moveOutstanding || dragging)
                return;
            dragging = true;
            dragSlot = slot;
            dragFrom = slotPositions[slot];
            m_Dragged = slots[slot].transform;
        }
        else if (dragging && slot == dragSlot)
        {
            dragging = false;
            OnSlotReleased();
        }
    }

    // The touch's movement in screen pixels, taken into the slot's own
    // space through the UI camera, so that the hero stays under the finger
    // on every screen; without a camera, times the game's drag factor. Only
    // the slot pressed moves (it held a hero when it was pressed); this runs
    // for every touch movement, so it reads nothing else.
    public void OnSlotDrag(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!dragging || !(arg1 is int) || (int)arg1 != dragSlot || !(value is Vector2))
            return;
        m_Dragged.localPosition += LocalMovement(m_Dragged, (Vector2)value);
    }

    public static Vector3 LocalMovement(Transform moved, Vector2 delta)
    {
        UICamera ui = UICamera.FindCameraForLayer(moved.gameObject.layer);
        Camera camera = ui != null ? ui.cachedCamera : null;
        Transform space = moved.parent;
        if (camera != null && space != null)
        {
            Vector3 from = space.InverseTransformPoint(camera.ScreenToWorldPoint(Vector3.zero));
            Vector3 to = space.InverseTransformPoint(camera.ScreenToWorldPoint(new Vector3(delta.x, delta.y, 0f)));
            return new Vector3(to.x - from.x, to.y - from.y, 0f);
        }
        // The factor is a field of the managed object: no liveness check needed.
        IGameHost main = GameHost.Current;
        float factor = !ReferenceEquals(main, null) ? main.UiScale : 1f;
        return new Vector3(delta.x * factor, delta.y * factor, 0f);
    }

    public void OnSlotClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
    }

    public void OnSlotDrop(ButtonScript sender, object value, object arg1, object arg2)
    {
    }

    // The first position (in position order) whose drop box holds the slot.
    public int FindDropPosition(int slot, int fallback)
    {
        Vector3 at = slots[slot].transform.localPosition;
        foreach (KeyValuePair<int, LBRect> rect in dropRects)
        {
            if (rect.Value.Contains(at))
                return rect.Key;
        }
        return fallback;
    }

    public void OnSlotReleased()
    {
        dropPosition = FindDropPosition(dragSlot, dragFrom);
        LogUtil.Log(DropLogText + WindowText.Number(dropPosition));
        List<long> formation = Formation();
        if (dropPosition == dragFrom || dragFrom >= formation.Count)
        {
            SlideHome(dragSlot, dragFrom);
            return;
        }
        Notification request = new Notification(SquadWindowKeys.FormationMoveRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(SquadWindowKeys.HeroIdKey, formation[dragFrom]);
        request.SetParam(SquadWindowKeys.PositionKey, dropPosition);
        request.SetParam(Notification.ContextKey, new int[] { dragSlot, dragFrom, dropPosition });
        moveOutstanding = true;
        request.SendWithRetry(true, true, null);
    }

    // The server's formation after the move; the dragged slot and the one
    // on the position it was dropped on swap homes. The move comes back with
    // its answer (a resent request's answer too), so the pair swapped is the
    // one the request moved.
    public void OnFormationMoved(Notification answer)
    {
        LogUtil.Log(AnswerLogText);
        moveOutstanding = false;
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data == null)
            return;
        int[] move = answer.GetParam(Notification.ContextKey) as int[];
        if (move != null && move.Length == 3)
        {
            dragSlot = move[0];
            dragFrom = move[1];
            dropPosition = move[2];
        }
        if (formationManager != null)
            formationManager.ReadLineup(data);
        SwapSlots();
        ShowLabels();
    }

    // The waiting window closes for every end of a request, the answer's
    // own (which the answer's observer sees next) and a refusal's or a
    // failure's (which no observer sees).
    public void OnWindowClosed(Notification notification)
    {
        IList closed = notification != null ? notification.Data as IList : null;
        if (closed != null && closed.Contains(EnumUIType.NetWaiting) && moveOutstanding)
            StartCoroutine(EndUnansweredMove());
    }

    // An answer arrives in the same frame as its waiting window closes.
    private IEnumerator EndUnansweredMove()
    {
        yield return null;
        if (moveOutstanding)
        {
            moveOutstanding = false;
            SlideHome(dragSlot, dragFrom);
        }
    }

    public void SwapSlots()
    {
        targetSlot = -1;
        foreach (KeyValuePair<int, int> entry in slotPositions)
        {
            if (entry.Value == dropPosition)
                targetSlot = entry.Key;
        }
        slotPositions[dragSlot] = dropPosition;
        SlideHome(dragSlot, dropPosition);
        if (targetSlot < 0 || targetSlot == dragSlot)
            return;
        slotPositions[targetSlot] = dragFrom;
        SlideHome(targetSlot, dragFrom);
    }

    private void SlideHome(int slot, int position)
    {
        Vector3 home;
        if (slot < 0 || slot >= slots.Length || slots[slot] == null || !homePositions.TryGetValue(position, out home))
            return;
        Tweener.MoveTo(slots[slot].gameObject, Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true,
                                                                Tweener.Key.Delay, 0f, Tweener.Key.Duration, SlideTime));
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        new Notification(SquadWindowKeys.PanelRestoreNotification, this, null).Post();
    }
}
