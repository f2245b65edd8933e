using System;
using System.Collections;
using BehaviourFixtures;
using NexilEngine;

// Scripts that journal their life cycle as "<tag> <method>".

public class LifecycleProbe : MonoBehaviour
{
    void Awake() { Journal.Write("probe Awake"); }
    void OnEnable() { Journal.Write("probe OnEnable"); }
    void Start() { Journal.Write("probe Start"); }
    void Update() { Journal.Write("probe Update"); }
    void LateUpdate() { Journal.Write("probe LateUpdate"); }
    void FixedUpdate() { Journal.Write("probe FixedUpdate"); }
    void OnDisable() { Journal.Write("probe OnDisable"); }
    void OnDestroy() { Journal.Write("probe OnDestroy"); }
}

// Writes its label in each update, so that a pass calling one behaviour's
// method for another's shows.
public class WritesItsLabel : MonoBehaviour
{
    public string Label;
    void Update() { Journal.Write(Label); }
}

public class MainAndStart : MonoBehaviour
{
    void Start() { Journal.Write("both Start"); }
    void Main() { Journal.Write("both Main"); }
}

public class EnumeratorStart : MonoBehaviour
{
    IEnumerator Start()
    {
        Journal.Write("enumerator Start");
        yield return null;
    }
}

public class ThrowingAwake : MonoBehaviour
{
    void Awake()
    {
        Journal.Write("throwing Awake");
        throw new InvalidOperationException("awake failed");
    }
    void OnEnable() { Journal.Write("throwing OnEnable"); }
    void Start() { Journal.Write("throwing Start"); }
    void Update() { Journal.Write("throwing Update"); }
}

public class ThrowingUpdate : MonoBehaviour
{
    void Update()
    {
        Journal.Write("throwing Update");
        throw new InvalidOperationException("update failed");
    }
}

public class DestroyInOnDestroy : MonoBehaviour
{
    void OnDestroy()
    {
        Journal.Write("reentrant OnDestroy");
        TestNatives.DestroyImmediate(this);
    }
}

public class DestroyInAwake : MonoBehaviour
{
    void Awake()
    {
        Journal.Write("selfdestroy Awake");
        TestNatives.DestroyImmediate(this);
    }
    void OnEnable() { Journal.Write("selfdestroy OnEnable"); }
    void Start() { Journal.Write("selfdestroy Start"); }
}

public class DisableInOnEnable : MonoBehaviour
{
    void OnEnable()
    {
        Journal.Write("disabler OnEnable");
        TestNatives.SetEnabled(this, false);
    }
    void Start() { Journal.Write("disabler Start"); }
    void OnDisable() { Journal.Write("disabler OnDisable"); }
}

public class ConstructorThrows : MonoBehaviour
{
    public ConstructorThrows() { throw new InvalidOperationException("constructor failed"); }
    void Awake() { Journal.Write("ctor Awake"); }
}

public class EmptyUpdate : MonoBehaviour
{
    void Update() {}
}

public class NamedArguments : MonoBehaviour
{
    void TakesFloat(float value) { Journal.Write("float " + value.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
    void TakesDouble(double value) { Journal.Write("double " + value.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
    void TakesInt(int value) { Journal.Write("int " + value.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
    void TakesString(string value) { Journal.Write("string " + value); }
    void TakesTwo(int a, int b) {}
    void TakesNothing() { Journal.Write("nothing"); }
}

public class MessageReceiver : MonoBehaviour
{
    void OnTestNotify(int value) { Journal.Write("notify " + value.ToString(System.Globalization.CultureInfo.InvariantCulture)); }
    void OnTestWhenEnabled() { Journal.Write("when enabled"); }
    void OnTestImpulse(float value) { Journal.Write("impulse " + value.ToString("R", System.Globalization.CultureInfo.InvariantCulture)); }
    IEnumerator OnTestEnumerated()
    {
        Journal.Write("enumerated");
        yield break;
    }
    void OnCollisionEnter(object collision) {}
    void OnCollisionStay2D(object collision) {}
}

[RequireComponent(typeof(EmptyUpdate))]
[RequireComponent(typeof(MessageReceiver))]
public class NeedsTwoScripts : MonoBehaviour
{
}

public class ScriptableJournal : ScriptableObject
{
    void Awake() { Journal.Write("scriptable Awake"); }
    void OnEnable() { Journal.Write("scriptable OnEnable"); }
    void OnDisable() { Journal.Write("scriptable OnDisable"); }
    void OnDestroy() { Journal.Write("scriptable OnDestroy"); }
}

public class DestroyInUpdate : MonoBehaviour
{
    void Update()
    {
        Journal.Write("doomed Update");
        TestNatives.DestroyImmediate(this);
    }
    void LateUpdate() { Journal.Write("doomed LateUpdate"); }
    void OnDestroy() { Journal.Write("doomed OnDestroy"); }
}

public class RenderObjectScript : MonoBehaviour
{
    void Start() { Journal.Write("render Start"); }
    void OnRenderObject() { Journal.Write("render OnRenderObject"); }
}

// Scripts that act on their target (set by the test) from their third Update
// on, to show what a pass does with behaviours that change under it (the
// first Update of a behaviour comes with its Start).
public class DisablesTargetInUpdate : MonoBehaviour
{
    public static NexilEngine.Object Target;
    int m_Frames;

    void Update()
    {
        Journal.Write("disabler Update");
        if (++m_Frames >= 3 && (object)Target != null)
            TestNatives.SetEnabled(Target, false);
    }
}

public class EnablesTargetInUpdate : MonoBehaviour
{
    public static NexilEngine.Object Target;
    int m_Frames;

    void Update()
    {
        Journal.Write("enabler Update");
        if (++m_Frames == 3 && (object)Target != null)
            TestNatives.SetEnabled(Target, true);
    }
}

public class DeactivatesTargetInUpdate : MonoBehaviour
{
    public static NexilEngine.Object Target;
    int m_Frames;

    void Update()
    {
        Journal.Write("deactivator Update");
        if (++m_Frames >= 3 && (object)Target != null)
            TestNatives.SetGameObjectActive(Target, false);
    }
}

// Journals whether its Update was made from the managed update loop (the
// engine's one entry per pass) or entered from the engine on its own.
public class ReportsItsCaller : MonoBehaviour
{
    void Update()
    {
        string trace = new System.Diagnostics.StackTrace().ToString();
        Journal.Write(trace.Contains("ScriptUpdatePass") ? "caller loop" : "caller engine");
    }
}
