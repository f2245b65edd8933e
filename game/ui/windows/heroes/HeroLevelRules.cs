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
