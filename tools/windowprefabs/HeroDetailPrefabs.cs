using NexilEngine;

// The prefabs of the windows that show one hero: the unit detail, the
// advance and its result, the shard sources, and the lineup hero picker
// (both forms) with its row.
public static class HeroDetailPrefabs
{
    public static readonly Vector4 SourceClip = new Vector4(0f, 0f, 600f, 420f);
    public static readonly Vector4 MaterialClip = new Vector4(0f, 0f, 560f, 110f);
    public static readonly Vector4 PickerClip = new Vector4(0f, -300f, 640f, 600f);

    // Type 12: grade sprites, kind, name, advance, nine values, six stars, two
    // skills, the three run-time sections (bonds, unlocks, description) each
    // over its background, and the buttons; the lower half moves down on
    // squarer screens.
    public static GameObject UnitDetailWindow(PrefabBuilder build)
    {
        Window860 window = build.Window<Window860>("Window860");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.changeButton = build.Button(root, "Change", -180f, -455f, 100f, 50f);
        window.advanceButton = build.Button(root, "Advance", -60f, -455f, 100f, 50f);
        window.trainButton = build.Button(root, "Train", 60f, -455f, 100f, 50f);
        window.lineupButton = build.Button(root, "Lineup", 180f, -455f, 100f, 50f);
        window.gradeSprite1 = build.Sprite(root, "GradeIcon", -200f, 330f);
        window.gradeSprite2 = build.Sprite(root, "GradeFrame", -200f, 330f);
        window.kindSprite = build.Sprite(root, "Kind", -150f, 330f);
        window.nameLabel = build.Label(root, "Name", -100f, 330f);
        // The bare advance count read as a stray number beside the name.
        TextLabels.RightCaption(build, root, "AdvanceCaption", 90f, 330f, global::HeroAdvanceWindow.AdvanceCaptionText);
        window.stageLabel = build.Label(root, "Advance", 110f, 330f);
        window.starSprites = HeroPrefabs.Stars(build, root, -60f, 300f, 6);
        // The nine values in two columns, a line apart, each after its name.
        for (int i = 0; i < window.statLabels.Length; i++)
        {
            bool first = i < StatColumnRows;
            float y = 265f - 28f * (i % StatColumnRows);
            TextLabels.Caption(build, root, "Caption" + i, first ? -250f : 60f, y, StatCaptionTexts[i]);
            window.statLabels[i] = build.Label(root, "Value" + i, first ? -120f : 240f, y);
        }
        // The lower half in the units the window lays its run-time sections
        // out in (rows 30 apart, labels of size 10): half the design
        // screen's, so the half is drawn twice as large.
        GameObject lower = build.Child(root, "Lower", 0f, 0f);
        lower.transform.localScale = new Vector3(LowerScale, LowerScale, 1f);
        window.aspectShifted = lower.transform;
        for (int i = 0; i < 2; i++)
        {
            window.skillNameLabels[i] = build.LeftLabel(lower, "SkillName" + i, -165f, 60f - 34f * i);
            window.skillNameLabels[i].transform.localScale = new Vector3(13f, 13f, 1f);
            window.skillTextLabels[i] = build.LeftLabel(lower, "SkillText" + i, -165f, 47f - 34f * i);
            window.skillTextLabels[i].transform.localScale = new Vector3(12f, 12f, 1f);
            window.skillTextLabels[i].lineWidth = 330;
        }
        window.linkedPanel = Section(build, lower, "Bonds", -25f, out window.linkedBackground);
        window.unlockPanel = Section(build, lower, "Unlocks", -105f, out window.unlockBackground);
        window.descriptionPanel = Section(build, lower, "Description", -185f, out window.descriptionBackground);
        return window.gameObject;
    }

    public const float LowerScale = 2f;
    public const int StatColumnRows = 5;
    // The values' names, in the order the window fills its value labels.
    public static readonly int[] StatCaptionTexts =
    {
        global::HeroAdvanceWindow.RankCaptionText, global::HeroAdvanceWindow.LevelCaptionText, HeroStatsAtLevel.HpScale,
        HeroStatsAtLevel.Ratio0, HeroStatsAtLevel.Ratio1, HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack,
        HeroStatsAtLevel.Defence0, HeroStatsAtLevel.Defence1,
    };

