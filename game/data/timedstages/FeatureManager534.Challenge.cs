using System.Collections.Generic;

// What the challenge windows ask of the tower challenge: five state-changing
// requests (the server answers each with a new state), the timed entries and
// the texts the windows show. Only these names are the windows'; the requests
// are the manager's five plain ones.
public partial class FeatureManager534
{
    // The floor where a reset is refused.
    public const int NoResetLevelId = 10481001;
    public const string UnknownConditionText = "A floor's clear condition is of no known kind: ";

    public void Reset()
    {
        SendRequestA();
    }

    public void StartAutoRun()
    {
        SendRequestB();
    }

    public void StopAutoRun()
    {
        SendRequestC();
    }

    public void ClaimTier()
    {
        SendRequestD();
    }

    public void BuyRuns()
    {
        SendRequestE();
    }

    // A timed entry is bought by fighting its record.
    public void BuyTimedGoods(BasePrototype goods, FeatureManager534Entry entry)
    {
        EnterStage(goods, entry);
    }

    public List<FeatureManager534Entry> TimedGoods
    {
        get { return state != null ? state.entries : null; }
    }

    public bool HasTimedGoods()
    {
        return HasEntries();
    }

    // The current floor's clear condition; a kind without a text reads empty
    // (logged) instead of stopping the window.
    public string GetStageValueText()
    {
        if (stage == null)
            return string.Empty;
        int kind = TimedStageTraits.ConditionKind(stage);
        if (!conditionTexts.ContainsKey(kind))
        {
            LogUtil.LogWarning(UnknownConditionText + kind);
            return string.Empty;
        }
        return GetConditionText(kind);
    }

    // Null for an id of no floor.
    public static TowerPrototype FindFloor(int id)
    {
        return FindStage(id);
    }

    // The automatic run's countdown to its next floor.
    public string GetProgressText()
    {
        return GetRemainingTimeText();
    }
}
