// The experience a hero of a grade needs to finish a level, as the level-up
// window previews it. Sums run in 64 bits: the cube of a level above about a
// thousand no longer fits in 32.
public static class HeroLevelRules
{
    // Levels are looked for below this.
    public const int LevelLimit = 9999;

    // The experience that completes level n: n(n+1)(2n+1)/6, times the
    // grade's factor.
    public static long ExpForLevel(int n, int grade)
    {
        long level = n;
        return level * (level + 1) * (2 * level + 1) / 6 * GradeFactor(grade);
    }

    public static int GradeFactor(int grade)
    {
        switch (grade)
        {
            case 3: return 8;
            case 4: return 10;
            case 5: return 12;
            default: return 1;
        }
    }

    // Where an ordinary hero's bar stands after the gain, by the bar's own
    // widths (as the game server levels it): the level reached, never past
    // the cap (the player's level, whose end the server keeps the hero
    // under), and the share of that level's bar filled. A gain that would
    // carry the hero past the cap fills the cap's bar, and capped says so.
    public static int Reach(HeroItemData hero, long gain, int cap, out float ratio, out bool capped)
    {
        int level = hero.level;
        double into = hero.GetExpValue() + (double)gain;
        double width = hero.LevelWidthAt(level);
        capped = false;
        while (width > 0 && into >= width && level < LevelLimit)
        {
            if (level >= cap)
            {
                capped = true;
                into = width;
                break;
            }
            into -= width;
            level++;
            width = hero.LevelWidthAt(level);
        }
        ratio = width > 0 ? (float)(into / width) : 1f;
        return level;
    }

    // The first level from start on whose total the experience has not
    // reached; start when every level below the limit is reached.
    public static int FindLevel(int grade, long exp, int start)
    {
        for (int i = start; i < LevelLimit; i++)
        {
            if (exp < ExpForLevel(i, grade))
                return i;
        }
        return start;
    }
}
