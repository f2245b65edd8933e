using System.Collections;
using NexilEngine;

// Script classes whose shapes the method cache classifies and checks.

public class CoroutineStart : MonoBehaviour
{
    IEnumerator Start() { yield break; }
}

public class PlainStart : MonoBehaviour
{
    void Start() {}
    void Main() {}
}

public class CoroutineUpdate : MonoBehaviour
{
    IEnumerator Update() { yield break; }
}

public class UpdateWithParameter : MonoBehaviour
{
    void Update(int frame) {}
    void LateUpdate() {}
}

public class RenderImageOneParameter : MonoBehaviour
{
    void OnRenderImage(object source) {}
}

public class RenderImageAsObjects : MonoBehaviour
{
    void OnRenderImage(object source, object destination) {}
}

public class AudioFilterGood : MonoBehaviour
{
    void OnAudioFilterRead(float[] data, int channels) {}
}

public class AudioFilterWrongTypes : MonoBehaviour
{
    void OnAudioFilterRead(int[] data, int channels) {}
}

public abstract class AbstractScript : MonoBehaviour
{
    void Update() {}
}

public class GenericScript<T> : MonoBehaviour
{
    void Update() {}
}

public class ClosedGenericUser : GenericScript<int>
{
}

public class NotAScript
{
    void Update() {}
}

public class ScriptableThing : ScriptableObject
{
    void OnEnable() {}
}

public class BaseWithPing : MonoBehaviour
{
    public void Ping() { Journal.Write("base Ping"); }
    void Update() {}
}

public class DerivedWithPing : BaseWithPing
{
    public new void Ping() { Journal.Write("derived Ping"); }
}

public class MessageHandlers : MonoBehaviour
{
    void OnTestInt(int value) {}
    void OnTestFloat(int value) {}
    void OnTestPing(int value) {}
    void OnTestAny(object value) {}
    void OnTestTwo(int a, int b) {}
    void OnTestHidden() {}
}

namespace Fixtures.Deep
{
    public class NamespacedScript : MonoBehaviour
    {
        void Update() {}
    }
}
