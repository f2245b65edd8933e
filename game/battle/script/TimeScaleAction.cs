using System;
using System.Xml;
using NexilEngine;

// Sets the engine's time scale, at once or as a ramp over its delay. The
// ramp runs on real time, so it proceeds at a time scale of 0, and every way
// out of it leaves the time scale exactly at the end value.
public class TimeScaleAction : ScriptAction
{
    public const string RampAttribute = "Ramp";
    public const string StartScaleAttribute = "StartScale";
    public const string EndScaleAttribute = "EndScale";

    public float endScale;
    public float startScale;
    public bool ramp;
    public float rate;
    public float lastRealTime;
    public float remaining;

    public override void Init(XmlElement element)
    {
        if (ScriptXml.Has(element, RampAttribute))
        {
            ramp = ScriptXml.ParseInt(element.GetAttribute(RampAttribute)) != 0;
            startScale = ScriptXml.Float(element, StartScaleAttribute, startScale);
        }
        endScale = ScriptXml.Float(element, EndScaleAttribute, endScale);
        base.Init(element);
    }

    // A ramp without time to run would have no finite rate: it ends at once
    // at the end scale instead of writing an infinite time scale first.
    protected override void OnStart()
    {
        if (ramp && delay > 0f)
        {
            lastRealTime = Time.realtimeSinceStartup;
            Time.timeScale = startScale;
            rate = (endScale - startScale) / (delay / 1000f);
            remaining = endScale - startScale;
            base.OnStart();
            return;
        }
        End();
    }

    public override void Update(float deltaTime)
    {
        if (!ramp)
        {
            Finish();
            Unregister();
            return;
        }
        float elapsed = Time.realtimeSinceStartup - lastRealTime;
        float next = Time.timeScale + rate * elapsed;
        if (!(next > 0f) && !float.IsNaN(next))
        {
            End();
            return;
        }
        Time.timeScale = next;
        delay -= elapsed * 1000f;
        if (!(delay > 0f))
        {
            End();
            return;
        }
        lastRealTime = Time.realtimeSinceStartup;
        float gap = endScale - Time.timeScale;
        if (Math.Abs(remaining) < Math.Abs(gap))
            End();
        else
            remaining = gap;
    }

    private void End()
    {
        Time.timeScale = endScale;
        Finish();
        Unregister();
    }
}
