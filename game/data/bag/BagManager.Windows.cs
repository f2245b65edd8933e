using System;
using System.Collections.Generic;

// The bag's answers as the treasure windows hand them over: each is read
// whole before anything changes (the apply operations parse first), and an
// answer that is missing or does not read is logged and changes nothing,
// instead of stopping the window that observed it.
public partial class BagManager
{
    public const string BadAnswerText = "Bag data of an answer could not be read: ";

    // The fed treasure; the material selection is emptied with it.
    public void ApplyLevelUpResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyFeedResult);
    }

    // The refined treasure in place of the old one.
    public void ApplyRefineResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyTreasureUpdate);
    }

    // A treasure put on: the heroes and treasures it moved between.
    public void ApplyTreasureEquipResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyEquipResult);
    }

    // A treasure taken off: the other hero and treasure it changed.
    public void ApplyTreasureRemoveResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyUnequipResult);
    }

    // The items as they are after a batch sale: the answer's list replaces
    // the bag's items.
    public void ApplyPropsBatchResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyPropsList);
    }

    private static void Guarded(Dictionary<string, object> data, Action<Dictionary<string, object>> apply)
    {
        AnswerGuard.Apply(BadAnswerText, data, apply);
    }
}
