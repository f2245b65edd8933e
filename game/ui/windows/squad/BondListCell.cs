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
    // bonds' base scale: the cell then lays its bonds out by that size, a
    // bond's name in the left column and its two-line description in the
    // right, each bond two lines below the last, all inside the cell's
    // width, so that nothing is drawn under a readable size or over its
    // neighbour.
    public const float DressedNameX = -95f;
    public const float DressedNameWidth = 90f;
    public const float DressedDescriptionX = 50f;
    public const float DressedDescriptionWidth = 180f;
    public const float DressedFirstLines = 1.4f;
    public const float DressedBondLines = 2.3f;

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
            float y = RowY(j);
            WindowText.SetText(Label(NameColumn(), y, NameColumnWidth(), Dressed ? DescriptionLines : 0),
                               prefix + (record != null ? record.Name : string.Empty) + CarouselTexts.BondNameSuffix);
            WindowText.SetText(Label(DescriptionColumn(), y, DescriptionColumnWidth(), DescriptionLines),
                               prefix + (record != null ? record.Description : string.Empty) + CarouselTexts.BondSuffix);
        }
        if (shown.bondEntries.Count == 0)
        {
            UITextWidget none = Label(DescriptionColumn(), RowY(0), DescriptionColumnWidth(), DescriptionLines);
            WindowText.SetText(none, CarouselTexts.InactiveBondPrefix + WindowText.Text(NoBondsText) + CarouselTexts.NoBondSuffix);
            if (none != null)
                none.effect = UITextWidget.UITextEffect.Outline;
        }
    }

    private UITextWidget Label(float x, float y, int width, int lines)
    {
        int depth = nameLabel != null && nameLabel.depth > LabelDepth ? nameLabel.depth : LabelDepth;
        return GameUtil.CreateLabelWithDepth(gameObject, new Vector3(x, y, 0f), TextScale(), width, lines, depth);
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
        float top = nameLabel != null ? nameLabel.transform.localPosition.y : FirstY;
        return top - FontSize * (DressedFirstLines + DressedBondLines * bond);
    }

    private float NameColumn()
    {
        return Dressed ? DressedNameX : NameX;
    }

    private float DescriptionColumn()
    {
        return Dressed ? DressedDescriptionX : DescriptionX;
    }

    private int NameColumnWidth()
    {
        return Dressed ? (int)DressedNameWidth : NameWidth;
    }

    private int DescriptionColumnWidth()
    {
        return Dressed ? (int)DressedDescriptionWidth : DescriptionWidth;
    }

    // How far below this cell the next one starts for a unit of that many
    // bonds: the base steps, or the dressed rows and a line's gap.
    public float Step(int bonds, float noBondsStep, float bondStep)
    {
        if (!Dressed)
            return bonds == 0 ? noBondsStep : bondStep * bonds;
        float top = nameLabel != null ? nameLabel.transform.localPosition.y : FirstY;
        return top - RowY(bonds == 0 ? 1 : bonds) + FontSize * 0.5f;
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
