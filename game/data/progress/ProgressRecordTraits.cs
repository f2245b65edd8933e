// Which field of the configuration records holds which value of the progress
// list and of the event claims: the tables name their fields by position, so
// this is the one place that says where a progress entry's kind tags and
// threshold, the id-list threshold's count and a reward's required progress
// live. All are catalogue-entry records.
public static class ProgressRecordTraits
{
    public static string KindTag(CatalogEntryPrototype record)
    {
        if (record == null || record.PairsD == null || record.PairsD.Count == 0)
            return null;
        return record.PairsD[0];
    }

    public static int Threshold(CatalogEntryPrototype record)
    {
        return record != null ? record.SettingS : 0;
    }

    public static int Count(CatalogEntryPrototype record)
    {
        return record != null ? record.SettingS : 0;
    }

    public static int RequiredProgress(CatalogEntryPrototype record)
    {
        return record != null ? record.SettingS : 0;
    }
}
