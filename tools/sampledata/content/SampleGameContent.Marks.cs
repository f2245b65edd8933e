using System.Collections.Generic;

// The windows' own marks (a lock, a state, a medal, a chapter's number), by
// the sprite names the windows give them: drawn into the sample atlas beside
// the records' icons, so that no window shows an empty plate where its mark
// belongs. A mark that only repeats another, or that shows nothing, is an
// alias of the resources (SampleResources.SpriteAliases) rather than a
// picture of its own.
public static partial class SampleGameContent
{
    public const string MarkKind = "mark";
    public const string StarKind = "star";
    public const string LockKind = "lock";
    public const string MedalKind = "medal";
    public const string TickKind = "tick";
    public const string PlusKind = "plus";
    // The tick the windows' marks of a thing claimed, done or ticked show
    // (the window prefabs' tick sprite).
    public const string TickSprite = "tick";
    public const string GiftKind = "gift";
    // A present, red with a gold ribbon: a level gift waiting to be claimed.
    public const string LevelGiftPicture = "level_gift";
    // A mark's shape alone, without letters over it.
    public const string NoLabel = "-";

    public static string ActEventSprite(int picture)
    {
        return string.Format(System.Globalization.CultureInfo.InvariantCulture, PveStageCell.EventSpriteFormat, picture);
    }

