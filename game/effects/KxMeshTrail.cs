using System.Collections.Generic;
using NexilEngine;

// Draws a ribbon behind a moving object, as for a weapon swing: samples of a
// base point (the object) and a tip point (one unit along an axis) are kept
// with their times, optionally smoothed into a Catmull-Rom curve, and built
// every frame into a strip mesh on a trail object of its own, whose colour
// and width follow each sample's age. Samples expire after a lifetime;
// emission can be delayed, limited in time and faded out.
public class KxMeshTrail : KxEffectBase
{
    public const string TrailObjectName = "KxMeshTrail";

    public Color[] colors = new Color[0];
    public float[] widths = new float[0];
    private List<TrailPoint> smoothPoints = new List<TrailPoint>();
    private List<TrailPoint> controlPoints = new List<TrailPoint>();
    private Transform cachedTransform;
    private GameObject trailObject;
    private Mesh trailMesh;
    public float startDelay;
    public float emitDuration;
    public bool fadeOutOnStop = true;
    public bool emitting = true;
    public float startTime;
    public float stopTime;
    public float lifetime = 0.7f;
    public KxTrailAxis tipAxis = KxTrailAxis.Back;
    public float widthScale = 1f;
    public bool centered;
    public bool flipU;
    public bool flipV;
    public int endFadeSegments = 2;
    public int startFadeSegments = 2;
    public bool smoothCurve;
    public int curveWindow = 10;
    public int curveSubdivisions = 4;
    public float minVertexDistance = 0.2f;
    public float maxVertexDistance = 10f;
    public float maxAngle = 3f;
    public bool destroyWhenDone;
    public Vector3 lastPosition;
    public bool lastEmitting = true;

    public GameObject TrailObject
    {
        get { return trailObject; }
    }

    public Mesh TrailMesh
    {
        get { return trailMesh; }
    }

    public int SampleCount
    {
        get { return controlPoints.Count; }
    }

    public void Start()
    {
        if (!HasMaterial())
        {
            enabled = false;
            return;
        }
        if (startDelay > 0f)
            startTime = GetEngineTime();
        else
            CreateTrailObject();
    }

    // The ribbon outlives the effect: it fades out and goes by itself, and
    // its mesh copy goes with it.
    public override void OnDestroy()
    {
        if (trailObject == null)
            return;
        KxAutoDestruct ending = KxAutoDestruct.Create(trailObject, 0f, lifetime / 2f, true, true);
        if (trailMesh != null)
            ending.RegisterCreatedObject(trailMesh);
    }

    public void SetEmitting(bool on)
    {
        emitting = on;
        startTime = GetEngineTime();
        stopTime = 0f;
    }

    public GameObject CreateTrailObject()
    {
        cachedTransform = transform;
        startTime = GetEngineTime();
        lastPosition = transform.position;
        trailObject = CreateGameObject(TrailObjectName);
        if (trailObject == null)
            return null;
        Transform placed = trailObject.transform;
        placed.position = Vector3.zero;
        placed.rotation = Quaternion.identity;
        placed.localScale = transform.localScale;
        MeshFilter filter = trailObject.AddComponent<MeshFilter>();
        trailObject.AddComponent<MeshRenderer>().sharedMaterial = GetComponent<Renderer>().sharedMaterial;
        trailMesh = filter.mesh;
        return trailObject;
    }

    public Vector3 GetTipPoint()
    {
        Transform t = cachedTransform;
        switch (tipAxis)
        {
            case KxTrailAxis.Back:
                return t.position - t.forward;
            case KxTrailAxis.Right:
                return t.position + t.right;
            case KxTrailAxis.Left:
                return t.position - t.right;
            case KxTrailAxis.Up:
                return t.position + t.up;
            case KxTrailAxis.Down:
                return t.position - t.up;
            default:
                return t.position + t.forward;
        }
    }

    public override void ApplySpeedRate(float rate, bool includeSpawned)
    {
        if (!KxSpeedRate.IsUsable(rate))
            return;
        startDelay = KxSpeedRate.Duration(startDelay, rate);
        emitDuration = KxSpeedRate.Duration(emitDuration, rate);
        lifetime = KxSpeedRate.Duration(lifetime, rate);
    }

