using System.Collections.Generic;
using NexilEngine;

// Fires one effect from the caster's body at every unit of the runner's
// list, straight on at the speed that covers the distance in the action's
// delay. A delay of 0 leaves no time to travel: the effect starts on its
// target instead of moving at an infinite speed.
public class ProjectileAction : EffectSpawnAction
{
    public readonly List<GameObject> effects = new List<GameObject>();
    // Distance units per millisecond.
    public readonly List<float> speeds = new List<float>();
    public readonly List<Vector3> directions = new List<Vector3>();

    protected override void OnStart()
    {
        if (targetList != null)
        {
            Vector3 from = BodyPosition(caster);
            for (int i = 0; i < targetList.Count; i++)
            {
                Vector3 to = BodyPosition(targetList[i]);
                bool timed = delay > 0f;
                speeds.Add(timed ? Vector3.Distance(from, to) / delay : 0f);
                directions.Add((to - from).normalized);
                effects.Add(Spawn(timed ? from : to));
            }
        }
        base.OnStart();
    }

    public override void OnUpdate(float deltaTime)
    {
        for (int i = 0; i < effects.Count; i++)
        {
            GameObject effect = effects[i];
            if (effect != null)
                effect.transform.position = effect.transform.position + directions[i] * (speeds[i] * deltaTime * 1000f);
        }
        base.OnUpdate(deltaTime);
    }

    protected override void OnStop()
    {
        DespawnAll(effects);
        base.OnStop();
    }
}
