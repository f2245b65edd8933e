using System.Collections.Generic;
using NexilEngine;

// How the unit detail window draws a unit: its header (model, grade sprites,
// name, values, stars) and below it the column of sections made at run time,
// each as tall as its rows: the bonds, the unlocks with what they need, and
// the description.
public partial class Window860
{
    // The model stands at the header's right, its feet on the values' top
    // row: the lower half is the sections' column, which it would cover. It
    // keeps left of the Close button in the corner, which it stood over.
    public static readonly Vector3 ModelPosition = new Vector3(165f, 290f, -1f);
    public const string LevelSeparator = "/";
    // Colour codes around the section texts.
    public const string ActivePrefix = "[6be35b]";
    public const string InactivePrefix = "[8c8c8c]";
    public const string SecondActivePrefix = "[f2d15c]";
    public const string ActiveNamePrefix = "[6be35b]";
    public const string ClosingText = "[-]";
    public const string RequirementOpening = "(advance ";
    public const string RequirementClosing = ") ";
    public const int NoBondsText = 30172;
    public const int NoUnlocksText = 30173;
    // The sections: rows 30 high (a name over a line or two of text), at
    // least two of them, 20 between sections.
    public const float RowHeight = 30f;
    public const int MinimumRows = 2;
    public const float SectionGap = 20f;
    public const float DescriptionHeight = 60f;
    // The labels of a section's rows.
    public const float NameX = -120f;
    public const float NameLineStep = 11f;
    public const float FirstLabelY = 10f;
    public const float LabelStep = 30f;
    public static readonly Vector3 LabelScale = new Vector3(10f, 10f, 1f);
    public const int WideLineWidth = 250;
    public const int PlaceholderLines = 12;
    public const int RowLines = 2;
    public const int RowDepth = 12;
    public const int PlaceholderDepth = 3;
    public const string BadGradeText = "A unit's grade has no grade sprites: ";

    public void DrawHero()
    {
        if (hero == null || hero.prototype == null)
            return;
        DrawHeader(hero, HeroViews.GradeName(hero));
        statLabels[1].text = WindowText.Number(hero.level) + LevelSeparator + WindowText.Number(LevelGate.PlayerLevel());
        statLabels[2].text = WindowText.Number(hero.GetValue10003());
        statLabels[3].text = WindowText.Number(hero.GetValue10004());
        statLabels[4].text = WindowText.Number(hero.GetValue10005());
        DrawStars(hero.prototype.Grade);
        DrawDetails(hero);
    }

    // Another player's unit: its own record's values stand for the totals of
    // 10003 to 10005, and a lead unit carries that player's name.
    public void DrawEnemy()
    {
        if (enemy == null || enemy.prototype == null)
            return;
        string name = HeroViews.GradeName(enemy.prototype, false);
        string playerName;
        if (HeroViews.IsLead(enemy) && nameManager != null && nameManager.TryGetCurrentName(out playerName))
            name = WindowText.GradeName(enemy.prototype.Grade, playerName);
        DrawHeader(enemy, name);
        statLabels[1].text = WindowText.Number(enemy.level);
        int[] values = HeroRecordTraits.EnemyValues(enemy.prototype);
        for (int i = 0; i < values.Length; i++)
            statLabels[2 + i].text = WindowText.Number(values[i]);
        DrawStars(enemy.prototype.Grade);
        DrawDetails(enemy);
    }

    private void DrawHeader(BaseItemData unit, string name)
    {
        HeroPrototype record = unit.prototype;
        HeroViews.AddModel(rootWidget != null ? rootWidget.gameObject : gameObject, record,
                           HeroRecordTraits.ModelScale(record), ModelPosition);
        int grade = record.Grade;
        if (grade >= 1 && grade <= TextConst.gradeIcons.Length && grade <= TextConst.gradeFrames.Length)
        {
            AtlasHelper.SetSprite(gradeSprite1, TextConst.gradeIcons[grade - 1]);
            AtlasHelper.SetSprite(gradeSprite2, TextConst.gradeFrames[grade - 1]);
        }
        else
        {
            LogUtil.LogWarning(BadGradeText + WindowText.Number(grade));
        }
        bool lead = HeroViews.IsLead(unit);
        HeroViews.Show(kindSprite, !lead);
        if (!lead)
            AtlasHelper.SetSprite(kindSprite, HeroRecordTraits.KindSprite(record));
        nameLabel.text = name;
        stageLabel.text = WindowText.Number(unit.advance);
        statLabels[0].text = WindowText.Number(HeroRecordTraits.RankValue(record));
        statLabels[5].text = HeroViews.Whole(unit.GetValue100011());
        statLabels[6].text = HeroViews.Whole(unit.GetValue100012());
        statLabels[7].text = HeroViews.Whole(unit.GetValue100013());
        statLabels[8].text = HeroViews.Whole(unit.GetValue100014());
    }

    // The first `grade` stars, kept centred: the stars' parent moves right by
    // half a star's width and gap for every star not shown.
    public void DrawStars(int grade)
    {
        Transform parent = StarsParent();
        if (parent == null)
            return;
        parent.localPosition = starsOrigin;
        HeroViews.ShowStars(starSprites, grade);
        int count = starSprites.Length;
        if (count < 1 || starSprites[0] == null)
            return;
        float step = 0.5f * (starSprites[0].transform.localScale.x + 1f);
        parent.localPosition = starsOrigin + new Vector3((count - grade) * step, 0f, 0f);
    }

