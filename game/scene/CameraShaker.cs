using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// Shakes a camera by rewriting its view matrix, never its transform: the
// camera object stays where the scene put it, only what it renders moves and
// turns. Every shake is a sine and cosine oscillation with a random sign per
// axis whose size shrinks after each full cycle; all shakes of one camera run
// at once and are averaged into one view offset and one view rotation. The
// same offset in screen pixels is kept as a GUI offset.
public class CameraShaker : MonoBehaviour
{
    // 2 pi as a float: a cycle ends at the first pass beyond it.
    public const float FullCycle = 6.2831855f;
    public const float StopThreshold = 0.001f;
    public const string ShakeLostCameraText = "A shaken camera was destroyed; the shake ends";

    public static CameraShaker Instance;

    public new Camera camera;
    public Dictionary<Camera, List<ShakeState>> shakeStates = new Dictionary<Camera, List<ShakeState>>();
    public Dictionary<Camera, int> shakeCounts = new Dictionary<Camera, int>();
    public List<Vector3> cancelOffsets = new List<Vector3>(10);
    public List<Quaternion> cancelRotations = new List<Quaternion>(10);
    private ShakeCallback m_ShakeStarted;
    private ShakeCallback m_ShakeEnded;
    public int shakeCount = 2;
    public Vector3 positionAmount = new Vector3(1f, 1f, 1f);
    public Vector3 rotationAmount = new Vector3(1f, 1f, 1f);
    public float amplitude = 0.1f;
    public float cycleSpeed = 50f;
    public float decay = 0.2f;
    public float verticalOffset = 1f;
    public float guiFactor = 1f;
    public bool scaleWithTimeScale = true;
    public Rect guiRect = new Rect(0f, 0f, 0f, 0f);
    public bool isShaking;
    public bool isCancelling;

    private static readonly Vector3 s_FlipZ = new Vector3(1f, 1f, -1f);

    public event ShakeCallback ShakeStarted
    {
        add { m_ShakeStarted += value; }
        remove { m_ShakeStarted -= value; }
    }

    public event ShakeCallback ShakeEnded
    {
        add { m_ShakeEnded += value; }
        remove { m_ShakeEnded -= value; }
    }

    public void Awake()
    {
        Camera main = Camera.main;
        if (main != null)
            camera = main;
        else
        {
            Camera own = GetComponent<Camera>();
            if (own != null)
                camera = own;
        }
        Instance = this;
    }

    public static bool IsShaking() { return Instance.GetShaking(); }
    public static bool IsCancelling() { return Instance.GetCancelling(); }
    public static void StartShake() { Instance.RunShake(); }
    public static void StartShake(ShakeCallback onFinished) { Instance.RunShake(onFinished); }

    public static void StartShake(int count, Vector3 positionAmount, Vector3 rotationAmount, float amplitude,
                                  float cycleSpeed, float decay, float guiFactor, bool scaleWithTimeScale)
    {
        Instance.RunShake(count, positionAmount, rotationAmount, amplitude, cycleSpeed, decay, guiFactor, scaleWithTimeScale);
    }

    public static void StartShake(int count, Vector3 positionAmount, Vector3 rotationAmount, float amplitude,
                                  float cycleSpeed, float decay, float guiFactor, bool scaleWithTimeScale,
                                  ShakeCallback onFinished)
    {
        Instance.RunShake(count, positionAmount, rotationAmount, amplitude, cycleSpeed, decay, guiFactor,
                          scaleWithTimeScale, onFinished);
    }

    public static void StopShake() { Instance.DoStopShake(); }
    public static void StopShakeSmoothly(float time) { Instance.DoStopShakeSmoothly(time); }

    // GUI drawn between these moves with the shake's GUI offset.
    public static void BeginShakeGroup() { Instance.DoBeginShakeGroup(); }
    public static void EndShakeGroup() { Instance.DoEndShakeGroup(); }
    public static void BeginShakeArea() { Instance.DoBeginShakeArea(); }
    public static void EndShakeArea() { Instance.DoEndShakeArea(); }

    public bool GetShaking() { return isShaking; }
    public bool GetCancelling() { return isCancelling; }

    public void RunShake()
    {
        RunShake((ShakeCallback)null);
    }

    public void RunShake(ShakeCallback onFinished)
    {
        RunShake(shakeCount, positionAmount, rotationAmount, amplitude, cycleSpeed, decay, guiFactor,
                 scaleWithTimeScale, onFinished);
    }