    public override int GetPlayState()
    {
        if (!enabled || !IsActive(gameObject))
            return -1;
        return GetEngineTime() < startTime + startDelay + 0.1f ? 1 : -1;
    }

    private bool HasMaterial()
    {
        Renderer own = GetComponent<Renderer>();
        return own != null && own.sharedMaterial != null;
    }

    public void Update()
    {
        if (!HasMaterial())
        {
            enabled = false;
            return;
        }
        if (startDelay > 0f)
        {
            if (GetEngineTime() < startTime + startDelay)
                return;
            startDelay = 0f;
            startTime = 0f;
            CreateTrailObject();
        }
        if (cachedTransform == null || trailMesh == null)
            return;
        if (emitting && emitDuration > 0f && stopTime == 0f && GetEngineTime() > startTime + emitDuration)
        {
            if (fadeOutOnStop)
                stopTime = GetEngineTime();
            else
                emitting = false;
        }
        if (stopTime > 0f && GetEngineTime() - stopTime > lifetime)
            emitting = false;
        if (!emitting && controlPoints.Count == 0 && destroyWhenDone)
        {
            Destroy(trailObject);
            Destroy(trailMesh);
            trailObject = null;
            Destroy(gameObject);
            return;
        }
        if (emitting)
            Sample();
        if (!emitting && lastEmitting && controlPoints.Count > 0)
            controlPoints[controlPoints.Count - 1].ended = true;
        lastEmitting = emitting;
        Expire(controlPoints);
        if (smoothCurve)
            Expire(smoothPoints);
        BuildMesh(smoothCurve ? smoothPoints : controlPoints);
    }

    private void Sample()
    {
        float dist = Vector3.Distance(lastPosition, transform.position);
        bool add = false;
        if (dist > minVertexDistance)
        {
            int count = controlPoints.Count;
            if (count < 3)
            {
                add = true;
            }
            else
            {
                Vector3 before = controlPoints[count - 2].basePosition - controlPoints[count - 3].basePosition;
                Vector3 after = controlPoints[count - 1].basePosition - controlPoints[count - 2].basePosition;
                add = Vector3.Angle(before, after) > maxAngle || dist > maxVertexDistance;
            }
        }
        if (!add)
        {
            // Too close, or a short straight move: the latest sample follows.
            if (controlPoints.Count > 0)
                Follow(controlPoints[controlPoints.Count - 1]);
            if (smoothCurve && smoothPoints.Count > 0)
                Follow(smoothPoints[smoothPoints.Count - 1]);
            return;
        }
        TrailPoint p = new TrailPoint(stopTime > 0f ? stopTime : GetEngineTime(), cachedTransform.position,
                                      GetTipPoint());
        controlPoints.Add(p);
        lastPosition = transform.position;
        if (smoothCurve)
            Smooth(p);
    }

    private void Follow(TrailPoint point)
    {
        point.tipPosition = GetTipPoint();
        point.basePosition = cachedTransform.position;
    }

    private void Smooth(TrailPoint p)
    {
        int placeholders = controlPoints.Count == 1 ? 1 : System.Math.Max(0, curveSubdivisions) + 1;
        for (int i = 0; i < placeholders; i++)
            smoothPoints.Add(p);
        if (controlPoints.Count < 2)
            return;
        int n = System.Math.Min(System.Math.Max(curveWindow, 2), controlPoints.Count);
        Vector3[] bases = new Vector3[n];
        Vector3[] tips = new Vector3[n];
        int first = controlPoints.Count - n;
        for (int i = 0; i < n; i++)
        {
            bases[i] = controlPoints[first + i].basePosition;
            tips[i] = controlPoints[first + i].tipPosition;
        }
        List<Vector3> baseCurve = new List<Vector3>(KxInterpolation.NewCatmullRom(bases, curveSubdivisions, false));
        List<Vector3> tipCurve = new List<Vector3>(KxInterpolation.NewCatmullRom(tips, curveSubdivisions, false));
        float t0 = controlPoints[first].time;
        float t1 = controlPoints[controlPoints.Count - 1].time;
        int length = baseCurve.Count;
        for (int i = 0; i < length; i++)
        {
            int at = smoothPoints.Count - length + i;
            if (at >= 0 && at < smoothPoints.Count)
                smoothPoints[at] = new TrailPoint(Mathf.Lerp(t0, t1, (float)i / length), baseCurve[i], tipCurve[i]);
        }
    }

