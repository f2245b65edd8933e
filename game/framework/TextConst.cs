// The fixed texts (sprite names of the game's atlases) that several windows
// index to build their widgets. The arrays are made once, in this order, by
// the static constructor; windows read them directly and must not change them.
public static class TextConst
{
    // By grade - 1, grades 1 to 6; always used together.
    public static readonly string[] gradeIcons;
    public static readonly string[] gradeFrames;
    // By a unit's star, camp and career kinds.
    public static readonly string[] starSprites;
    public static readonly string[] campSprites;
    public static readonly string[] careerSprites;
    // The chapter number glyphs: 0-8 the digits 1 to 9, 9 ten, 10 the prefix, 11 the suffix.
    public static readonly string[] chapterNumberSprites;
    // By a stage's kind; used with the chapter glyphs, the stage frames and the tiers.
    public static readonly string[] stageKindSprites;
    // By an entry's state: new, open, done; the last two states look alike.
    public static readonly string[] stateSprites;
    // Rank backgrounds: 0-2 for ranks 1 to 3, the last for every other rank.
    public static readonly string[] rankSprites;
    public static readonly string[] stageFrameSprites;
    // By a stage's tier, 1 to 3.
    public static readonly string[] tierSprites;
    // Open (a tier that can be fought), locked.
    public static readonly string[] lockSprites;
    // Medals of ranks 1 to 3.
    public static readonly string[] medalSprites;
    // The claim states of a feature reward preview: claimable, claimed, locked.
    public static readonly string[] featureRewardSprites;
    public static readonly string[] boxSprites;
    // The claim states of a level reward preview: claimable, greyed, locked.
    public static readonly string[] levelRewardSprites;
    // A switch on, off (greyed as a level reward is).
    public static readonly string[] switchSprites;

    static TextConst()
    {
        gradeIcons = new[] { "grade_icon_1", "grade_icon_2", "grade_icon_3", "grade_icon_4", "grade_icon_5", "grade_icon_6" };
        gradeFrames = new[] { "grade_frame_1", "grade_frame_2", "grade_frame_3", "grade_frame_4", "grade_frame_5", "grade_frame_6" };
        starSprites = new[] { "star_empty", "star_half", "star_full" };
        campSprites = new[] { "camp_1", "camp_2", "camp_3" };
        careerSprites = new[] { "career_1", "career_2", "career_3" };
        chapterNumberSprites = new[]
        {
            "chapter_1", "chapter_2", "chapter_3", "chapter_4", "chapter_5", "chapter_6",
            "chapter_7", "chapter_8", "chapter_9", "chapter_10", "chapter_prefix", "chapter_suffix"
        };
        stageKindSprites = new[] { "stage_kind_normal", "stage_kind_elite", "stage_kind_boss" };
        stateSprites = new[] { "state_new", "state_open", "state_done", "state_done" };
        rankSprites = new[] { "rank_bg_1", "rank_bg_2", "rank_bg_3", "rank_bg_4", "rank_bg_5", "rank_bg_other" };
        stageFrameSprites = new[] { "stage_frame_normal", "stage_frame_elite", "stage_frame_boss", "stage_frame_locked" };
        tierSprites = new[] { "tier_1", "tier_2", "tier_3" };
        lockSprites = new[] { "lock_open", "lock_closed" };
        medalSprites = new[] { "medal_gold", "medal_silver", "medal_bronze" };
        featureRewardSprites = new[] { "reward_claimed", "reward_claimable", "reward_locked" };
        boxSprites = new[] { "box_closed", "box_open" };
        levelRewardSprites = new[] { "reward_claimed", "sprite_grey", "reward_locked" };
        switchSprites = new[] { "switch_on", "sprite_grey" };
    }
}