    public void RunShake(int count, Vector3 positionAmount, Vector3 rotationAmount, float amplitude, float cycleSpeed,
                         float decay, float guiFactor, bool scaleWithTimeScale)
    {
        RunShake(count, positionAmount, rotationAmount, amplitude, cycleSpeed, decay, guiFactor, scaleWithTimeScale, null);
    }

    public void RunShake(int count, Vector3 positionAmount, Vector3 rotationAmount, float amplitude, float cycleSpeed,
                         float decay, float guiFactor, bool scaleWithTimeScale, ShakeCallback onFinished)
    {
        Vector3 seed = Random.insideUnitSphere;
        if (camera == null)
            return;
        StartCoroutine(StartShakeRoutine(camera, seed, count, positionAmount, rotationAmount, amplitude, cycleSpeed,
                                         decay, guiFactor, scaleWithTimeScale, onFinished));
    }

    public void DoStopShake()
    {
        if (!isShaking || isCancelling)
            return;
        isShaking = false;
        StopAllCoroutines();
        if (camera != null)
        {
            if (shakeCounts.ContainsKey(camera))
                shakeCounts[camera] = 0;
            RestoreCamera(camera);
        }
    }

    public void DoStopShakeSmoothly(float time)
    {
        if (!isShaking || isCancelling)
            return;
        StopAllCoroutines();
        StartCoroutine(StartCancelRoutine(camera, shakeCounts, time));
    }

    private IEnumerator StartShakeRoutine(Camera target, Vector3 seed, int count, Vector3 positionWeights,
                                          Vector3 rotationWeights, float startAmplitude, float speed, float decayRate,
                                          float guiWeight, bool scaleWithTime, ShakeCallback onFinished)
    {
        if (isCancelling)
        {
            if (onFinished != null)
                onFinished();
            yield return null;
        }
        int sx = seed.x > 0.5f ? 1 : -1;
        int sy = seed.y > 0.5f ? 1 : -1;
        int sz = seed.z > 0.5f ? 1 : -1;
        if (!isShaking)
        {
            isShaking = true;
            if (m_ShakeStarted != null)
                m_ShakeStarted();
        }
        int running;
        shakeCounts.TryGetValue(target, out running);
        shakeCounts[target] = running + 1;
        float pixelFactor = camera != null ? GetPixelFactor(camera.transform, camera) : 0f;
        Transform view = target.transform;
        int remaining = count;
        float currentAmplitude = startAmplitude;
        float rotationFactor = 1f;
        float cycleStart = Time.time;
        float timeScaleFactor = scaleWithTime ? Time.timeScale : 1f;
        float guiScale = pixelFactor * guiWeight * timeScaleFactor;
        ShakeState state = new ShakeState(view.position, view.rotation, new Vector2(guiRect.x, guiRect.y));
        List<ShakeState> list;
        if (!shakeStates.TryGetValue(target, out list))
        {
            list = new List<ShakeState>();
            shakeStates[target] = list;
        }
        list.Add(state);
        while (remaining > 0)
        {
            if (rotationWeights != Vector3.zero && rotationFactor <= StopThreshold)
                break;
            if (positionWeights != Vector3.zero && startAmplitude != 0f && currentAmplitude <= StopThreshold)
                break;
            float phase = (Time.time - cycleStart) * speed;
            float sin = Mathf.Sin(phase);
            float cos = Mathf.Cos(phase);
            float a = currentAmplitude * timeScaleFactor;
            state.position = new Vector3(sx * sin * positionWeights.x * a, sy * cos * positionWeights.y * a,
                                         sz * sin * positionWeights.z * a);
            float r = rotationFactor * timeScaleFactor;
            state.rotation = Quaternion.Euler(sx * cos * rotationWeights.x * r, sy * sin * rotationWeights.y * r,
                                              sz * cos * rotationWeights.z * r);
            float g = currentAmplitude * guiScale;
            state.guiOffset = new Vector2(-sx * sin * positionWeights.x * g, -sy * cos * positionWeights.y * g);
            Vector3 combinedOffset = GetCombinedOffset(list, true);
            Quaternion combinedRotation = GetCombinedRotation(list);
            NormalizeRotation(ref combinedRotation);
            Matrix4x4 viewMatrix = Matrix4x4.TRS(combinedOffset, combinedRotation, s_FlipZ);
            if (target == null || view == null)
            {
                // A destroyed camera can never be restored: the shake ends
                // here, once, instead of calling back for ever.
                EndLostShake(target, list, state);
                if (onFinished != null)
                    onFinished();
                yield break;
            }
            target.worldToCameraMatrix = viewMatrix * view.worldToLocalMatrix;
            Vector3 gui = GetCombinedOffset(list, false);
            guiRect.x = gui.x;
            guiRect.y = gui.y;
            if (phase > FullCycle)
            {
                cycleStart = Time.time;
                float keep = 1f - Mathf.Clamp01(decayRate);
                currentAmplitude *= keep;
                rotationFactor *= keep;
                remaining--;
            }
            yield return null;
            yield return null;
        }
        if (target == null)
            yield break;
        int left = shakeCounts[target] - 1;
        shakeCounts[target] = left;
        if (left == 0)
        {
            isShaking = false;
            RestoreCamera(target);
            if (m_ShakeEnded != null)
                m_ShakeEnded();
        }
        else
            list.Remove(state);
        if (onFinished != null)
            onFinished();
    }

