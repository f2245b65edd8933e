using System.Collections.Generic;

// Two of the feature managers that the main behaviour starts, standing in
// until the feature managers land: each enables its registration and notes
// the order in which the managers started.
public class ManagerStartJournal
{
    public static readonly List<string> Started = new List<string>();
}

public class StartJournalManager : BaseObject
{
    public StartJournalManager()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        ManagerStartJournal.Started.Add(GetType().Name);
        base.OnStart();
    }
}

public class FeatureManager371 : StartJournalManager
{
}

public class FeatureManager385 : StartJournalManager
{
}