    private static Component Section(PrefabBuilder build, GameObject parent, string name, float y,
                                     out Component background)
    {
        GameObject section = build.Child(parent, name, 0f, y);
        UISpriteWidget back = build.Sprite(section, "Background", 0f, 0f, "panel");
        back.kind = UISpriteWidget.UISpriteKind.Sliced;
        back.transform.localScale = new Vector3(280f, 30f, 1f);
        background = back.transform;
        return section.transform;
    }

    // Type 13: back, the two models over the now and after columns (name,
    // advance, rank, level, four totals) with the rows' captions between
    // them, the gold it costs, the material strip and the advance button;
    // the after column and the strip are the part hidden at the last
    // advance. The second back is the strip along the screen's bottom edge.
    public const float AdvanceColumnX = 190f;
    public const float AdvanceFirstRow = -20f;
    public const float AdvanceRowStep = 36f;

    public static GameObject HeroAdvanceWindow(PrefabBuilder build)
    {
        HeroAdvanceWindow window = build.Window<HeroAdvanceWindow>("HeroAdvanceWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.backButton1 = build.Button(root, "Back", -280f, 580f, 120f, 56f);
        window.backButton2 = build.Button(root, "Shade", 0f, -600f, 720f, 80f);
        Column(build, root, window, 0, -AdvanceColumnX);
        GameObject next = build.Sprite(root, "NextStage", 0f, 0f).gameObject;
        window.nextStagePart = next.GetComponent<UIWidget>();
        Column(build, next, window, 1, AdvanceColumnX);
        int[] captions = global::HeroAdvanceWindow.RowCaptionTexts;
        for (int i = 0; i < captions.Length; i++)
            TextLabels.Caption(build, root, "Caption" + i, 0f, AdvanceFirstRow - AdvanceRowStep * (i + 1), captions[i]);
        TextLabels.RightCaption(build, root, "CostCaption", -20f, -330f, global::HeroAdvanceWindow.GoldCaptionText);
        window.costLabel = DrawPrefabs.LeftLabel(build, root, "Cost", 20f, -330f);
        // In a box of its own: fitting a list to the screen scales what it sits in.
        GameObject materials = build.Child(next, "MaterialsBox", 0f, 0f);
        window.materialPanel = build.Scroll(materials, "Materials", 0f, -400f, MaterialClip).clip;
        GameObject advance = build.Button(root, "Advance", 0f, -490f, 200f, 64f);
        window.advanceButton = advance.AddComponent<UIButtonTint>();
        return window.gameObject;
    }

    private static void Column(PrefabBuilder build, GameObject parent, HeroAdvanceWindow window, int i, float x)
    {
        UITextWidget[][] rows =
        {
            window.stageLabels, window.rankLabels, window.levelLabels, window.attr100011Labels, window.attr100012Labels,
            window.attr100013Labels, window.attr100014Labels,
        };
        string[] names = { "Advance", "Rank", "Level", "Hp", "Attack", "Defence", "SecondDefence" };
        window.nameLabels[i] = build.Label(parent, "Name" + i, x, AdvanceFirstRow);
        for (int r = 0; r < rows.Length; r++)
            rows[r][i] = build.Label(parent, names[r] + i, x, AdvanceFirstRow - AdvanceRowStep * (r + 1));
    }

    // Type 152: a dialog of its own size: the level and four totals before
    // and after, each row's caption, the unlock and its caption, and the
    // confirm button.
    public static GameObject HeroUpgradeResultWindow(PrefabBuilder build)
    {
        HeroUpgradeResultWindow window = build.Window<HeroUpgradeResultWindow>("HeroUpgradeResultWindow");
        GameObject root = window.rootWidget.gameObject;
        // As wide as the screen: the city's side buttons stand under the
        // result when the window that asked for it has stepped aside.
        ScreenBackdrop.Make(build, root, 0f, -20f, ScreenBackdrop.ScreenWidth, 560f);
        int[] captions =
        {
            global::HeroAdvanceWindow.LevelCaptionText, HeroStatsAtLevel.Hp, HeroStatsAtLevel.Attack, HeroStatsAtLevel.Defence0,
            HeroStatsAtLevel.Defence1,
        };
        for (int r = 0; r < captions.Length; r++)
            TextLabels.Caption(build, root, "Caption" + r, -190f, 160f - 40f * r, captions[r]);
        for (int i = 0; i < 2; i++)
        {
            float x = 20f + 180f * i;
            window.levelLabels[i] = build.Label(root, "Level" + i, x, 160f);
            window.attr100011Labels[i] = build.Label(root, "Hp" + i, x, 120f);
            window.attr100012Labels[i] = build.Label(root, "Attack" + i, x, 80f);
            window.attr100013Labels[i] = build.Label(root, "Defence" + i, x, 40f);
            window.attr100014Labels[i] = build.Label(root, "SecondDefence" + i, x, 0f);
        }
        window.unlockCaption = build.Sprite(root, "UnlockCaption", -190f, -60f);
        window.unlockNameLabel = build.Label(root, "Unlock", 60f, -60f);
        GameObject confirm = build.Button(root, "Confirm", 0f, -200f, 200f, 64f);
        window.confirmButton = confirm.AddComponent<UIButtonTint>();
        return window.gameObject;
    }

    // Type 49: the shard's framed icon, name, description and grade, the
    // list of acts it drops in with its empty hint (hidden), and back.
    public static GameObject ShardSourceWindow(PrefabBuilder build)
    {
        ShardSourceWindow window = build.Window<ShardSourceWindow>("ShardSourceWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.secondSprite = build.Sprite(root, "Frame", -200f, 320f);
        window.iconSprite = build.Sprite(window.secondSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", -120f, 340f);
        window.descriptionLabel = build.Label(root, "Description", -120f, 310f);
        window.gradeLabel = build.Label(root, "Grade", 200f, 340f);
        window.listPanel = build.Scroll(root, "Stages", 0f, 0f, SourceClip).clip;
        window.emptyHint = HeroPrefabs.Hidden(build.Sprite(root, "Empty", 0f, 0f).gameObject).GetComponent<UIWidget>();
        return window.gameObject;
    }

    // Type 15 over a list view, and its close button.
    public static GameObject LineupHeroPickerWindow(PrefabBuilder build)
    {
        LineupHeroPickerWindow window = build.Window<LineupHeroPickerWindow>("LineupHeroPickerWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        GameObject list = build.Child(root, "Heroes", 0f, 320f);
        window.tableView = list.AddComponent<TableView>();
        window.tableView.cellWidth = HeroPrefabs.RowWidth;
        window.tableView.cellHeight = HeroPrefabs.RowHeight;
        window.tableView.dragPanel = build.Scroll(list, "Scroll", 0f, 0f, PickerClip).scroll;
        return window.gameObject;
    }

    // Type 15 with rows placed by the window under one clipped list.
    public static GameObject LineupHeroPickerTweenWindow(PrefabBuilder build)
    {
        LineupHeroPickerTweenWindow window = build.Window<LineupHeroPickerTweenWindow>("LineupHeroPickerTweenWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 80f, 60f);
        window.listPanel = build.Scroll(root, "Heroes", 0f, 0f, SourceClip).clip;
        return window.gameObject;
    }

    // A picker row: portrait in its frame with the corner sprite, three level
    // digits, six stars, name, rank, advance, kind, and the detail and
    // select buttons.
    public static GameObject LineupHeroCell(PrefabBuilder build)
    {
        LineupHeroCell cell = build.Cell<LineupHeroCell>("LineupHeroCell");
        GameObject root = cell.gameObject;
        HeroPrefabs.Box(build, root);
        cell.secondSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.secondSprite.gameObject, "Icon", 0f, 0f);
        cell.thirdSprite = build.Sprite(cell.secondSprite.gameObject, "Corner", 30f, 30f);
        cell.levelDigits = HeroPrefabs.Digits(build, root, -270f, -35f);
        cell.starSprites = HeroPrefabs.Stars(build, root, -60f, -15f, 6);
        cell.nameLabel = build.Label(root, "Name", -180f, 25f);
        cell.rankLabel = build.Label(root, "Rank", -180f, -15f);
        cell.stageLabel = build.Label(root, "Advance", 60f, 25f);
        cell.kindSprite = build.Sprite(root, "Kind", -210f, 25f);
        cell.detailButton = build.Button(root, "Detail", -250f, 0f, 90f, 90f);
        cell.selectButton = build.Button(root, "Select", 240f, 0f, 100f, 60f);
        return root;
    }
}
