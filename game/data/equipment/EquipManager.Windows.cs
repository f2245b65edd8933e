using System;
using System.Collections.Generic;

// The answers of the equipment windows' requests as the windows hand them
// over. Each is read guarded: an answer that is missing, or a part of one
// that does not read, is logged instead of stopping the window's handler.
public partial class EquipManager
{
    public const string BadAnswerText = "Equipment data of an answer could not be read: ";

    // A piece put on or taken off: the heroes and pieces it moved between.
    public void ApplyTakeOffResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyEquipResult);
    }

    // The piece the shards made and what is left of the shards, each when
    // the answer holds it.
    public void ApplyComposeResponse(Dictionary<string, object> data)
    {
        Guarded(data, delegate(Dictionary<string, object> answer)
        {
            if (answer.ContainsKey(EquipAnswerKeys.Piece))
                ApplyEquipUpdate(answer);
            if (answer.ContainsKey(EquipAnswerKeys.Shard))
                ApplyShardUpdate(answer);
        });
    }

    // The refined piece as the confirmed changes left it.
    public void ApplyRefineResponse(Dictionary<string, object> data)
    {
        Guarded(data, ApplyEquipUpdate);
    }

    // The strengthened piece; the levels each attempt gained (empty when
    // the answer does not read).
    public List<int> ApplyStrengthenResponse(Dictionary<string, object> data)
    {
        List<int> gains = new List<int>();
        Guarded(data, delegate(Dictionary<string, object> answer) { gains = ApplyEquipChange(answer); });
        return gains;
    }

    // An auto-equip for the hero: whether the pieces it wears changed
    // (false for an answer that does not read).
    public bool ApplyAutoEquip(Dictionary<string, object> data, long heroId)
    {
        bool changed = false;
        Guarded(data, delegate(Dictionary<string, object> answer) { changed = ApplyAutoEquipResult(answer, heroId); });
        return changed;
    }

    // An upgrade-all: the pieces it raised and the result list of the window
    // that shows them.
    public void ApplyUpgradeAll(Dictionary<string, object> data)
    {
        Guarded(data, ApplyBatchResult);
    }

    private static void Guarded(Dictionary<string, object> data, Action<Dictionary<string, object>> apply)
    {
        AnswerGuard.Apply(BadAnswerText, data, apply);
    }
}
