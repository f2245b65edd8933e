// Case tables of the record tests, each a built-in copy under a file name of
// its own (the test resources find the first asset added under a path).
internal static class RecordTables
{
    private static int s_Loads;

    public static bool Load(string recordClass, params string[] records)
    {
        return LoadText(SampleConfigSet.Table(recordClass, records));
    }

    public static bool LoadText(string table)
    {
        string name = ConfigVersionManager.ConfigPrefix + "RecordCases" + (++s_Loads) + ".xml";
        SampleConfigSet.AddBuiltIn(name, table);
        return PrototypeManager.Instance.LoadTable(name);
    }

    // A whole table (the sample data's own, say) that must load.
    public static void Install(string table)
    {
        NUnit.Framework.Assert.IsTrue(LoadText(table), table);
    }

    // The one record of a case table, or null when the table failed.
    public static T LoadOne<T>(int id, string attributes) where T : BasePrototype
    {
        if (!Load(typeof(T).Name, "Id=\"" + id + "\" " + attributes))
            return null;
        return PrototypeManager.Instance.GetPrototype<T>(id);
    }

    // The full second share of the sample set, loaded as the game would.
    public static void InstallSecondShare()
    {
        SampleConfigSet.Install();
        SampleConfigSet.LoadStartUp();
        NUnit.Framework.Assert.IsTrue(SampleConfigSet.LoadGameTables());
    }
}