    public static List<IconEntry> MarkIcons()
    {
        List<IconEntry> marks = new List<IconEntry>();
        marks.Add(new IconEntry(TextConst.lockSprites[1], LockKind, 0, NoLabel));
        // A grade's badge in the grade's colour, inside the grade's frame
        // (the frame alone read as an empty box beside a hero's name).
        for (int grade = 1; grade <= TextConst.gradeIcons.Length; grade++)
            marks.Add(new IconEntry(TextConst.gradeIcons[grade - 1], MarkKind, grade, NoLabel));
        marks.Add(new IconEntry(TextConst.starSprites[0], StarKind, 0, NoLabel));
        marks.Add(new IconEntry(TextConst.starSprites[1], StarKind, 3, NoLabel));
        // A new entry, one done; an act cleared, an act with every star.
        marks.Add(new IconEntry(TextConst.stateSprites[0], MarkKind, 2, "NEW"));
        marks.Add(new IconEntry(TextConst.stateSprites[2], MarkKind, 5, "OK"));
        marks.Add(new IconEntry(PveStageCell.StateSprites[1], MarkKind, 2, "OK"));
        marks.Add(new IconEntry(PveStageCell.StateSprites[2], StarKind, 5, NoLabel));
        // A stage to fight, on the button that opens it.
        marks.Add(new IconEntry(PveActStageCell.OpenSprite, MarkKind, 5, "GO"));
        // The act's offers, on its row of the stage selection: the timed
        // package's picture and the VIP package's (their records' picture
        // numbers); without them their buttons stood as bare plates.
        marks.Add(new IconEntry(ActEventSprite(LimitPackagePicture), MarkKind, 5, "BUY"));
        marks.Add(new IconEntry(ActEventSprite(LimitVipPackagePicture), MarkKind, 4, "VIP"));
        // The chapter's number: the digits 1 to 9 and ten (its prefix and
        // suffix, words of another script, show nothing).
        for (int i = 0; i < 10; i++)
            marks.Add(new IconEntry(TextConst.chapterNumberSprites[i], MarkKind, 0, Text(i + 1)));
        string[] kinds = { "N", "E", "B" };
        int[] kindGrades = { 1, 4, 6 };
        for (int i = 0; i < kinds.Length; i++)
            marks.Add(new IconEntry(TextConst.stageKindSprites[i], MarkKind, kindGrades[i], kinds[i]));
        // Ranks 1 to 3: gold, silver, bronze.
        int[] medalGrades = { 5, 0, 6 };
        for (int i = 0; i < TextConst.medalSprites.Length; i++)
            marks.Add(new IconEntry(TextConst.medalSprites[i], MedalKind, medalGrades[i], Text(i + 1)));
        marks.Add(new IconEntry(TextConst.switchSprites[0], MarkKind, 2, "ON"));
        // The grey mark: a setting switched off; a mark of its own size in
        // grey, no letters. The city's level gift names it too, and reads it
        // in an atlas of its own as the present (SampleResources.LevelGiftAtlas).
        marks.Add(new IconEntry(TextConst.switchSprites[1], MarkKind, 0, NoLabel));
        marks.Add(new IconEntry(LevelGiftPicture, GiftKind, 6, NoLabel));
        // The battles hub's entries beside their names: the challenge, the
        // arena, the tower and the battle souls (without them each row
        // began with an empty place).
        string[] hubLabels = { "CH", "AR", "TW", "BS" };
        int[] hubGrades = { 4, 6, 3, 5 };
        for (int i = 0; i < ActivityHubWindow.EntryIconSprites.Length; i++)
            marks.Add(new IconEntry(ActivityHubWindow.EntryIconSprites[i], MedalKind, hubGrades[i], hubLabels[i]));
        marks.Add(new IconEntry(MonthlyPackWindow.OwnedSprite, MarkKind, 2, "OWN"));
        marks.Add(new IconEntry(CarouselTexts.LastPageSprite, MarkKind, 4, "BD"));
        marks.Add(new IconEntry(DrawOptionItem.KindSprites[0], MarkKind, 3, "T"));
        marks.Add(new IconEntry(DrawOptionItem.KindSprites[3], MarkKind, 4, "10"));
        // A unit's camp and career by their numbers; a chest shut (gold) and open.
        for (int i = 0; i < TextConst.campSprites.Length; i++)
            marks.Add(new IconEntry(TextConst.campSprites[i], MarkKind, 6, Text(i + 1)));
        for (int i = 0; i < TextConst.careerSprites.Length; i++)
            marks.Add(new IconEntry(TextConst.careerSprites[i], MarkKind, 1, Text(i + 1)));
        marks.Add(new IconEntry(TextConst.boxSprites[0], MarkKind, 5, "BOX"));
        marks.Add(new IconEntry(TextConst.boxSprites[1], MarkKind, 0, "BOX"));
        int[] counts = { 1, 5, 10 };
        for (int i = 0; i < EquipRefineWindow.CountSprites.Length; i++)
            marks.Add(new IconEntry(EquipRefineWindow.CountSprites[i], MarkKind, 3, Text(counts[i])));
        // A task tier reached (gold) and claimed (green), by its number.
        for (int tier = 1; tier <= 3; tier++)
        {
            marks.Add(new IconEntry(TaskTierSprite(tier, "reached"), MarkKind, 5, Text(tier)));
            marks.Add(new IconEntry(TaskTierSprite(tier, "claimed"), MarkKind, 2, Text(tier)));
        }
        marks.Add(new IconEntry(TickSprite, TickKind, 2, NoLabel));
        // The arena's own entry (where another's challenge button stands)
        // and a legion's vice leader (a silver star beside the post; the
        // leader's, a lucky rank's and the guaranteed draw's gold star is
        // the stage's, SampleResources' aliases); the window prefabs' names.
        marks.Add(new IconEntry("own_entry", MarkKind, 3, "YOU"));
        marks.Add(new IconEntry("legion_deputy", StarKind, 1, NoLabel));
        // A fight's rewards without a bonus, as the bonuses' x2 to x8 read.
        marks.Add(new IconEntry("no_bonus", MarkKind, 0, "x1"));
        // A free place of the lineup, a hero still to add: a green plus (an
        // empty slot's frame, drawn small, read as nothing at all).
        marks.Add(new IconEntry(CarouselTexts.FreePositionSprite, PlusKind, 2, NoLabel));
        // The dark disc a mark of a row's own colour stands on (the
        // leader's gold star on an orange row); the window prefabs' name.
        marks.Add(new IconEntry("mark_plate", MedalKind, 0, NoLabel));
        return marks;
    }

    // The task window's tier sprites ("task_tier2_reached"), which its
    // instances name.
    public static string TaskTierSprite(int tier, string state)
    {
        return "task_tier" + Text(tier) + "_" + state;
    }
}
