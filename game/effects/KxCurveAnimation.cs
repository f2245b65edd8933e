using System.Collections.Generic;
using NexilEngine;

// Animates its object over a duration from a list of curve entries, each
// driving one property at the normalized time. Entries add only their change
// since the last frame, so several entries, other components and physics can
// move one property together. Past the end it sends the end message and, by
// default, destroys its object; a duration of 0 runs on raw seconds and never
// ends.
public class KxCurveAnimation : KxAnimatedEffect
{
    public List<CurveInfo> curves = new List<CurveInfo>();
    private Transform cachedTransform;
    private string colorProperty;
    private Material materialInstance;
    private string[] colorProperties;
    private Renderer[] renderers;
    private MeshFilter meshFilter;
    private MeshFilter[] meshFilters;
    private KxUvScroll scrollTarget;
    public float delay;
    public float duration = 0.6f;
    public bool destroyAtEnd = true;
    private float startTime;
    private float normalizedTime;

    public void Start()
    {
        startTime = GetEngineTime();
        Init();
        if (delay > 0f)
        {
            Renderer own = GetComponent<Renderer>();
            if (own != null)
                own.enabled = false;
            return;
        }
        StartTimer();
        Apply(0f);
    }

    public void Update()
    {
        if (startTime == 0f)
            return;
        if (delay != 0f)
        {
            if (GetEngineTime() < startTime + delay)
                return;
            delay = 0f;
            StartTimer();
            Renderer own = GetComponent<Renderer>();
            if (own != null)
                own.enabled = true;
        }
        float t = timer.GetTime();
        Apply(duration != 0f ? t / duration : t);
    }

    public override int GetPlayState()
    {
        if (!enabled || !IsActive(gameObject))
            return -1;
        if (duration <= 0f)
            return 0;
        if (startTime == 0f)
            return 1;
        return isEnded ? 0 : 1;
    }

    public override void ResetAnimation()
    {
        base.ResetAnimation();
        Init();
        Apply(0f);
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        delay = KxSpeedRate.Duration(delay, rate);
        duration = KxSpeedRate.Duration(duration, rate);
    }

    public float GetNormalizedTime()
    {
        return normalizedTime;
    }

    // ---- the curve list ----

    public CurveInfo GetCurve(int index)
    {
        return curves != null && index >= 0 && index < curves.Count ? curves[index] : null;
    }

    public CurveInfo FindCurve(string name)
    {
        if (curves == null)
            return null;
        for (int i = 0; i < curves.Count; i++)
            if (curves[i].name == name)
                return curves[i];
        return null;
    }

    public CurveInfo SetCurve(int index, CurveInfo entry)
    {
        CurveInfo previous = GetCurve(index);
        if (previous != null)
            curves[index] = entry;
        return previous;
    }

    public int AddCurve()
    {
        CurveInfo entry = new CurveInfo();
        entry.curve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
        entry.toColor = new Vector4(1f, 1f, 1f, 0f);
        return Append(entry);
    }

    public int AddCurveCopy(CurveInfo entry)
    {
        return Append(entry.Clone());
    }

    private int Append(CurveInfo entry)
    {
        if (curves == null)
            curves = new List<CurveInfo>();
        curves.Add(entry);
        return curves.Count - 1;
    }

    public void RemoveCurve(int index)
    {
        if (curves != null && index >= 0 && index < curves.Count)
            curves.RemoveAt(index);
    }

    public void ClearCurves()
    {
        if (curves != null)
            curves.Clear();
    }

    public int CurveCount()
    {
        return curves != null ? curves.Count : 0;
    }

    public void CopyCurvesTo(KxCurveAnimation target, bool keepTargetTiming)
    {
        target.curves = new List<CurveInfo>();
        AppendCurvesTo(target, keepTargetTiming);
    }