    public void DrawDetails(BaseItemData unit)
    {
        HeroPrototype record = unit.prototype;
        DrawSkills(record);
        if (linkedPanel == null || unlockPanel == null || descriptionPanel == null)
            return;
        float y = linkedPanel.transform.localPosition.y;
        y = SizeSection(linkedPanel, linkedBackground, HeroRecordTraits.BondIds(record).Count, y, false);
        DrawBonds(unit.bondEntries);

        Dictionary<int, int> requirements = HeroRecordTraits.UnlockRequirements(record);
        y = SizeSection(unlockPanel, unlockBackground, requirements.Count, y, true);
        DrawUnlocks(unit.unlockEntries, requirements);

        MoveTo(descriptionPanel, y);
        SetHeight(descriptionBackground, DescriptionHeight);
        Placeholder(descriptionPanel, SecondActivePrefix + record.Description + ClosingText, RowDepth, RowLines);
    }

    private void DrawSkills(HeroPrototype record)
    {
        for (int i = 0; i < skillNameLabels.Length && i < skillTextLabels.Length; i++)
        {
            int skillId = i < record.SkillIds.Count ? record.SkillIds[i] : 0;
            // A hero of one skill leaves the second's place empty.
            SkillPrototype skill = skillId != 0 ? PrototypeManager.Instance.GetPrototype<SkillPrototype>(skillId) : null;
            if (skill == null)
            {
                skillNameLabels[i].text = string.Empty;
                skillTextLabels[i].text = string.Empty;
                continue;
            }
            skillNameLabels[i].text = skill.Name;
            skillTextLabels[i].text = skill.Description;
        }
    }

    // The section at y (moved there unless it is the first), as tall as its
    // rows; answers where the next one starts.
    private static float SizeSection(Component panel, Component background, int rows, float y, bool move)
    {
        if (move)
            MoveTo(panel, y);
        int shown = rows < MinimumRows ? MinimumRows : rows;
        SetHeight(background, RowHeight * shown);
        return y - RowHeight * shown - SectionGap;
    }

    private void DrawBonds(List<FriendshipFlag> bonds)
    {
        if (bonds.Count == 0)
        {
            Placeholder(linkedPanel, InactivePrefix + WindowText.Text(NoBondsText) + ClosingText, PlaceholderDepth,
                        PlaceholderLines);
            return;
        }
        for (int j = 0; j < bonds.Count; j++)
        {
            FriendshipFlag bond = bonds[j];
            string prefix = bond.active ? ActivePrefix : InactivePrefix;
            string name = bond.bond != null ? bond.bond.Name : string.Empty;
            string text = bond.bond != null ? bond.bond.Description : string.Empty;
            Row(linkedPanel, j, prefix + name + ClosingText, prefix + text + ClosingText);
        }
    }

    private void DrawUnlocks(List<UnlockEntry> unlocks, Dictionary<int, int> requirements)
    {
        if (unlocks.Count == 0)
        {
            Placeholder(unlockPanel, SecondActivePrefix + WindowText.Text(NoUnlocksText) + ClosingText,
                        PlaceholderDepth, PlaceholderLines);
            return;
        }
        for (int k = 0; k < unlocks.Count; k++)
        {
            UnlockEntry entry = unlocks[k];
            string name = entry.config != null ? entry.config.Name : string.Empty;
            string text = entry.config != null ? entry.config.Description : string.Empty;
            if (entry.unlocked)
            {
                Row(unlockPanel, k, ActiveNamePrefix + name + ClosingText, SecondActivePrefix + text + ClosingText);
                continue;
            }
            int required;
            string need = requirements.TryGetValue(entry.entryId, out required) ? WindowText.Number(required) : string.Empty;
            Row(unlockPanel, k, InactivePrefix + name + ClosingText,
                RequirementOpening + need + RequirementClosing + InactivePrefix + text + ClosingText);
        }
    }

    // A section's one wide label: its placeholder, or the description.
    private static void Placeholder(Component panel, string text, int depth, int lines)
    {
        UITextWidget label = GameUtil.CreateLabel(panel.gameObject, new Vector3(NameX, FirstLabelY, 0f),
                                                           LabelScale, WideLineWidth, lines, depth);
        if (label != null)
            label.text = text;
    }

    // Row k of a section: the entry's name, and its text beside it.
    // A row's name on a line of its own over its text, as the skills stand:
    // a bond's or an unlock's name is as long as a sentence at times.
    private static void Row(Component panel, int k, string name, string text)
    {
        float y = FirstLabelY - LabelStep * k;
        UITextWidget left = GameUtil.CreateLabel(panel.gameObject, new Vector3(NameX, y, 0f), LabelScale,
                                                          WideLineWidth, 1, RowDepth);
        if (left != null)
            left.text = name;
        UITextWidget right = GameUtil.CreateLabel(panel.gameObject, new Vector3(NameX, y - NameLineStep, 0f),
                                                           LabelScale, WideLineWidth, RowLines, RowDepth);
        if (right != null)
            right.text = text;
    }

    private static void MoveTo(Component panel, float y)
    {
        Vector3 at = panel.transform.localPosition;
        panel.transform.localPosition = new Vector3(at.x, y, at.z);
    }

    private static void SetHeight(Component background, float height)
    {
        if (background == null)
            return;
        Vector3 scale = background.transform.localScale;
        background.transform.localScale = new Vector3(scale.x, height, 1f);
    }

    private Transform StarsParent()
    {
        if (starSprites == null || starSprites.Length == 0 || starSprites[0] == null)
            return null;
        return starSprites[0].transform.parent;
    }
}
