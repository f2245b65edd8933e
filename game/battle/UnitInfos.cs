using System.Collections.Generic;
using NexilEngine;

// The stand points of both sides on a battle ground, and its centre.
public class FormationPoints : MonoBehaviour
{
    public static readonly Vector3 StandRaise = new Vector3(0f, 0.01f, 0f);

    public GameObject[] playerPoints = new GameObject[6];
    public GameObject[] enemyPoints = new GameObject[6];
    public GameObject centre;

    // Side 1 is the player's team, any other side the enemies. An index
    // outside 0-5 or an unset point gives the ground's origin.
    public Vector3 GetStandPosition(int side, int index)
    {
        GameObject[] points = side == 1 ? playerPoints : enemyPoints;
        if (points == null || index < 0 || index >= points.Length || points[index] == null)
            return StandRaise;
        return points[index].transform.position + StandRaise;
    }

    public Vector3 GetCentrePosition()
    {
        return centre.transform.position;
    }

    public Vector3 GetCentreEulerAngles()
    {
        return centre.transform.rotation.eulerAngles;
    }
}

// Where one unit of a battle stands and where its values come from. The plain
// form serves units made during a battle, whose fighting values are all 0,
// and the units a scene placement file places (side, index, slot by its
// two numbers and the derived one).
public class BaseUnitInfo : IPlacedUnit
{
    public List<SkillItem> skillItems;
    public BaseItemData record;
    public HeroPrototype prototype;
    public Vector3 position;
    public Vector3 rotation;
    public int prototypeId;
    public int slot;
    public int side;
    public int index;
    public long heroId;

    public BaseUnitInfo()
    {
        skillItems = new List<SkillItem>();
        heroId = -1;
    }

    public int PrototypeId
    {
        get { return prototypeId; }
    }

    public void Init(int id)
    {
        prototypeId = id;
        prototype = PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
    }

    // ---- as a placement file places it ----

    Vector3 IPlacedUnit.Position
    {
        get { return position; }
        set { position = value; }
    }

    void IPlacedUnit.SetRecordId(int id)
    {
        Init(id);
    }

    int IPlacedUnit.ValueA
    {
        get { return side; }
        set { side = value; }
    }

    int IPlacedUnit.ValueB
    {
        get { return index; }
        set { index = value; }
    }

    int IPlacedUnit.DerivedValue
    {
        get { return slot; }
        set { slot = value; }
    }

    void IPlacedUnit.ClearReference()
    {
        record = null;
    }

    // The unit effects of the record's unlocked entries, handed to the target
    // for its side; without the unlock manager there are none.
    public virtual void ApplySkillEffects(object target)
    {
        FeatureManager513 unlocks = FeatureManager513.Find();
        if (unlocks != null)
            unlocks.ApplySideEffects(target as IEffectReceiver, record);
    }

    // The same effects, handed to the target for itself.
    public virtual void ApplySkills(object target)
    {
        FeatureManager513 unlocks = FeatureManager513.Find();
        if (unlocks != null)
            unlocks.ApplyUnitEffects(target as IEffectReceiver, record);
    }

    public virtual float GetAttribute(int id)
    {
        return record.GetGroup2Attribute(id);
    }

    public virtual int GetKind()
    {
        return record.kind;
    }

    public virtual float GetAttribute10005()
    {
        return 0f;
    }

    public virtual float GetAttribute10004()
    {
        return 0f;
    }

    public virtual float GetAttribute100014()
    {
        return 0f;
    }

    public virtual float GetAttribute100013()
    {
        return 0f;
    }

    public virtual float GetAttribute100011()
    {
        return 0f;
    }

    public virtual float GetAttribute100012()
    {
        return 0f;
    }
}

// A unit backed by a record's computed attributes, asked again on every call.
public abstract class RecordUnitInfo : BaseUnitInfo
{
    public override float GetAttribute10005()
    {
        return record.GetValue10005();
    }

    public override float GetAttribute10004()
    {
        return record.GetValue10004();
    }

    public override float GetAttribute100014()
    {
        return record.GetValue100014();
    }

    public override float GetAttribute100013()
    {
        return record.GetValue100013();
    }

    public override float GetAttribute100011()
    {
        return record.GetValue100011();
    }

    public override float GetAttribute100012()
    {
        return record.GetValue100012();
    }
}

// A unit backed by a stage-enemy record.
public class EnemyUnitInfo : RecordUnitInfo
{
}

// A hero of the player's: its attack raised by the bonus factor, computed in
// double and stored as float.
public class HeroUnitInfo : RecordUnitInfo
{
    public float bonusFactor;

    public override float GetAttribute100012()
    {
        return (float)((double)record.GetValue100012() * (1.0 + bonusFactor));
    }
}

// Another player's unit as the server sent it. A key the snapshot lacks, or a
// value of another type, reads as 0.
public class SnapshotUnitInfo : BaseUnitInfo
{
    public BattleUnitSnapshot snapshot;

    public override void ApplySkills(object target)
    {
        FightSprite sprite = target as FightSprite;
        if (sprite == null)
            return;
        List<int> ids = snapshot.slotIds;
        List<int> taken = new List<int>();
        if (ids.Count > 4 && ids[4] != -1)
            taken.Add(4);
        if (ids.Count > 3 && ids[3] != -1)
            taken.Add(3);
        taken.Add(0);
        taken.Add(1);
        taken.Add(2);
        for (int n = 0; n < taken.Count; n++)
        {
            int i = taken[n];
            if (i >= ids.Count)
                continue;
            SkillItem item = SkillItem.Create(ids[i]);
            if (item != null)
                item.slot = i;
            while (sprite.skills.Count <= i)
                sprite.skills.Add(null);
            sprite.skills[i] = item;
        }
        // The unit's buffs, each made anew from its record.
        List<int> effects = snapshot.itemIds;
        for (int i = 0; i < effects.Count; i++)
        {
            Buff buff = Buff.Create(effects[i]);
            if (buff != null)
                sprite.AddEffect(buff);
        }
    }

    public override float GetAttribute(int id)
    {
        return ReadFloat(snapshot.allProperties, id);
    }

    public override int GetKind()
    {
        PropertyItem item;
        if (snapshot.allProperties.TryGetValue(100099, out item) && item.Value is int)
            return (int)item.Value;
        return 0;
    }

    public override float GetAttribute10005()
    {
        return ReadFloat(snapshot.allProperties, 10005);
    }

    public override float GetAttribute10004()
    {
        return ReadFloat(snapshot.allProperties, 10004);
    }

    public override float GetAttribute100014()
    {
        return ReadFloat(snapshot.allProperties, 100014);
    }

    public override float GetAttribute100013()
    {
        return ReadFloat(snapshot.allProperties, 100013);
    }

    public override float GetAttribute100011()
    {
        return ReadFloat(snapshot.allProperties, 100096);
    }

    public override float GetAttribute100012()
    {
        return ReadFloat(snapshot.allProperties, 100012);
    }

    private static float ReadFloat(Dictionary<int, PropertyItem> table, int key)
    {
        PropertyItem item;
        if (table.TryGetValue(key, out item) && item.Value is float)
            return (float)item.Value;
        return 0f;
    }
}

// The unit infos of one enemy wave, in the order they were built.
public class WaveInfo
{
    public List<BaseUnitInfo> units = new List<BaseUnitInfo>();
}