    public void AppendCurvesTo(KxCurveAnimation target, bool keepTargetTiming)
    {
        if (target.curves == null)
            target.curves = new List<CurveInfo>();
        for (int i = 0; i < CurveCount(); i++)
            target.curves.Add(curves[i].Clone());
        if (keepTargetTiming)
            return;
        target.delay = delay;
        target.duration = duration;
    }

    // A stable order that never throws, whatever the comparer says of a pair.
    public void SortCurves()
    {
        if (curves == null)
            return;
        CurveInfoComparer order = new CurveInfoComparer();
        for (int i = 1; i < curves.Count; i++)
        {
            CurveInfo entry = curves[i];
            int at = i;
            while (at > 0 && order.Compare(curves[at - 1], entry) > 0)
            {
                curves[at] = curves[at - 1];
                at--;
            }
            curves[at] = entry;
        }
        float early = CurveInfoComparer.EarlySample;
        for (int i = 0; i < curves.Count; i++)
        {
            float start = curves[i].curve.Evaluate(early);
            curves[i].startClass = start < -CurveInfoComparer.sampleTime ? 1 :
                                   start > CurveInfoComparer.sampleTime ? 3 : 2;
        }
    }

    // ---- animation ----

    private void Init()
    {
        normalizedTime = 0f;
        cachedTransform = transform;
        for (int e = 0; e < CurveCount(); e++)
        {
            CurveInfo entry = curves[e];
            if (!entry.enabled)
                continue;
            switch (entry.applyType)
            {
                case CurveApplyType.Position:
                case CurveApplyType.Rotation:
                    entry.originalValue = Vector4.zero;
                    break;
                case CurveApplyType.Scale:
                    entry.originalValue = cachedTransform.localScale;
                    break;
                case CurveApplyType.MaterialColor:
                    InitColors(entry);
                    break;
                case CurveApplyType.ScrollSpeed:
                    if (scrollTarget == null)
                        scrollTarget = GetComponent<KxUvScroll>();
                    entry.originalValue = scrollTarget != null
                                              ? new Vector4(scrollTarget.scrollSpeedX, scrollTarget.scrollSpeedY, 0f, 0f)
                                              : Vector4.zero;
                    break;
                case CurveApplyType.MeshColor:
                    SetMeshColors(entry, Color.Lerp(entry.fromColor, entry.toColor, entry.curve.Evaluate(0f)));
                    break;
            }
            // A colour entry adds its share of the way to its target colour, so
            // it starts from no change (as the per-renderer colours do); the
            // others start from the value they found.
            if (entry.applyType == CurveApplyType.MaterialColor)
                entry.lastValue = Vector4.zero;
            else if (entry.applyType != CurveApplyType.MeshColor)
                entry.lastValue = entry.originalValue;
        }
    }

    private void InitColors(CurveInfo entry)
    {
        if (entry.includeChildren)
        {
            renderers = GetComponentsInChildren<Renderer>(true);
            colorProperties = new string[renderers.Length];
            entry.originalColors = new Vector4[renderers.Length];
            entry.lastColors = new Vector4[renderers.Length];
            for (int i = 0; i < renderers.Length; i++)
            {
                colorProperties[i] = FindColorPropertyName(renderers[i].sharedMaterial);
                if (colorProperties[i] != null)
                    entry.originalColors[i] = renderers[i].sharedMaterial.GetColor(colorProperties[i]);
            }
            return;
        }
        Renderer own = GetComponent<Renderer>();
        if (own == null)
            return;
        colorProperty = FindColorPropertyName(own.sharedMaterial);
        entry.originalValue = colorProperty != null ? (Vector4)own.sharedMaterial.GetColor(colorProperty) : Vector4.zero;
    }

