using System.Collections.Generic;
using NexilEngine;

// What the squad's detail panel and the lineup view's share: the carousel of
// the lineup's models, and beside it the detail panel of the unit at the
// selected position (name, level, advance, number, four values, grade stars,
// bonds, six slots of the pieces it wears), and the moves of both when the
// selected index changes. Each form says where its units, pieces and lead
// come from and what a model or a slot does.
public abstract class CarouselDetailPanel : MonoBehaviour
{
    public const int ModelLayer = 8;
    public const float ModelScale = 0.935f;
    public const float ModelY = -100f;
    public const float ModelZ = -0.5f;
    // How near its place the model row counts as standing there.
    public const float RestDistance = 0.5f;
    public static readonly Vector3 ModelTurn = new Vector3(0f, 180f, 0f);
    public static readonly Vector3 ModelBoxSize = new Vector3(2f, 4f, 1f);
    public static readonly Vector3 ModelBoxCentre = new Vector3(0f, 1f, 0f);
    public const float StarLift = 0.6f;
    public const string MissingModelText = "A carousel unit's model is not among the resources: ";

    public GameObject modelRow;
    public GameObject infoPanel;
    public Component partParent;
    public UISpriteWidget[] stars = new UISpriteWidget[5];
    public Component[] slotButtons = new Component[0];
    public UISpriteWidget[] slotBackgrounds = new UISpriteWidget[0];
    public UISpriteWidget[] slotIcons = new UISpriteWidget[0];
    public UITextWidget[] slotNames = new UITextWidget[0];
    public UITextWidget[] slotLevels = new UITextWidget[0];
    public UISpriteWidget[] slotFrames = new UISpriteWidget[0];
    public Component[] slotMarks = new Component[0];
    public UITextWidget[] treasureCounts = new UITextWidget[0];
    public Component[] treasureCountMarks = new Component[0];
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UITextWidget advanceLabel;
    public UITextWidget[] bondLabels = new UITextWidget[0];
    public UITextWidget numberLabel;
    public UITextWidget value100011Label;
    public UITextWidget value100012Label;
    public UITextWidget value100013Label;
    public UITextWidget value100014Label;
    // The captions of the level, the rank and the values, shown with a unit.
    public Component[] valueCaptions = new Component[0];
    public string emptySlotBackground = string.Empty;
    public string emptySlotIcon = string.Empty;
    public Vector3 starRowHome;
    public Vector3 starHome;

    private NotificationHandler m_OnSwiped;
    // The free positions' markers by position (null where a unit stands).
    // A marker is made of widgets, which the detail panel's plate cannot hide
    // as it hides the models behind it: it shows only at rest at its own
    // position, so that it never stands over the panel beside it.
    private readonly List<GameObject> m_Markers = new List<GameObject>();

    // ---- What each form says.

    protected abstract CarouselAccess State { get; }

    // The lineup list: one unit id per position, 0 for none; 6 and up the reserve.
    protected abstract List<long> Positions();

    protected abstract BaseItemData Unit(long id);

    protected abstract TreasureItemData Treasure(long id);

    protected abstract EquipItemData Equipment(long id);

    // The path of the panel's own sub-prefab, added under partParent.
    protected abstract string PartPath { get; }

    protected abstract bool IsLead(BaseItemData unit);

    // The name and level the lead shows, which the others show beside their own.
    protected abstract string LeadName();

    protected abstract int LeadLevel();

    protected abstract bool SlotMarked(EquipItemData piece);

    protected abstract int TreasureCount(TreasureItemData treasure);

    // The item a model carries for its taps and swipes; on a free position
    // (unit null) a form may place a marker, or nothing.
    protected abstract void AddModelItem(GameObject model, BaseItemData unit, int index);

    protected virtual GameObject FreePositionMarker(int index)
    {
        return null;
    }

    protected virtual void OnSlotWired(GameObject button, int key)
    {
    }

    protected virtual void OnPieceShown(int slot, EquipItemData piece)
    {
    }

    public abstract void OnSlotClicked(ButtonScript sender, object value, object arg1, object arg2);

    // ---- The engine's messages.

