using System.Globalization;

// A timed status on a battle unit, made from its buff record: it lasts a
// number of rounds, may show an effect on the unit, and either damages the
// unit each round or overrides one of its attributes while it lasts. The
// owner (a unit on the ground or a computed unit) attaches it, ticks it once
// a round and releases it when its rounds are spent, when a buff of the same
// kind replaces it or when the owner drops all buffs. A released buff is not
// used again. The record's texts and numbers as a buff reads them: the
// effect value is its first caption ("attribute id,value", the value "%n"
// for a percentage), the effect prefab its second caption, the rounds, the
// kind and the mount point its three numbers, the quality its grade.
public class Buff : EffectObject, IBattleStatusEffect, ISpriteStatusEffect
{
    public const char ValueSeparator = ',';
    public const string PercentMarker = "%";
    public const int HitPoints = 100011;
    public const int Side = 100103;
    public const string UnknownBuffText = "No buff class is made by the effect record ";
    public static readonly int[] FloatAttributes = { 100012, 100013, 100014, 100022, 100094, 100095 };

    public object owner;
    public object source;
    public int rounds;
    public int attributeId;
    public int intValue;
    public float floatValue;
    public float percent;
    public int kind;

    public Buff(EffectPrototype prototype) : base(prototype)
    {
        string effectValue = prototype.CaptionM;
        if (!string.IsNullOrEmpty(effectValue))
        {
            System.Collections.Generic.List<string> parts = GameUtil.Split(effectValue, ValueSeparator);
            if (!int.TryParse(parts[0], NumberStyles.Integer, CultureInfo.InvariantCulture, out attributeId))
                attributeId = 0;
            string value = parts.Count > 1 ? parts[1] : string.Empty;
            if (value.StartsWith(PercentMarker, System.StringComparison.Ordinal))
                float.TryParse(value.Substring(PercentMarker.Length), NumberStyles.Float, CultureInfo.InvariantCulture,
                               out percent);
            else if (IsFloatAttribute(attributeId))
                float.TryParse(value, NumberStyles.Float, CultureInfo.InvariantCulture, out floatValue);
            else
                int.TryParse(value, NumberStyles.Integer, CultureInfo.InvariantCulture, out intValue);
        }
        rounds = prototype.OptionL;
        kind = prototype.Type;
    }

    // A new buff of the effect record's class, or null when the record is
    // missing or names a class that is no buff.
    public static Buff Create(int recordId)
    {
        EffectPrototype record = PrototypeManager.Instance.GetPrototype<EffectPrototype>(recordId);
        Buff buff = null;
        try
        {
            buff = record != null ? record.CreateInstance() as Buff : null;
        }
        catch (System.MissingMethodException)
        {
        }
        if (buff == null)
            LogUtil.LogError(UnknownBuffText + recordId.ToString(CultureInfo.InvariantCulture));
        return buff;
    }

    public static bool IsFloatAttribute(int id)
    {
        return System.Array.IndexOf(FloatAttributes, id) >= 0;
    }

    public string EffectPrefab
    {
        get { return prototype.CaptionN; }
    }

    public int MountPoint
    {
        get { return prototype.OptionM; }
    }

    public object GetOwner()
    {
        return owner;
    }

    public void Attach(object unit)
    {
        owner = unit;
        OnAttach();
    }

    public void Release()
    {
        OnRemove();
        owner = null;
    }

    public int GetRounds()
    {
        return rounds;
    }

    public int GetPrototypeQuality()
    {
        return prototype.Grade;
    }

    public void SetRounds(int n)
    {
        rounds = n;
    }

    protected virtual void OnAttach()
    {
    }

    protected virtual void OnRemove()
    {
    }

    public virtual void Tick()
    {
        rounds--;
    }

    // ---- shared by the kinds ----

    // The buff's effect on a unit on the ground, at its mount point (null
    // when it shows none), and one extra round for a buff put on the unit
    // whose turn it is, so that the tick at the end of that turn does not
    // count.
    protected NexilEngine.GameObject ShowEffectAndAdjustRounds()
    {
        IGameHost main = GameHost.Current;
        BattleScene scene = main != null ? main.SceneObject as BattleScene : null;
        NexilEngine.GameObject effect = null;
        FightSprite sprite = owner as FightSprite;
        if (sprite != null)
        {
            effect = EffectSpawner.Instance.PlayFollowEffect(EffectPrefab, new EffectParams(), EffectSpawner.KeepLifetime);
            NexilEngine.GameObject mount = sprite.GetMountObject(MountPoint);
            if (effect != null && mount != null)
            {
                effect.transform.parent = mount.transform;
                effect.transform.localPosition = NexilEngine.Vector3.zero;
            }
            FightSprite actor = scene != null ? scene.GetCurrentActor() : null;
            if (actor != null && actor.standSlot == sprite.standSlot)
                rounds++;
            return effect;
        }
        SpriteBattleData data = owner as SpriteBattleData;
        if (data != null)
        {
            SpriteBattleData actor = scene != null ? scene.GetSimActor() : null;
            if (actor != null && actor.slot == data.slot)
                rounds++;
        }
        return null;
    }

    protected static void Despawn(NexilEngine.GameObject effect)
    {
        if (effect != null)
            ObjectPoolHelper.Instance.Despawn(effect);
    }

    // The owner's property of the id, or null (logged) when it has none.
    protected PropertyItem OwnerProperty(int id)
    {
        SpriteBattleData data = owner as SpriteBattleData;
        if (data != null)
            return data.FindProperty(id);
        BaseSprite sprite = owner as BaseSprite;
        return sprite != null ? sprite.GetPropertyItem(id) : null;
    }

    // ---- as the units hold it ----

    public int Id
    {
        get { return kind; }
    }

    public int TypeId
    {
        get { return kind; }
    }

    public int Remaining
    {
        get { return rounds; }
    }

    public int RecordId
    {
        get { return prototype.Id; }
    }

    void IBattleStatusEffect.Attach(SpriteBattleData unit)
    {
        Attach(unit);
    }

    void ISpriteStatusEffect.Attach(BaseSprite sprite)
    {
        Attach(sprite);
    }
}