    private void Apply(float t)
    {
        normalizedTime = t;
        for (int e = 0; e < CurveCount(); e++)
        {
            CurveInfo entry = curves[e];
            if (!entry.enabled)
                continue;
            float v = entry.curve.Evaluate(t);
            if (entry.applyType != CurveApplyType.MaterialColor && entry.applyType != CurveApplyType.MeshColor)
                v *= entry.valueScale;
            switch (entry.applyType)
            {
                case CurveApplyType.Position:
                {
                    Vector3 d = new Vector3(entry.Delta(0, v), entry.Delta(1, v), entry.Delta(2, v));
                    if (entry.axisFlags[3])
                        cachedTransform.position += d;
                    else
                        cachedTransform.localPosition += d;
                    break;
                }
                case CurveApplyType.Rotation:
                {
                    Quaternion d = Quaternion.Euler(entry.Delta(0, v), entry.Delta(1, v), entry.Delta(2, v));
                    if (entry.axisFlags[3])
                        cachedTransform.rotation = cachedTransform.rotation * d;
                    else
                        cachedTransform.localRotation = cachedTransform.localRotation * d;
                    break;
                }
                case CurveApplyType.Scale:
                {
                    Vector4 o = entry.originalValue;
                    cachedTransform.localScale += new Vector3(entry.Delta(0, o.x * (1f + v)),
                                                              entry.Delta(1, o.y * (1f + v)),
                                                              entry.Delta(2, o.z * (1f + v)));
                    break;
                }
                case CurveApplyType.MaterialColor:
                    ApplyColor(entry, v);
                    break;
                case CurveApplyType.ScrollSpeed:
                    if (scrollTarget != null)
                    {
                        scrollTarget.scrollSpeedX += entry.Delta(0, v);
                        scrollTarget.scrollSpeedY += entry.Delta(1, v);
                    }
                    break;
                case CurveApplyType.MeshColor:
                    SetMeshColors(entry, Color.Lerp(entry.fromColor, entry.toColor, v));
                    break;
            }
        }
        if (duration != 0f && t > 1f)
        {
            if (!isEnded)
                OnAnimationEnded();
            if (destroyAtEnd)
                Destroy(gameObject);
        }
    }

    private void ApplyColor(CurveInfo entry, float v)
    {
        if (entry.includeChildren)
        {
            if (renderers == null)
                return;
            for (int i = 0; i < renderers.Length; i++)
            {
                if (colorProperties[i] == null || renderers[i] == null)
                    continue;
                Vector4 diff = entry.toColor - entry.originalColors[i];
                Material own = renderers[i].material;
                RegisterCreatedObject(own);
                Vector4 c = own.GetColor(colorProperties[i]);
                for (int k = 0; k < 4; k++)
                    c[k] += entry.ColorDelta(i, k, diff[k] * v);
                own.SetColor(colorProperties[i], c);
            }
            return;
        }
        Renderer renderer = GetComponent<Renderer>();
        if (renderer == null || colorProperty == null)
            return;
        if (materialInstance == null)
        {
            materialInstance = renderer.material;
            RegisterCreatedObject(materialInstance);
        }
        Vector4 target = entry.toColor - entry.originalValue;
        Vector4 colour = materialInstance.GetColor(colorProperty);
        for (int k = 0; k < 4; k++)
            colour[k] += entry.Delta(k, target[k] * v);
        materialInstance.SetColor(colorProperty, colour);
    }

    private void SetMeshColors(CurveInfo entry, Color c)
    {
        if (entry.includeChildren)
        {
            if (meshFilters == null)
                meshFilters = GetComponentsInChildren<MeshFilter>(true);
            for (int i = 0; i < meshFilters.Length; i++)
                FillMeshColor(meshFilters[i], c);
            return;
        }
        if (meshFilter == null)
            meshFilter = GetComponent<MeshFilter>();
        FillMeshColor(meshFilter, c);
    }

    private void FillMeshColor(MeshFilter filter, Color c)
    {
        if (filter == null || filter.sharedMesh == null)
            return;
        Mesh own = filter.mesh;
        RegisterCreatedObject(own);
        Color[] colours = new Color[own.vertexCount];
        for (int i = 0; i < colours.Length; i++)
            colours[i] = c;
        own.colors = colours;
    }
}
