using System.Collections.Generic;

// Three of the feature managers that the main behaviour starts, standing in
// until the feature managers land: each enables its registration and notes
// the order in which the managers started.
public class ManagerStartJournal
{
    public static readonly List<string> Started = new List<string>();
}

public class CountDownManager : BaseObject
{
    public CountDownManager()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        ManagerStartJournal.Started.Add(GetType().Name);
        base.OnStart();
    }
}

public class FeatureManager371 : CountDownManager
{
}

public class FeatureManager504 : CountDownManager
{
}
