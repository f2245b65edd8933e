using NexilEngine;

// Moves its object from its parent to the shared effect root so that it
// outlives the parent, optionally keeps following the parent, and fades and
// destroys itself once the parent is gone. With a fade time of 0 it never
// ends by itself.
public class KxDetachFromParent : KxEffectBase
{
    public bool followParent = true;
    public bool waitForParentGone = true;
    public float fadeTime = 2f;
    public bool stopEmittersOnFade = true;
    public bool fadeAlpha = true;
    public bool fadeMeshColors;
    private GameObject parentObject;
    private KxLinkedEffect parentLink;
    private KxTransformSnapshot pose = new KxTransformSnapshot();
    private bool detached;
    private float fadeStartTime;

    public GameObject ParentObject
    {
        get { return parentObject; }
    }

    public KxLinkedEffect ParentLink
    {
        get { return parentLink; }
    }

    public bool IsFading
    {
        get { return fadeStartTime > 0f; }
    }

    public void Setup(bool waitForParentGone, bool stopEmittersOnFade, float fadeTime, bool fadeAlpha,
                      bool fadeMeshColors)
    {
        this.waitForParentGone = waitForParentGone;
        this.stopEmittersOnFade = stopEmittersOnFade;
        this.fadeTime = fadeTime;
        this.fadeAlpha = fadeAlpha;
        this.fadeMeshColors = fadeMeshColors;
    }

    public void Update()
    {
        if (!detached && !Detach())
            return;
        float now = GetEngineTime();
        if (fadeStartTime > 0f && fadeTime > 0f)
        {
            if (fadeAlpha)
                KxFade.LowerAlpha(this, Mathf.Max(0f, 1f - (now - fadeStartTime) / fadeTime), fadeMeshColors);
            if (fadeStartTime + fadeTime < now)
                Destroy(gameObject);
        }
        else if (fadeStartTime == 0f && waitForParentGone && (parentObject == null || !IsActive(parentObject)))
        {
            BeginFade();
        }
        if (followParent && parentObject != null)
        {
            KxTransformSnapshot followed = new KxTransformSnapshot();
            followed.CopyFrom(pose);
            followed.AddWorld(parentObject.transform);
            followed.ApplyLocal(transform);
        }
    }

    // False while the application quits: there is no root to move to.
    private bool Detach()
    {
        GameObject root = GetRootObject();
        if (root == null)
            return false;
        detached = true;
        Transform parent = transform.parent;
        if (parent != null)
        {
            parentObject = parent.gameObject;
            parentLink = KxLinkedEffect.SetLinkedObject(parentObject, gameObject);
        }
        if (followParent)
        {
            pose.CaptureLocal(transform);
            AttachToParent(root.transform, transform, false, null);
            pose.ApplyLocal(transform);
        }
        else
        {
            AttachToParent(root.transform, transform, false, null);
        }
        if (!waitForParentGone)
            BeginFade();
        return true;
    }

    public void BeginFade()
    {
        fadeStartTime = GetEngineTime();
        if (stopEmittersOnFade)
            StopEmission();
    }

    public override void OnDestroy()
    {
        if (parentLink != null)
            Destroy(parentLink);
        base.OnDestroy();
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (KxSpeedRate.IsUsable(rate))
            fadeTime = KxSpeedRate.Duration(fadeTime, rate);
    }
}