    private void EndLostShake(Camera target, List<ShakeState> list, ShakeState state)
    {
        LogUtil.LogWarning(ShakeLostCameraText);
        list.Remove(state);
        int running;
        if (shakeCounts.TryGetValue(target, out running) && running > 1)
        {
            shakeCounts[target] = running - 1;
            return;
        }
        shakeCounts.Remove(target);
        shakeStates.Remove(target);
        isShaking = false;
        guiRect.x = 0f;
        guiRect.y = 0f;
    }

    private IEnumerator StartCancelRoutine(Camera target, Dictionary<Camera, int> counts, float time)
    {
        cancelOffsets.Clear();
        cancelRotations.Clear();
        if (target != null)
        {
            Matrix4x4 inForce = target.worldToCameraMatrix * Matrix4x4.Inverse(target.transform.worldToLocalMatrix);
            cancelOffsets.Add(inForce.GetColumn(3));
            cancelRotations.Add(RotationFromMatrix(Matrix4x4.Inverse(inForce) *
                                                   Matrix4x4.TRS(Vector3.zero, Quaternion.identity, s_FlipZ)));
            if (counts.ContainsKey(target))
                counts[target] = 0;
            List<ShakeState> list;
            if (shakeStates.TryGetValue(target, out list))
                list.Clear();
        }
        float elapsed = 0f;
        Vector2 startOffset = new Vector2(guiRect.x, guiRect.y);
        isCancelling = true;
        while (elapsed < time)
        {
            if (camera != null && cancelOffsets.Count > 0)
            {
                float f = elapsed / time;
                guiRect.x = Mathf.Lerp(startOffset.x, 0f, f);
                guiRect.y = Mathf.Lerp(startOffset.y, 0f, f);
                Vector3 offset = Vector3.Lerp(cancelOffsets[0], Vector3.zero, f);
                // At rest the view rotation is the identity: easing towards
                // the camera's world rotation would turn the view twice and
                // jump at the end for any camera that is not level.
                Quaternion rotation = Quaternion.Slerp(cancelRotations[0], Quaternion.identity, f);
                camera.worldToCameraMatrix = Matrix4x4.TRS(offset, rotation, s_FlipZ) * camera.transform.worldToLocalMatrix;
            }
            elapsed += Time.deltaTime;
            yield return null;
        }
        if (camera != null)
        {
            camera.ResetWorldToCameraMatrix();
            guiRect.x = 0f;
            guiRect.y = 0f;
        }
        isShaking = false;
        isCancelling = false;
    }

    // The negated mean of the shakes' view offsets, lowered by the vertical
    // offset, or the plain mean of their GUI offsets.
    public Vector3 GetCombinedOffset(List<ShakeState> list, bool positions)
    {
        float n = list.Count;
        Vector3 sum = Vector3.zero;
        for (int i = 0; i < list.Count; i++)
        {
            ShakeState state = list[i];
            if (positions)
            {
                sum.x -= state.position.x;
                sum.y -= state.position.y + verticalOffset;
                sum.z -= state.position.z;
            }
            else
            {
                sum.x += state.guiOffset.x;
                sum.y += state.guiOffset.y;
            }
        }
        return new Vector3(sum.x / n, sum.y / n, sum.z / n);
    }

