using NexilEngine;

// One unit's bonds on a carousel's last page: its name, then each bond's
// name and description, active ones in the active colour; a unit without
// bonds says so. The squad fills it with a hero, the lineup view with a
// viewed unit. Its drags and presses go to the bond panels of both
// carousels, which step them back on a swipe.
public class BondListCell : ListItemBase
{
    public const string PrefabPath = "UI/Cells/BondListCell";
    public const int NoBondsText = 30172;
    public static readonly Vector3 LabelScale = new Vector3(8f, 8f, 1f);
    public const float NameX = -70f;
    public const float DescriptionX = -30f;
    public const float FirstY = 5f;
    public const float RowStep = 20f;
    public const int NameWidth = 50;
    public const int DescriptionWidth = 100;
    public const int DescriptionLines = 2;
    public const int LabelDepth = 4;
    // With the game's font the name label is dressed larger than the
    // bonds' base scale: the cell then lays its bonds out by that size, one
    // label a bond (its name and its description) across the cell's width,
    // each under the last, and its touch box takes all its rows, so that
    // nothing is drawn under a readable size, over its neighbour or out of
    // its cell.
    // A made label stands by its top left corner.
    public const float DressedLeft = -135f;
    public const float DressedWidth = 270f;
    public const int DressedLines = 4;
    public const float DressedFirstLines = 0.8f;
    public const float DressedBondLines = 4.2f;
    public const float DressedGapLines = 0.5f;

    public UITextWidget nameLabel;
    public UIEventRelay dragSource;
    public HeroItemData hero;
    public EnemyItemData unit;

    private UIEventRelay.DragHandler m_OnDrag;
    private UIEventRelay.StateHandler m_OnPress;

    private void Start()
    {
        dragSource = GetComponent<UIEventRelay>();
        if (dragSource == null)
            return;
        m_OnDrag = OnRelayDrag;
        m_OnPress = OnRelayPress;
        dragSource.drag += m_OnDrag;
        dragSource.press += m_OnPress;
    }

    private void OnDestroy()
    {
        if (dragSource == null || m_OnDrag == null)
            return;
        dragSource.drag -= m_OnDrag;
        dragSource.press -= m_OnPress;
    }

    public void SetHero(HeroItemData shown)
    {
        hero = shown;
        unit = null;
        ShowBonds(shown, HeroViews.PlayerName());
    }

    // The lineup view's record.
    public override void SetData(object data)
    {
        base.SetData(data);
        unit = data as EnemyItemData;
        hero = null;
        FeatureManager519 viewed = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        ShowBonds(unit, viewed != null ? viewed.NameText : string.Empty);
    }

    private void ShowBonds(BaseItemData shown, string leadName)
    {
        if (shown == null || shown.prototype == null)
            return;
        string name = HeroViews.IsLead(shown) ? leadName : shown.prototype.Name;
        WindowText.SetText(nameLabel, CarouselTexts.ActiveBondPrefix + name);
        if (nameLabel != null)
            nameLabel.effect = UITextWidget.UITextEffect.NoEffect;
        for (int j = 0; j < shown.bondEntries.Count; j++)
        {
            FriendshipFlag bond = shown.bondEntries[j];
            string prefix = bond.active ? CarouselTexts.ActiveBondPrefix : CarouselTexts.InactiveBondPrefix;
            BasePrototype record = bond.bond;
            string bondName = prefix + (record != null ? record.Name : string.Empty) + CarouselTexts.BondNameSuffix;
            string description = prefix + (record != null ? record.Description : string.Empty) + CarouselTexts.BondSuffix;
            float y = RowY(j);
            if (Dressed)
            {
                WindowText.SetText(Label(DressedLeft, y, (int)DressedWidth, DressedLines), bondName + " " + description);
                continue;
            }
            WindowText.SetText(Label(NameX, y, NameWidth, 0), bondName);
            WindowText.SetText(Label(DescriptionX, y, DescriptionWidth, DescriptionLines), description);
        }
        if (shown.bondEntries.Count == 0)
        {
            UITextWidget none = Label(Dressed ? DressedLeft : DescriptionX, RowY(0), Dressed ? (int)DressedWidth : DescriptionWidth,
                                      Dressed ? DressedLines : DescriptionLines);
            WindowText.SetText(none, CarouselTexts.InactiveBondPrefix + WindowText.Text(NoBondsText) + CarouselTexts.NoBondSuffix);
            if (none != null)
                none.effect = UITextWidget.UITextEffect.Outline;
        }
        if (Dressed)
            FitTouchBox(shown.bondEntries.Count);
    }

    // The cell's touch box over its name and every row of its bonds.
    private void FitTouchBox(int bonds)
    {
        BoxCollider box = GetComponent<BoxCollider>();
        if (box == null)
            return;
        float top = NameTop() + FontSize * 0.5f;
        float height = Step(bonds, 0f, 0f) - FontSize * DressedGapLines;
        box.size = new Vector3(box.size.x, height, box.size.z);
        box.center = new Vector3(box.center.x, top - height * 0.5f, box.center.z);
    }

    private float NameTop()
    {
        return nameLabel != null ? nameLabel.transform.localPosition.y : FirstY;
    }

    private UITextWidget Label(float x, float y, int width, int lines)
    {
        int depth = nameLabel != null && nameLabel.depth > LabelDepth ? nameLabel.depth : LabelDepth;
        return GameUtil.CreateLabel(gameObject, new Vector3(x, y, 0f), TextScale(), width, lines, depth);
    }

    // The name label's size where it was dressed larger than the base scale.
    public float FontSize
    {
        get
        {
            float size = nameLabel != null ? nameLabel.transform.localScale.y : 0f;
            return size > LabelScale.y ? size : LabelScale.y;
        }
    }

    public bool Dressed
    {
        get { return FontSize > LabelScale.y; }
    }

    private Vector3 TextScale()
    {
        float size = FontSize;
        return Dressed ? new Vector3(size, size, 1f) : LabelScale;
    }

    public float RowY(int bond)
    {
        if (!Dressed)
            return FirstY - RowStep * bond;
        return NameTop() - FontSize * (DressedFirstLines + DressedBondLines * bond);
    }

    // How far below this cell the next one starts for a unit of that many
    // bonds: the base steps, or the dressed rows and a line's gap.
    public float Step(int bonds, float noBondsStep, float bondStep)
    {
        if (!Dressed)
            return bonds == 0 ? noBondsStep : bondStep * bonds;
        int rows = bonds == 0 ? 1 : bonds;
        return FontSize * (0.5f + DressedFirstLines + DressedBondLines * (rows - 1) + DressedLines + DressedGapLines);
    }

    private void OnRelayDrag(GameObject go, Vector2 delta)
    {
        OnDragForwarded(delta.x, delta.y);
    }

    private void OnRelayPress(GameObject go, bool pressed)
    {
        OnPressForwarded(pressed);
    }

    // To the bond panels of both carousels, each while it exists.
    public void OnDragForwarded(float x, float y)
    {
        if (SquadBondPanel.Instance != null)
            SquadBondPanel.Instance.OnCellDrag(x, y);
        if (LineupBondPanel.Instance != null)
            LineupBondPanel.Instance.OnCellDrag(x, y);
    }

    public void OnPressForwarded(bool pressed)
    {
        if (SquadBondPanel.Instance != null)
            SquadBondPanel.Instance.OnCellPress(pressed);
        if (LineupBondPanel.Instance != null)
            LineupBondPanel.Instance.OnCellPress(pressed);
    }
}