    protected virtual void Awake()
    {
        if (stars.Length > 0 && stars[0] != null)
        {
            starHome = stars[0].transform.localPosition;
            if (stars[0].transform.parent != null)
                starRowHome = stars[0].transform.parent.localPosition;
        }
        foreach (Component button in slotButtons)
        {
            int key;
            if (button == null || !CarouselTexts.TryKey(button.gameObject.name, CarouselTexts.SlotButtonPrefix, out key))
                continue;
            UIManager.Instance.AddButtonEvent(button.gameObject, ButtonEvent.Click, OnSlotClicked, key, null);
            OnSlotWired(button.gameObject, key);
        }
        m_OnSwiped = OnCarouselSwiped;
        NotificationCenter.Instance.AddObserver(CarouselNotices.Swiped, m_OnSwiped);
        if (slotBackgrounds.Length > 0 && slotBackgrounds[0] != null)
            emptySlotBackground = slotBackgrounds[0].spriteName;
        if (slotIcons.Length > 0 && slotIcons[0] != null)
            emptySlotIcon = slotIcons[0].spriteName;
    }

    protected virtual void Start()
    {
        GameObject part = ResourceLoader.Instance.Load(PartPath) as GameObject;
        if (part != null && partParent != null)
            UITools.AddChild(partParent.gameObject, part);
        BuildModels();
        List<long> positions = Positions();
        for (int i = 0; i < positions.Count; i++)
            ShowUnit(i);
        if (State.ShowAsideAtOnce)
        {
            State.ShowAsideAtOnce = false;
            ShowAside();
        }
        else
        {
            MoveToSelected();
        }
    }

    protected virtual void OnDestroy()
    {
        if (m_OnSwiped != null)
            NotificationCenter.Instance.RemoveObserver(CarouselNotices.Swiped, m_OnSwiped);
    }

    protected long IdAt(int index)
    {
        List<long> positions = Positions();
        return positions != null && index >= 0 && index < positions.Count ? positions[index] : 0;
    }

    // ---- The carousel.

    // One model per position with a unit, turned to face the player and
    // given a touch box; the form's marker on a free one.
    public void BuildModels()
    {
        State.ModelRow = modelRow;
        State.InfoPanel = infoPanel;
        m_Markers.Clear();
        if (modelRow == null)
            return;
        if (modelRow.transform.parent != null)
        {
            GameObject scaled = modelRow.transform.parent.gameObject;
            ScreenAdapter.AdaptScrollArea(new Vector3(1f, 0f, 0f), scaled, scaled);
        }
        for (int i = 0; i < State.Count; i++)
        {
            long id = IdAt(i);
            BaseItemData unit = id != 0 ? Unit(id) : null;
            m_Markers.Add(null);
            if (unit == null)
            {
                GameObject marker = id == 0 ? FreePositionMarker(i) : null;
                if (marker != null)
                {
                    marker.transform.localPosition = new Vector3(i * State.Spacing, 0f, ModelZ);
                    AddModelItem(marker, null, i);
                    m_Markers[i] = marker;
                }
                continue;
            }
            GameObject model = AddModel(unit);
            if (model == null)
                continue;
            model.transform.localPosition = new Vector3(i * State.Spacing, ModelY, ModelZ);
            model.transform.localRotation = Quaternion.Euler(ModelTurn);
            AddModelItem(model, unit, i);
            BoxCollider box = model.AddComponent<BoxCollider>();
            box.size = ModelBoxSize;
            box.center = ModelBoxCentre;
        }
    }

    private GameObject AddModel(BaseItemData unit)
    {
        HeroPrototype record = unit.prototype;
        string path = record != null ? record.ModelName : null;
        if (string.IsNullOrEmpty(path) || !(ResourceLoader.Instance.Load(path) is GameObject))
        {
            LogUtil.LogWarning(MissingModelText + path);
            return null;
        }
        Vector3 size = HeroRecordTraits.ModelScale(record);
        return GameUtil.AddChild(ModelLayer, modelRow, path, new Vector3(size.x * ModelScale, size.y * ModelScale, size.z),
                                 false);
    }

    // To the selected unit, or the panel aside on the last page; the row's
    // arrival shows the unit.
    public void MoveToSelected()
    {
        CarouselAccess state = State;
        // The free position's marker hides while the row moves; a tap's
        // release also comes here with the row already at rest, and hiding
        // the marker then lost the tap's own click (the marker took it).
        bool atRest = modelRow != null && state.SelectedIndex < state.Count &&
                      Mathf.Abs(modelRow.transform.localPosition.x + state.SelectedIndex * state.Spacing) < RestDistance;
        ShowMarkerAt(atRest ? state.SelectedIndex : -1);
        if (infoPanel != null)
        {
            Vector3 panelTarget = state.SelectedIndex == state.Count ? state.AsidePosition : Vector3.zero;
            Tweener.MoveTo(infoPanel, Tweener.MakeArgs(Tweener.Key.Position, panelTarget, Tweener.Key.Local, true,
                                                       Tweener.Key.Delay, 0f, Tweener.Key.Duration, state.TweenTime));
        }
        if (state.SelectedIndex != state.Count && modelRow != null)
            Tweener.MoveTo(modelRow, Tweener.MakeArgs(Tweener.Key.Position,
                                                      new Vector3(-state.SelectedIndex * state.Spacing, 0f, 0f),
                                                      Tweener.Key.Local, true, Tweener.Key.Delay, 0f,
                                                      Tweener.Key.Duration, state.TweenTime, Tweener.Key.Complete,
                                                      new Tweener.DoneCallback(OnMoveDone)));
        PostMoved();
    }

