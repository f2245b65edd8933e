using System.Collections.Generic;

// The grade part of the game's static helpers, on the configuration floor
// whose records it reads: the texts that open a name in its grade's colour,
// read from the grade records (grade g, 1 to 6, is named by record
// FirstGradeRecord - 1 + g).
public static partial class GameUtil
{
    public const int FirstGradeRecord = 1000108;
    // A grade no record names (the currencies' grade 0 among them) has no
    // colour to open a name with: nothing goes before the name.
    public const string DefaultGradeText = "";

    private static Dictionary<int, string> s_GradeTexts;

    // Built once, on first use, from the records then loaded; a grade whose
    // record is missing, or is of a class without a grade text, keeps the
    // default text.
    public static string GetGradeString(int grade)
    {
        if (s_GradeTexts == null)
        {
            s_GradeTexts = new Dictionary<int, string>();
            for (int g = 1; g <= 6; g++)
            {
                IGradeTextRecord record =
                    PrototypeManager.Instance.GetPrototype<BasePrototype>(FirstGradeRecord - 1 + g) as IGradeTextRecord;
                if (record != null)
                    s_GradeTexts[g] = record.GradeText;
            }
        }
        string text;
        return s_GradeTexts.TryGetValue(grade, out text) ? text : DefaultGradeText;
    }

    // The next GetGradeString reads the grade records again, as after the
    // configuration tables were loaded anew.
    public static void ResetGradeStrings()
    {
        s_GradeTexts = null;
    }
}