    private void Expire(List<TrailPoint> points)
    {
        float now = GetEngineTime();
        points.RemoveAll(delegate(TrailPoint p) { return now - p.time > lifetime; });
    }

    private void BuildMesh(List<TrailPoint> points)
    {
        int count = points.Count;
        if (count <= 1)
        {
            trailMesh.Clear(false);
            return;
        }
        Vector3[] vertices = new Vector3[2 * count];
        Vector2[] uvs = new Vector2[2 * count];
        Color[] colours = new Color[2 * count];
        int[] triangles = new int[6 * (count - 1)];
        float now = GetEngineTime();
        int fadeStart = startFadeSegments * (smoothCurve ? curveSubdivisions : 1);
        int fadeEnd = endFadeSegments * (smoothCurve ? curveSubdivisions : 1);
        for (int i = 0; i < count; i++)
        {
            TrailPoint p = points[i];
            // A lifetime of 0 ages every sample fully rather than to NaN.
            float age = lifetime > 0f ? (now - p.time) / lifetime : 1f;
            Color colour = Color.Lerp(Color.white, new Color(1f, 1f, 1f, 0f), Mathf.Clamp01(age));
            float width = widthScale;
            if (colors != null && colors.Length > 0)
                colour = AlongAge(colors, age);
            if (widths != null && widths.Length > 0)
                width *= AlongAge(widths, age);
            Vector3 d = p.basePosition - p.tipPosition;
            if (centered)
            {
                vertices[2 * i] = p.basePosition - d * (width / 2f);
                vertices[2 * i + 1] = p.basePosition + d * (width / 2f);
            }
            else
            {
                vertices[2 * i] = p.basePosition - d * width;
                vertices[2 * i + 1] = p.basePosition;
            }
            // Float shares: a whole-number division would step instead of fade.
            if (fadeStart > 0 && i <= fadeStart)
                colour.a *= (float)i / fadeStart;
            int fromEnd = count - 1 - i;
            if (fadeEnd > 0 && fromEnd <= fadeEnd)
                colour.a *= (float)fromEnd / fadeEnd;
            colours[2 * i] = colour;
            colours[2 * i + 1] = colour;
            float u = (float)i / count;
            if (flipU)
                u = 1f - u;
            uvs[2 * i] = new Vector2(u, flipV ? 1f : 0f);
            uvs[2 * i + 1] = new Vector2(u, flipV ? 0f : 1f);
            if (i > 0)
            {
                int t = 6 * (i - 1);
                triangles[t] = 2 * i - 2;
                triangles[t + 1] = 2 * i - 1;
                triangles[t + 2] = 2 * i;
                triangles[t + 3] = 2 * i + 1;
                triangles[t + 4] = 2 * i;
                triangles[t + 5] = 2 * i - 1;
            }
        }
        trailMesh.Clear(false);
        trailMesh.vertices = vertices;
        trailMesh.colors = colours;
        trailMesh.uv = uvs;
        trailMesh.triangles = triangles;
    }

    private static void Indices(int length, float age, out int lo, out int hi, out float f)
    {
        // Past the ends both keys are the end key, as the clamps below make
        // them; clamping first keeps the index conversion in range.
        float pos = Mathf.Clamp01(age) * (length - 1);
        lo = Mathf.FloorToInt(pos);
        hi = Mathf.Clamp(Mathf.CeilToInt(pos), 1, length - 1);
        f = Mathf.InverseLerp(lo, hi, pos);
        lo = Mathf.Clamp(lo, 0, length - 1);
        hi = Mathf.Clamp(hi, 0, length - 1);
    }

    private static Color AlongAge(Color[] keys, float age)
    {
        int lo, hi;
        float f;
        Indices(keys.Length, age, out lo, out hi, out f);
        return Color.Lerp(keys[lo], keys[hi], f);
    }

    private static float AlongAge(float[] keys, float age)
    {
        int lo, hi;
        float f;
        Indices(keys.Length, age, out lo, out hi, out f);
        return Mathf.Lerp(keys[lo], keys[hi], f);
    }
}