    public void ShowAside()
    {
        ShowMarkerAt(-1);
        if (infoPanel != null)
            infoPanel.transform.localPosition = State.AsidePosition;
        PostMoved();
    }

    private void PostMoved()
    {
        NotificationCenter.Instance.PostNotification(CarouselNotices.Moved, this, State.SelectedIndex, false);
    }

    public void OnMoveDone()
    {
        int index = State.SelectedIndex;
        if (index >= 0 && index < State.Count)
        {
            ShowMarkerAt(index);
            ShowUnit(index);
        }
    }

    // Only the marker at the position (none for -1).
    private void ShowMarkerAt(int index)
    {
        for (int i = 0; i < m_Markers.Count; i++)
        {
            if (m_Markers[i] != null)
                m_Markers[i].SetActive(i == index);
        }
    }

    public void OnCarouselSwiped(Notification notification)
    {
        MoveToSelected();
    }

    // ---- The detail panel.

    public virtual void ShowUnit(int index)
    {
        long id = IdAt(index);
        ClearDetail();
        BaseItemData unit = id != 0 ? Unit(id) : null;
        if (unit == null)
            return;
        ShowSlots(unit);
        for (int j = 0; j < valueCaptions.Length; j++)
            Show(valueCaptions, j, true);
        for (int j = 0; j < unit.bondEntries.Count && j < bondLabels.Length; j++)
            WindowText.SetText(bondLabels[j], CarouselTexts.BondText(unit.bondEntries[j]));
        HeroPrototype record = unit.prototype;
        bool lead = IsLead(unit);
        string leadLevel = WindowText.Number(LeadLevel());
        WindowText.SetText(levelLabel, (lead ? leadLevel : WindowText.Number(unit.level)) + CarouselTexts.LevelSeparator +
                                       leadLevel);
        if (record != null)
        {
            WindowText.SetText(nameLabel, WindowText.GradeName(record.Grade, lead ? LeadName() : record.Name));
            WindowText.SetText(numberLabel, WindowText.Number(HeroRecordTraits.RankValue(record)));
        }
        WindowText.SetText(advanceLabel, CarouselTexts.AdvancePrefix + WindowText.Number(unit.advance));
        WindowText.SetText(value100011Label, WindowText.Number(CarouselTexts.Whole(unit.GetValue100011())));
        WindowText.SetText(value100012Label, WindowText.Number(CarouselTexts.Whole(unit.GetValue100012())));
        WindowText.SetText(value100013Label, WindowText.Number(CarouselTexts.Whole(unit.GetValue100013())));
        WindowText.SetText(value100014Label, WindowText.Number(CarouselTexts.Whole(unit.GetValue100014())));
        ShowStars(record != null ? record.Grade : 0);
    }

    // The grade's stars raised, the row centred; from three stars up the two
    // ends go low, so that the row makes an arc.
    public void ShowStars(int grade)
    {
        int n = stars.Length;
        for (int i = 0; i < n; i++)
        {
            if (stars[i] == null)
                continue;
            Transform star = stars[i].transform;
            bool shown = i < grade;
            stars[i].gameObject.SetActive(shown);
            star.localPosition = new Vector3(star.localPosition.x, starHome.y + (shown ? StarLift : 0f), star.localPosition.z);
        }
        if (n > 0 && stars[0] != null)
        {
            float offset = (n - grade) * 0.5f * stars[0].transform.localScale.x;
            Transform row = stars[0].transform.parent;
            if (row != null)
                row.localPosition = new Vector3(starRowHome.x + offset, starRowHome.y, starRowHome.z);
        }
        if (grade > 2 && n > 0)
        {
            Lower(0);
            Lower(System.Math.Min(grade, n) - 1);
        }
    }

