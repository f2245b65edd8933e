using NexilEngine;

// A marker of the advance ring: its lit look or its unlit look, drawn on the
// model layer above the ring's own effect.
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
        GameUtil.SetLayerRecursively(look, AdvanceRingWindow.EffectLayer);
        RenderQueueSetter.Lift(look, AdvanceRingWindow.LampRenderQueue);
    }
}
