using System.Collections.Generic;
using NexilEngine;

// The base of the skill actions that show particle effects: the effect named
// by the record (its name may come from the skill's level), spawned through
// the effect spawner facing as the caster faces and living for the action's
// delay, and returned to its pool when the action is stopped early.
public abstract class EffectSpawnAction : BaseSkillAction
{
    public const string EffectParam = "effect";
    public const string PoolLayerName = "Pool";

    public string effectName;

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        effectName = GetStringParam(EffectParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        if (IsDeferred(EffectParam))
            effectName = LevelValue(EffectParam, skill);
        base.SetTargets(unit, list, skill);
    }

    // Null when the effect does not load.
    protected GameObject Spawn(Vector3 position)
    {
        Transform view = caster != null ? caster.Transform : null;
        Vector3 euler = view != null ? view.rotation.eulerAngles : Vector3.zero;
        return EffectSpawner.Instance.PlayEffectAt(effectName, position, euler, new EffectParams(), delay);
    }

    // An effect already gone by its own lifetime is skipped.
    public static void Despawn(GameObject effect)
    {
        if (effect == null)
            return;
        ParticleSystem particles = effect.GetComponent<ParticleSystem>();
        if (particles != null)
            particles.Stop();
        GameUtil.SetLayerRecursively(effect, LayerMask.NameToLayer(PoolLayerName));
        ObjectPoolHelper.Instance.Despawn(effect);
    }

    public static void DespawnAll(List<GameObject> effects)
    {
        for (int i = 0; i < effects.Count; i++)
            Despawn(effects[i]);
        effects.Clear();
    }

    // Where an effect leaves or meets a unit.
    protected static Vector3 BodyPosition(FightSprite unit)
    {
        GameObject body = unit != null ? unit.BodyObject : null;
        return body != null ? body.transform.position : Vector3.zero;
    }
}