    private void Lower(int i)
    {
        if (stars[i] == null)
            return;
        Transform star = stars[i].transform;
        star.localPosition = new Vector3(star.localPosition.x, starHome.y - StarLift, star.localPosition.z);
    }

    public void ShowSlots(BaseItemData unit)
    {
        for (int j = 0; j < slotNames.Length; j++)
        {
            Show(slotMarks, j, false);
            int key;
            if (slotNames[j] == null || !CarouselTexts.TryKey(slotNames[j].gameObject.name, CarouselTexts.SlotNamePrefix, out key))
                continue;
            long pieceId;
            if (unit.idTable == null || !unit.idTable.TryGetValue(key, out pieceId) || pieceId == 0)
                continue;
            if (CarouselTexts.IsTreasureSlot(key))
                ShowTreasure(j, key, Treasure(pieceId));
            else
                ShowEquipment(j, Equipment(pieceId));
        }
    }

    private void ShowTreasure(int j, int key, TreasureItemData treasure)
    {
        if (treasure == null || treasure.configId == 0 || treasure.prototype == null)
            return;
        ShowPiece(j, treasure.prototype, treasure.level);
        SetSlotFrame(j, treasure.prototype.Grade);
        int count = key == CarouselTexts.FirstTreasureSlot ? 0 : 1;
        if (count < treasureCounts.Length)
            WindowText.SetText(treasureCounts[count], WindowText.Number(TreasureCount(treasure)));
        Show(treasureCountMarks, count, true);
    }

    private void ShowEquipment(int j, EquipItemData piece)
    {
        if (piece == null || piece.prototype == null)
            return;
        Show(slotMarks, j, SlotMarked(piece));
        ShowPiece(j, piece.prototype, piece.level);
        SetSlotFrame(j, piece.prototype.Grade);
        OnPieceShown(j, piece);
    }

    private void ShowPiece(int j, BasePrototype record, int level)
    {
        WindowText.SetText(slotNames[j], WindowText.GradeName(record.Grade, record.Name));
        if (j < slotLevels.Length)
            WindowText.SetText(slotLevels[j], WindowText.Number(level));
        if (j < slotIcons.Length)
            EquipViews.SetSprite(slotIcons[j], record.Icon);
        if (j < slotBackgrounds.Length)
            EquipViews.SetSprite(slotBackgrounds[j], record.SecondIcon);
    }

    public void SetSlotFrame(int j, int grade)
    {
        if (j >= slotFrames.Length || slotFrames[j] == null)
            return;
        slotFrames[j].gameObject.SetActive(true);
        AtlasHelper.SetSprite(slotFrames[j], CarouselTexts.QualityFrame(grade));
    }

    // Every slot back to its empty look, and every text and star away. The
    // bond labels and the slots are told apart: a unit's bonds may be more
    // or fewer than its slots.
    public virtual void ClearDetail()
    {
        foreach (UITextWidget label in slotNames)
            WindowText.SetText(label, string.Empty);
        foreach (UITextWidget label in slotLevels)
            WindowText.SetText(label, string.Empty);
        foreach (UISpriteWidget frame in slotFrames)
            AtlasHelper.SetSprite(frame, CarouselTexts.QualityFrame(1));
        foreach (UITextWidget label in treasureCounts)
            WindowText.SetText(label, string.Empty);
        foreach (Component mark in treasureCountMarks)
            TreasureViews.Show(mark, false);
        for (int i = 0; i < slotMarks.Length; i++)
            Show(slotMarks, i, false);
        foreach (UISpriteWidget icon in slotIcons)
            AtlasHelper.SetSprite(icon, emptySlotIcon);
        foreach (UISpriteWidget background in slotBackgrounds)
            AtlasHelper.SetSprite(background, emptySlotBackground);
        foreach (UITextWidget label in bondLabels)
            WindowText.SetText(label, string.Empty);
        for (int i = 0; i < valueCaptions.Length; i++)
            Show(valueCaptions, i, false);
        foreach (UITextWidget label in new[] { levelLabel, nameLabel, advanceLabel, numberLabel, value100011Label,
                                               value100012Label, value100013Label, value100014Label })
            WindowText.SetText(label, string.Empty);
        foreach (UISpriteWidget star in stars)
        {
            if (star != null)
                star.gameObject.SetActive(false);
        }
    }

    protected static void Show(Component[] parts, int i, bool shown)
    {
        if (parts != null && i < parts.Length)
            TreasureViews.Show(parts[i], shown);
    }
}
