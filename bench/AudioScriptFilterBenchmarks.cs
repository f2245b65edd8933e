namespace NexilEngine.Benchmarks
{
    // A filter script that touches every sample, as a volume script would.
    public class GainFilterScript : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] *= 0.5f;
        }
    }
}
