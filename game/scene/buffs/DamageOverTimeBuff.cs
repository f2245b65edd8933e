using NexilEngine;

// Damages its unit at every round while the other side still stands: the
// percentage damage formula of the unit that applied it, with the buff's
// attribute and value; a unit on the ground shows the number.
public class DamageOverTimeBuff : Buff
{
    private static readonly BattleFormula s_Formula = new BattleFormula();

    public GameObject effectObject;

    public DamageOverTimeBuff(EffectPrototype prototype) : base(prototype)
    {
    }

    protected override void OnAttach()
    {
        effectObject = ShowEffectAndAdjustRounds();
    }

    protected override void OnRemove()
    {
        Despawn(effectObject);
        effectObject = null;
    }

    public override void Tick()
    {
        IAttributeHolder target = owner as IAttributeHolder;
        IAttributeHolder attacker = source as IAttributeHolder;
        PropertyItem health = OwnerProperty(HitPoints);
        if (target != null && attacker != null && health != null && health.Value is float && IsBattleOpen())
        {
            float damage = s_Formula.CalcPercentDamage(attacker, target, attributeId, intValue);
            health.SetValue((float)health.Value - damage);
            FightSprite sprite = owner as FightSprite;
            if (sprite != null)
                EffectSpawner.Instance.ShowNumber(Mathf.CeilToInt(-damage), sprite.GameObject, false);
        }
        rounds--;
    }

    // At least one unit of the other side still stands.
    public bool IsBattleOpen()
    {
        SpriteBattleData data = owner as SpriteBattleData;
        if (data != null)
        {
            SpriteBattleData[][] sides = data.sideArrays;
            SpriteBattleData[] others = sides != null && sides.Length > 1 ? sides[data.side == 1 ? 0 : 1] : null;
            if (others != null)
                foreach (SpriteBattleData unit in others)
                    if (unit != null && !unit.IsDead())
                        return true;
            return false;
        }
        FightSprite sprite = owner as FightSprite;
        if (sprite == null || sprite.battleScene == null)
            return false;
        FightSprite[][] units = sprite.battleScene.GetUnits();
        PropertyItem side = sprite.GetPropertyItem(Side);
        int own = side != null && side.Value is int ? (int)side.Value : 0;
        FightSprite[] enemies = units != null && units.Length > 1 ? units[own == 1 ? 0 : 1] : null;
        if (enemies != null)
            foreach (FightSprite unit in enemies)
                if (unit != null && !unit.IsDefeated())
                    return true;
        return false;
    }
}
