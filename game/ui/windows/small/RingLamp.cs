using NexilEngine;

// A marker of the advance ring: its lit look or its unlit look, drawn on the
// model layer above the ring's own effect. Both looks are prepared at start,
// the hidden one too: it shows when the marker changes.
public class RingLamp : MonoBehaviour
{
    public GameObject litLook;
    public GameObject unlitLook;

    protected void Start()
    {
        Prepare(litLook);
        Prepare(unlitLook);
    }

    public void SetLit(bool lit)
    {
        GameUtil.SetActive(litLook, lit);
        GameUtil.SetActive(unlitLook, !lit);
    }

    public bool IsLit
    {
        get { return litLook != null && litLook.activeSelf; }
    }

    private static void Prepare(GameObject look)
    {
        if (look == null)
            return;
        UITools.SetLayerRecursive(look, AdvanceRingWindow.EffectLayer);
        RenderQueueSetter.Lift(look, AdvanceRingWindow.LampRenderQueue, true);
    }
}
