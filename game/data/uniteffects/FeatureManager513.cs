using System;
using System.Collections.Generic;

// The unlock entries of the unit records: the entries a hero prototype lists
// with the advancement count that unlocks each, the attribute values of the
// unlocked ones in the unit's group 2, and the unit effects they carry, which
// the battle hands to a battle unit. It keeps no data of its own: the entries
// live in their unit record.
public class FeatureManager513 : BaseObject
{
    public const int UnlockGroup = 2;
    public const string EffectErrorText = "An unlock entry's effect is not configured right: ";

    public FeatureManager513()
    {
        SetState(EnumObjectState.Initialized);
        SetEnabled(true);
    }

    public static FeatureManager513 Find()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager513>();
    }

    // Builds and appends the unit's entries, from its hero prototype's unlock
    // table (entry id -> required advancement count) in the table's order.
    public void BuildUnlockEntries(BaseItemData unit)
    {
        if (unit == null)
            return;
        HeroPrototype proto = unit.prototype ?? PrototypeManager.Instance.GetPrototype<HeroPrototype>(unit.prototypeId);
        if (proto == null)
            return;
        foreach (KeyValuePair<int, int> row in proto.MapJ)
        {
            UnlockEntry entry = new UnlockEntry();
            entry.entryId = row.Key;
            entry.requiredAdvance = row.Value;
            entry.unlocked = unit.advance >= entry.requiredAdvance;
            entry.config = Record(entry.entryId);
            if (entry.unlocked)
                Unlock(unit, entry);
            unit.unlockEntries.Add(entry);
        }
    }

    // The handler of a unit record's change: unlocks the entries that the
    // unit's advancement count reaches now. Entries unlocked already are
    // left alone, so nothing is added twice.
    public void RefreshUnlockEntries(Notification n)
    {
        BaseItemData unit = n != null ? n.Data as BaseItemData : null;
        if (unit == null)
            return;
        foreach (UnlockEntry entry in unit.unlockEntries)
        {
            if (entry.unlocked)
                continue;
            entry.unlocked = unit.advance >= entry.requiredAdvance;
            if (entry.unlocked)
                Unlock(unit, entry);
        }
    }

    public void ApplyUnitEffects(IEffectReceiver receiver, BaseItemData unit)
    {
        Apply(receiver, unit, false);
    }

    public void ApplySideEffects(IEffectReceiver receiver, BaseItemData unit)
    {
        Apply(receiver, unit, true);
    }

    private static void Apply(IEffectReceiver receiver, BaseItemData unit, bool side)
    {
        if (receiver == null || unit == null)
            return;
        foreach (UnlockEntry entry in unit.unlockEntries)
        {
            if (!entry.unlocked)
                continue;
            foreach (UnitEffect effect in entry.effects)
            {
                if (side)
                    receiver.ApplySideEffect(effect);
                else
                    receiver.ApplyEffect(effect);
            }
        }
    }

    // A missing record, or one of another table, unlocks nothing.
    private static UnlockEntryPrototype Record(int id)
    {
        BasePrototype record;
        PrototypeManager.Instance.RecordsById.TryGetValue(id, out record);
        return record as UnlockEntryPrototype;
    }

    private static void Unlock(BaseItemData unit, UnlockEntry entry)
    {
        UnlockEntryPrototype config = entry.config as UnlockEntryPrototype;
        if (config == null)
            return;
        foreach (KeyValuePair<int, float> value in config.Attributes)
            unit.AddAttribute(UnlockGroup, value.Key, value.Value);
        foreach (string text in config.EffectTexts)
        {
            UnitEffect effect = CreateEffect(text);
            if (effect != null)
                entry.effects.Add(effect);
        }
    }

    // "Class,param": the class is found by name among the game's classes and
    // must be a unit effect, since the tables come from the server. A text
    // that names no unit effect, lacks its parameter, or whose parameter does
    // not parse is logged and gives no effect; the unit keeps its others.
    public static UnitEffect CreateEffect(string text)
    {
        int comma = text != null ? text.IndexOf(',') : -1;
        if (comma < 0)
        {
            LogUtil.LogError(EffectErrorText + text);
            return null;
        }
        Type type = GameUtil.GetType(text.Substring(0, comma));
        if (type == null || type.IsAbstract || !typeof(UnitEffect).IsAssignableFrom(type))
        {
            LogUtil.LogError(EffectErrorText + text);
            return null;
        }
        UnitEffect effect = (UnitEffect)Activator.CreateInstance(type);
        try
        {
            effect.Parse(text.Substring(comma + 1));
        }
        catch (FormatException exception)
        {
            LogUtil.LogError(EffectErrorText + text + " (" + exception.Message + ")");
            return null;
        }
        catch (OverflowException exception)
        {
            LogUtil.LogError(EffectErrorText + text + " (" + exception.Message + ")");
            return null;
        }
        return effect;
    }
}
