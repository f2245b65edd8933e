using System.Collections.Generic;
using NexilEngine;

// Throws three effects at every unit of the runner's list along curved arcs
// from the caster's body: each arc starts at the caster, bends through two
// control points drawn at random on the x axis and ends at the target, and
// the effects travel it over exactly the action's delay, arriving as the
// action finishes. The random bends are drawn from a generator of their own,
// so that showing a fight never moves the draws of the fights computed after it.
public class ScatterEffectAction : EffectSpawnAction
{
    public const int EffectsPerTarget = 3;
    private static readonly System.Random s_Bends = new System.Random();

    public readonly List<GameObject> effects = new List<GameObject>();
    public readonly List<CubicCurve> curves = new List<CubicCurve>();
    // Milliseconds.
    public float totalTime;

    protected override void OnStart()
    {
        if (targetList != null)
        {
            Vector3 from = BodyPosition(caster);
            for (int i = 0; i < targetList.Count; i++)
            {
                Vector3 to = BodyPosition(targetList[i]);
                float third = Vector3.Distance(from, to) / 3f;
                float a = third + from.y;
                float b = third + to.y;
                for (int n = 0; n < EffectsPerTarget; n++)
                {
                    effects.Add(Spawn(from));
                    float r1 = Draw(-a, a);
                    float r2 = Draw(-b, b);
                    curves.Add(new CubicCurve(from, new Vector3(r1, 0f, 0f), new Vector3(r2, 0f, 0f), to));
                }
            }
        }
        totalTime = delay;
        base.OnStart();
    }

    private static float Draw(float low, float high)
    {
        return low + (float)s_Bends.NextDouble() * (high - low);
    }

    // The share of the arc travelled; a delay that is used up, or none at
    // all, puts every effect on its target.
    public float Progress
    {
        get { return totalTime > 0f ? Mathf.Clamp01(1f - delay / totalTime) : 1f; }
    }

    public override void OnUpdate(float deltaTime)
    {
        float t = Progress;
        for (int i = 0; i < effects.Count; i++)
            if (effects[i] != null)
                effects[i].transform.position = curves[i].Evaluate(t);
        base.OnUpdate(deltaTime);
    }

    protected override void OnStop()
    {
        DespawnAll(effects);
        base.OnStop();
    }
}