    // Rotations summed on one hemisphere (a rotation and its negation are the
    // same orientation), then normalised.
    public Quaternion GetCombinedRotation(List<ShakeState> list)
    {
        Quaternion sum = new Quaternion(0f, 0f, 0f, 0f);
        for (int i = 0; i < list.Count; i++)
        {
            Quaternion q = list[i].rotation;
            if (Quaternion.Dot(q, sum) > 0f)
                sum = new Quaternion(sum.x + q.x, sum.y + q.y, sum.z + q.z, sum.w + q.w);
            else
                sum = new Quaternion(sum.x - q.x, sum.y - q.y, sum.z - q.z, sum.w - q.w);
        }
        float m = Mathf.Sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z + sum.w * sum.w);
        if (m > 0.0001f)
            return new Quaternion(sum.x / m, sum.y / m, sum.z / m, sum.w / m);
        return list[0].rotation;
    }

    // A GUI group over the screen at the GUI offset.
    public void DoBeginShakeGroup()
    {
        UpdateGuiRect();
        GUI.BeginGroup(guiRect);
    }

    public void DoEndShakeGroup()
    {
        GUI.EndGroup();
    }

    // A layout area over the screen at the GUI offset.
    public void DoBeginShakeArea()
    {
        UpdateGuiRect();
        GUILayout.BeginArea(guiRect);
    }

    public void DoEndShakeArea()
    {
        GUILayout.EndArea();
    }

    public void UpdateGuiRect()
    {
        float width = Screen.width;
        float height = Screen.height;
        if (width != guiRect.width || height != guiRect.height)
        {
            guiRect.width = width;
            guiRect.height = height;
        }
    }

    // Screen pixels per world unit just behind the camera.
    public float GetPixelFactor(Transform view, Camera lens)
    {
        Vector3 p = view.position - view.forward * 0.01f;
        Vector3 s = lens.WorldToScreenPoint(p);
        Vector3 moved = s.y > 0f ? s - new Vector3(0f, 1f, 0f) : s + new Vector3(0f, 1f, 0f);
        Vector3 w = lens.ScreenToWorldPoint(moved);
        return 1f / (view.InverseTransformPoint(view.position) - view.InverseTransformPoint(w)).magnitude;
    }

    public void RestoreCamera(Camera target)
    {
        target.ResetWorldToCameraMatrix();
        guiRect.x = 0f;
        guiRect.y = 0f;
        List<ShakeState> list;
        if (shakeStates.TryGetValue(target, out list))
            list.Clear();
    }

    public static Quaternion RotationFromMatrix(Matrix4x4 m)
    {
        return Quaternion.LookRotation(m.GetColumn(2), m.GetColumn(1));
    }

    public static void NormalizeRotation(ref Quaternion q)
    {
        float m = Mathf.Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        q.x /= m;
        q.y /= m;
        q.z /= m;
        q.w /= m;
    }

    public void OnDrawGizmos()
    {
        if (camera == null)
            return;
        Transform view = camera.transform;
        if (isShaking)
        {
            Matrix4x4 matrix = camera.worldToCameraMatrix;
            Vector3 v = matrix.GetColumn(3);
            v.z = -v.z;
            Vector3 position = view.position + view.TransformPoint(v);
            Quaternion rotation = RotationFromMatrix(Matrix4x4.Inverse(matrix) *
                                                     Matrix4x4.TRS(Vector3.zero, Quaternion.identity, s_FlipZ));
            Gizmos.matrix = Matrix4x4.TRS(position, rotation, view.lossyScale);
        }
        else
            Gizmos.matrix = Matrix4x4.TRS(view.position, view.rotation, view.lossyScale);
        Gizmos.DrawWireCube(Vector3.zero, positionAmount);
        Gizmos.color = Color.cyan;
        float near = camera.nearClipPlane;
        float far = camera.farClipPlane;
        if (camera.orthographic)
        {
            float size = camera.orthographicSize;
            Gizmos.DrawWireCube(new Vector3(0f, 0f, (near + far) / 2f),
                                new Vector3(size / camera.aspect, size * 2f, far - near));
        }
        else
            Gizmos.DrawFrustum(Vector3.zero, camera.fieldOfView, far, near, 0.7f / camera.aspect);
    }
}
