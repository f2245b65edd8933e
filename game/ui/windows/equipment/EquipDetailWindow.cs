using System.Collections.Generic;
using NexilEngine;

// One piece of equipment in full (type 33): what the info window shows, and
// the set the piece belongs to, its members and its bonuses for two, three
// and four worn pieces. Opened from the wearer's lineup (the squad, 9, or
// another player's, 178) the members the wearer wears are lit and the
// bonuses they reach are green; from anywhere else only the piece's own
// member is lit and every bonus is grey. The piece of another player's
// lineup, and its wearer, come from the viewed lineup. Attributes are named
// by the texts of their ids, the bonuses' as the rows'.
public class EquipDetailWindow : EquipPieceWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window33;
    public const float Shift3x4 = 50f;
    public const float Shift2x3 = 32f;
    // Rows of the viewed-lineup form.
    public const int ViewedRows = 4;
    public static readonly Color ActiveTitle = new Color(0f, 1f, 0f, 1f);
    public static readonly Color InactiveTitle = new Color(180f / 255f, 180f / 255f, 180f / 255f, 1f);
    public const string ActivePrefix = "[00ff00]";
    public const string InactivePrefix = "[b4b4b4]";
    public const string ColourEnd = "[-]";
    public const string NoSetText = "An equipment set is not among the records: ";

    public UISpriteWidget[] suitIcons = new UISpriteWidget[0];
    public UISpriteWidget[] suitFrames = new UISpriteWidget[0];
    public UITextWidget[] suitNames = new UITextWidget[0];
    public Component[] suitMarks = new Component[0];
    public UIWidget suit2Title;
    public UITextWidget[] suit2Names = new UITextWidget[0];
    public UITextWidget[] suit2Values = new UITextWidget[0];
    public UIWidget suit3Title;
    public UITextWidget[] suit3Names = new UITextWidget[0];
    public UITextWidget[] suit3Values = new UITextWidget[0];
    public UIWidget suit4Title;
    public UITextWidget[] suit4Names = new UITextWidget[0];
    public UITextWidget[] suit4Values = new UITextWidget[0];
    public Dictionary<int, long> ownerEquipped;
    public GameObject adjustObject;
    // The worn members counted by the last fill.
    public int wornCount;

    private bool m_Adjusted;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    private bool Viewed
    {
        get { return source == EquipWindowRoutes.LineupView; }
    }

    // Lower on squarer screens, once per window.
    protected override void BeforeFill()
    {
        if (adjustObject == null || m_Adjusted)
            return;
        float shift = ScreenAdapter.IsAspect3x4() ? Shift3x4 : ScreenAdapter.IsAspect2x3() ? Shift2x3 : 0f;
        adjustObject.transform.localPosition -= new Vector3(0f, shift, 0f);
        m_Adjusted = true;
    }

    protected override void Fill()
    {
        FeatureManager519 viewed = Viewed ? ManagerRegistry.Instance.GetManager<FeatureManager519>() : null;
        FillHead(Viewed ? ViewedLeadLevel(viewed) : LevelGate.PlayerLevel());
        if (Viewed)
            FillViewedRows();
        else
            EquipViews.FillMergedRows(equip, attributeRows, attributeNames, attributeValues);
        EquipViews.FillSpecialRows(equip.prototype, specialRows, specialNames, specialValues);
        FillSet(viewed);
    }

    protected override void AfterFill()
    {
        GuideNotice.Post(this, EnumGuideView.EquipmentShown);
    }

    private static int ViewedLeadLevel(FeatureManager519 viewed)
    {
        BaseItemData lead = viewed != null ? viewed.GetLeadUnit() : null;
        return lead != null ? lead.level : 0;
    }

    // Four rows: the base attributes (with their bonuses), then the bonuses alone.
    private void FillViewedRows()
    {
        foreach (GameObject row in attributeRows)
            GameUtil.SetActive(row, false);
        List<int> bases = EquipViews.Ids(equip.baseAttributes);
        List<int> bonuses = EquipViews.Ids(equip.bonusAttributes);
        for (int i = 0; i < ViewedRows && i < attributeRows.Length; i++)
        {
            bool shown = i < bases.Count + bonuses.Count;
            GameUtil.SetActive(attributeRows[i], shown);
            if (!shown)
                continue;
            int id = i < bases.Count ? bases[i] : bonuses[i - bases.Count];
            int value = i < bases.Count ? EquipViews.BaseValue(equip, id) : (int)equip.bonusAttributes[id];
            EquipViews.SetText(attributeNames, i, WindowText.Text(id));
            EquipViews.SetText(attributeValues, i, WindowText.Number(value));
        }
    }

    // ---- The set.

    private void FillSet(FeatureManager519 viewed)
    {
        ownerEquipped = null;
        wornCount = 0;
        BaseItemData owner = null;
        if (equip.ownerHeroId != 0)
        {
            if (Viewed)
            {
                owner = viewed != null ? viewed.GetUnit(equip.ownerHeroId) : null;
            }
            else
            {
                HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
                owner = heroes != null ? heroes.GetHero(equip.ownerHeroId) : null;
            }
        }
        if (owner != null)
            ownerEquipped = owner.idTable;
        foreach (Component mark in suitMarks)
            EquipViews.Show(mark, false);
        int setId = EquipRecordTraits.SetId(equip.prototype);
        EquipSetPrototype set = setId != 0 ? PrototypeManager.Instance.GetPrototype<EquipSetPrototype>(setId) : null;
        if (set == null)
        {
            if (setId != 0)
                LogUtil.LogWarning(NoSetText + WindowText.Number(setId));
            return;
        }
        bool ownerContext = source == EquipWindowRoutes.Squad || Viewed;
        HashSet<int> worn = ownerContext ? WornRecords(viewed) : new HashSet<int>();
        for (int j = 0; j < set.members.Count; j++)
        {
            EquipPrototype member = PrototypeManager.Instance.GetPrototype<EquipPrototype>(set.members[j]);
            if (member == null)
                continue;
            EquipViews.SetText(suitNames, j, WindowText.GradeName(member.Grade, member.Name));
            bool lit = ownerContext ? worn.Contains(member.Id) : member.Id == equip.prototype.Id;
            if (ownerContext && lit)
                wornCount++;
            if (j < suitIcons.Length)
                EquipViews.SetSprite(suitIcons[j], lit ? member.Icon : EquipRecordTraits.GreyedIcon(member));
            if (lit && j < suitFrames.Length)
                EquipViews.SetSprite(suitFrames[j], member.SecondIcon);
            if (lit && j < suitMarks.Length)
                EquipViews.Show(suitMarks[j], true);
        }
        FillBonus(set.twoPieceBonus, 2, suit2Title, suit2Names, suit2Values, ownerContext);
        FillBonus(set.threePieceBonus, 3, suit3Title, suit3Names, suit3Values, ownerContext);
        FillBonus(set.fourPieceBonus, 4, suit4Title, suit4Names, suit4Values, ownerContext);
    }

    // The records of the pieces the owner wears; none without an owner.
    private HashSet<int> WornRecords(FeatureManager519 viewed)
    {
        HashSet<int> records = new HashSet<int>();
        if (ownerEquipped == null)
            return records;
        foreach (long id in ownerEquipped.Values)
        {
            EquipItemData piece = Viewed ? (viewed != null ? viewed.GetEquipment(id) : null)
                                         : (equipManager != null ? equipManager.GetEquip(id) : null);
            if (piece != null)
                records.Add(piece.configId);
        }
        return records;
    }

    private void FillBonus(Dictionary<int, int> bonus, int threshold, UIWidget title, UITextWidget[] names,
                           UITextWidget[] values, bool ownerContext)
    {
        bool active = ownerContext && wornCount >= threshold;
        string prefix = active ? ActivePrefix : InactivePrefix;
        if (title != null)
            title.color = active ? ActiveTitle : InactiveTitle;
        int k = 0;
        foreach (KeyValuePair<int, int> entry in bonus)
        {
            EquipViews.SetText(names, k, prefix + WindowText.Text(entry.Key) + ColourEnd);
            EquipViews.SetText(values, k, prefix + WindowText.Number(entry.Value) + ColourEnd);
            k++;
        }
    }

    protected override bool HidesOnlyWornActionsFromSale()
    {
        return true;
    }

    protected override bool SaleModeBack(out EnumBatchSelectType mode)
    {
        mode = EnumBatchSelectType.EquipmentPieces;
        return true;
    }

    protected override bool ChecksRefineGrade()
    {
        return false;
    }
}
