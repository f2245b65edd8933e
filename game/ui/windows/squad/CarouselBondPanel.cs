using System.Collections.Generic;
using NexilEngine;

// What the last pages of both carousels share: one bond cell per unit of the
// carousel, filled again whenever an auto-equip changed the bonds, the
// reserve slots of lineup positions 6 and up, and a swipe to the right over
// a bond cell stepping the carousel back.
public abstract class CarouselBondPanel : MonoBehaviour
{
    public const int FirstReserve = 6;
    public const float SwipeDistance = 10f;
    public const float SwipeSlack = 5f;
    public const float NoBondsStep = 60f;
    public const float BondStep = 30f;
    public const string ReserveLogText = "Reserve slot tapped: ";

    public Component[] reserveButtons = new Component[0];
    public UISpriteWidget[] reserveIcons = new UISpriteWidget[0];
    public UISpriteWidget[] reserveFrames = new UISpriteWidget[0];
    public UITextWidget[] reserveNames = new UITextWidget[0];
    public UITextWidget[] reserveUnlockLabels = new UITextWidget[0];
    public UITextWidget[] reserveAdvanceLabels = new UITextWidget[0];
    public Component bondList;
    public GameObject bondCellPrefab;
    public bool swipedRight;
    public bool swipedLeft;

    private NotificationHandler m_OnBondsChanged;

    protected abstract CarouselAccess State { get; }

    protected abstract FeatureManager517 Lineup();

    // The unit's cell filled in the form's way.
    protected abstract void FillCell(BondListCell cell, long id);

    // The drag's movement as the form measures it.
    protected virtual Vector2 Movement(float x, float y)
    {
        return new Vector2(x, y);
    }

    // A reserve slot with no unit: what it shows.
    protected abstract void ShowEmptyReserve(int slot, int position);

    public abstract void OnReserveClicked(ButtonScript sender, object value, object arg1, object arg2);

    protected virtual void OnReserveWired(GameObject button, int slot)
    {
    }

    protected virtual void Awake()
    {
        for (int i = 0; i < reserveButtons.Length; i++)
        {
            if (reserveButtons[i] == null)
                continue;
            UIManager.Instance.AddButtonEvent(reserveButtons[i].gameObject, ButtonEvent.Click, OnReserveClicked, i, null);
            OnReserveWired(reserveButtons[i].gameObject, i);
        }
        m_OnBondsChanged = FillBonds;
        NotificationCenter.Instance.AddObserver(SquadWindowKeys.BondListChanged, m_OnBondsChanged);
    }

    protected virtual void Start()
    {
        bondCellPrefab = ResourceLoader.Instance.Load(BondListCell.PrefabPath) as GameObject;
        FillReserve();
        FillBonds(null);
    }

    protected virtual void OnDestroy()
    {
        if (m_OnBondsChanged != null)
            NotificationCenter.Instance.RemoveObserver(SquadWindowKeys.BondListChanged, m_OnBondsChanged);
    }

    protected List<long> Positions()
    {
        FeatureManager517 lineup = Lineup();
        List<long> roster = lineup != null ? lineup.GetRoster() : null;
        return roster ?? new List<long>();
    }

    protected long IdAt(int position)
    {
        List<long> positions = Positions();
        return position >= 0 && position < positions.Count ? positions[position] : 0;
    }

    protected int UnlockLevel(int position, out bool known)
    {
        FeatureManager517 lineup = Lineup();
        Dictionary<int, int> table = lineup != null ? lineup.GetSlotUnlockTable() : null;
        int level;
        known = table != null && table.TryGetValue(position, out level);
        return known ? table[position] : 0;
    }

    // Positions 6 and up, as far as the slots go.
    public void FillReserve()
    {
        List<long> positions = Positions();
        FeatureManager517 lineup = Lineup();
        for (int p = FirstReserve; p < positions.Count && p - FirstReserve < reserveIcons.Length; p++)
        {
            int i = p - FirstReserve;
            BaseItemData unit = positions[p] != 0 && lineup != null ? lineup.GetUnit(positions[p]) : null;
            if (unit == null || unit.prototype == null)
            {
                Show(reserveAdvanceLabels, i, false);
                ShowEmptyReserve(i, p);
                continue;
            }
            HeroPrototype record = unit.prototype;
            AtlasHelper.SetSprite(reserveIcons[i], record.Icon);
            if (i < reserveFrames.Length && reserveFrames[i] != null)
            {
                GameUtil.SetActive(reserveFrames[i].gameObject, true);
                AtlasHelper.SetSprite(reserveFrames[i], record.SecondIcon);
            }
            SetText(reserveNames, i, WindowText.GradeName(record.Grade, record.Name) + CarouselTexts.ReserveSuffix);
            Show(reserveUnlockLabels, i, false);
            Show(reserveAdvanceLabels, i, unit.advance != 0);
            if (unit.advance != 0)
                SetText(reserveAdvanceLabels, i, CarouselTexts.AdvancePrefix + WindowText.Number(unit.advance));
        }
    }

    // Cells of an earlier fill go first: the list is filled again on every
    // change of the bonds.
    public void FillBonds(Notification notification)
    {
        ClearBonds();
        if (bondList == null || bondCellPrefab == null)
            return;
        UIDragScrollPanel drag = bondList.GetComponent<UIDragScrollPanel>();
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        UIWidgetPanel clip = bondList.GetComponent<UIWidgetPanel>();
        float y = ScreenAdapter.GetEdgeOffset(clip, drag, bondCellPrefab);
        FeatureManager517 lineup = Lineup();
        for (int j = 0; j < State.Count; j++)
        {
            long id = IdAt(j);
            BaseItemData unit = id != 0 && lineup != null ? lineup.GetUnit(id) : null;
            if (unit == null)
                continue;
            GameObject copy = UITools.AddChild(bondList.gameObject, bondCellPrefab);
            BondListCell cell = copy != null ? copy.GetComponent<BondListCell>() : null;
            if (cell == null)
                continue;
            FillCell(cell, id);
            copy.transform.localPosition = new Vector3(0f, y, 0f);
            int bonds = unit.prototype != null ? HeroRecordTraits.BondIds(unit.prototype).Count : 0;
            y -= cell.Step(bonds, NoBondsStep, BondStep);
        }
    }

    public void ClearBonds()
    {
        if (bondList == null)
            return;
        foreach (BondListCell cell in bondList.GetComponentsInChildren<BondListCell>(true))
            DestroyImmediate(cell.gameObject);
    }

    public void OnCellDrag(float x, float y)
    {
        Vector2 d = Movement(x, y);
        if (d.x > SwipeDistance && System.Math.Abs(d.y) < SwipeSlack)
            swipedRight = true;
        else if (d.x < -SwipeDistance && System.Math.Abs(d.y) < SwipeSlack)
            swipedLeft = true;
    }

    // A swipe to the right steps back from the last page; one to the left
    // changes nothing.
    public void OnCellPress(bool pressed)
    {
        if (!pressed && swipedRight && State.SelectedIndex > 0)
        {
            State.SelectedIndex--;
            NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, this, null, false);
        }
        swipedRight = false;
        swipedLeft = false;
    }

    protected static void SetText(UITextWidget[] labels, int i, string text)
    {
        if (labels != null && i < labels.Length)
            WindowText.SetText(labels[i], text);
    }

    protected static void Show(Component[] parts, int i, bool shown)
    {
        if (parts != null && i < parts.Length)
            TreasureViews.Show(parts[i], shown);
    }
}
