using NexilEngine;

// Makes a transform pulse, one step per game frame: it grows from 1 by 0.15
// twice (1.15, 1.30), then shrinks from 1.2 by 0.01 a frame down to 1.00 in
// 20 frames, and again; x keeps its proportion to y. Buttons use it as
// their highlight.
public class PulseScaleAnimator : MonoBehaviour
{
    public Transform target;
    public float baseScale;
    public float peakScale;
    public float growLimit;
    public float growStep;
    public float shrinkStep;
    public float growAmount;
    public float shrinkAmount;
    public Vector3 savedScale = Vector3.one;

    public PulseScaleAnimator()
    {
        baseScale = 1f;
        peakScale = 1.2f;
        growLimit = 0.2f;
        growStep = 0.15f;
        shrinkStep = 0.01f;
    }

    void Start()
    {
        if (target != null)
            savedScale = target.localScale;
    }

    void Update()
    {
        Step();
    }

    // One game frame.
    public void Step()
    {
        if (target == null)
            return;
        Vector3 current = target.localScale;
        float ratio = current.y != 0f ? current.x / current.y : 1f;
        float scale;
        if (growAmount <= growLimit)
        {
            growAmount += growStep;
            scale = baseScale + growAmount;
        }
        else
        {
            shrinkAmount += shrinkStep;
            scale = peakScale - shrinkAmount;
            if (shrinkAmount >= growLimit)
            {
                growAmount = 0f;
                shrinkAmount = 0f;
            }
        }
        target.localScale = new Vector3(scale * ratio, scale, 1f);
    }

    public void Restore()
    {
        if (target != null)
            target.localScale = savedScale;
    }
}
