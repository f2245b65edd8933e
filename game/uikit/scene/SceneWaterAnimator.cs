using NexilEngine;

// Scrolls the two wave maps of the water material on its object's renderer:
// the offsets move with the wave speed times the wave scale, one unit every
// twenty seconds, wrapped into 0 to 1; the second map is 0.45 times the
// first's size.
public class SceneWaterAnimator : MonoBehaviour
{
    public const string WaveSpeedProperty = "_WaveSpeed";
    public const string WaveScaleProperty = "_WaveScale";
    public const string WaveOffsetProperty = "_WaveOffset";
    public const string FirstWaveMatrixProperty = "_WaveMatrix";
    public const string SecondWaveMatrixProperty = "_WaveMatrix2";

    private const float kSecondsPerUnit = 20f;
    private const float kSecondMapScale = 0.45f;

    protected void Update()
    {
        Renderer r = GetComponent<Renderer>();
        if (r == null)
            return;
        Material m = r.sharedMaterial;
        if (m == null)
            return;
        Vector4 speed = m.GetVector(WaveSpeedProperty);
        float k = m.GetFloat(WaveScaleProperty);
        float t = Time.time / kSecondsPerUnit;
        Vector4 o = speed * (t * k);
        o = new Vector4(Mathf.Repeat(o.x, 1f), Mathf.Repeat(o.y, 1f), Mathf.Repeat(o.z, 1f), Mathf.Repeat(o.w, 1f));
        m.SetVector(WaveOffsetProperty, o);
        Vector3 size = new Vector3(1f / k, 1f / k, 1f);
        m.SetMatrix(FirstWaveMatrixProperty, Matrix4x4.TRS(new Vector3(o.x, o.y, 0f), Quaternion.identity, size));
        m.SetMatrix(SecondWaveMatrixProperty,
                    Matrix4x4.TRS(new Vector3(o.z, o.w, 0f), Quaternion.identity, size * kSecondMapScale));
    }
}
