using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// One running tween: a component on the game object it animates, driven by the
// engine's messages from the argument table that launched it. The static side
// of the class holds the table of every live tween, the launch, the easing
// curves and the stop, pause, resume and count operations over them.
//
// Main thread only; nothing here is locked.
public partial class Tweener : MonoBehaviour
{
    public enum LoopKind
    {
        // Disposed after one pass.
        None = 0,
        // Rewinds and plays again.
        Restart = 1,
        // Reverses direction after each pass.
        BackAndForth = 2,
    }

    // The colour properties of a material that a colour tween on a renderer
    // drives; each member's name is the property's name.
    public enum ColorProperty
    {
        _Color = 0,
        _SpecColor = 1,
        _Emission = 2,
        _ReflectColor = 3,
    }

    public delegate void DoneCallback();

    public delegate void DoneCallbackWithArg(object argument);

    public delegate float EasingFunction(float start, float end, float t);

    // One frame's work of a kind: reads the work arrays and the progress, and
    // delivers the eased value.
    public delegate void ApplyStep();

    // Every launched tween's table that has not been disposed, the most recent first.
    public static List<Hashtable> runningTweens = new List<Hashtable>();

    // The full-screen fade object, while there is one.
    public static GameObject screenFade;

    public string tweenId;
    public string kindWord;
    public string methodWord;
    public string tweenName;
    public Hashtable argTable;
    public EasingFunction easingFn;
    public ApplyStep applyStep;
    // The audio kinds' source, as the audio-source access hands it out; untyped
    // until the engine's audio classes reach the managed API.
    public object soundSource;
    public Vector3[] workVec3;
    public Vector2[] workVec2;
    public Color[,] workColors;
    public float[] workFloats;
    public Rect[] workRects;
    public PathSpline workPath;
    public DoneCallback doneCallback;
    public DoneCallbackWithArg doneCallbackWithArg;

    // The private references are declared after the public ones: the runtime
    // lays an object's references out first, in declaration order, and its
    // values after them, so these sit beside the values a frame reads and a
    // tween's frame touches fewer cache lines.

    // The object's transform, fetched once: the steps read and write it
    // several times a frame, and each fetch is a call into the engine. The
    // getter asks to be inlined, which the runtime's JIT does not do for it
    // on its own.
    private Transform m_OwnTransform;

    // The path step's delegate as the dispatch bound it (see InvokeStep).
    private ApplyStep m_BoundPathStep;

    // The normalized table argTable was last found to be (see TableHolds).
    private ArgTable m_FlaggedTable;

    private new Transform transform
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if (ReferenceEquals(m_OwnTransform, null))
                m_OwnTransform = base.transform;
            return m_OwnTransform;
        }
    }

    public EaseKind easeKind;
    public float duration;
    public float startDelay;
    public LoopKind loopKind;
    public bool running;
    public bool paused;
    public float elapsed;
    public float progress;
    public float delayStartTime;
    public bool localSpace;
    public bool restarted;
    public bool backwards;
    public bool resumeAfterDelay;
    public bool hasRigidbody;
    public Space space;
    public Vector3 preUpdate;
    public Vector3 postUpdate;
    public ColorProperty colorProperty;
    public float lastRealTime;
    public bool useRealTime;

    // The values used when a table lacks the key.
    public static class Defaults
    {
        public static float duration = 1.0f;
        public static float delay = 0.0f;
        public static ColorProperty colorProperty = ColorProperty._Color;
        public static EaseKind easeKind = EaseKind.ExponentialOut;
        public static bool local = false;
        public static Space space = Space.Self;
        public static Color pathColor = Color.white;
        public static float updateTimeFactor = 0.05f;
        public static float updateTime = 1.0f * updateTimeFactor;
        public static int fadeDepth = 999999;
        public static float lookAhead = 0.05f;
        public static bool realTime = false;
        public static Vector3 up = Vector3.up;
    }

    // The argument keys. Every key is lower case: normalising a table lowers its
    // keys, and every look-up uses these texts as written.
    public static class Key
    {
        public const string Target = "target";
        public const string Id = "id";
        public const string Kind = "kind";
        public const string Method = "method";
        public const string Name = "name";
        public const string Duration = "duration";
        public const string Delay = "delay";
        public const string Loop = "loop";
        public const string Easing = "easing";
        public const string ColorProperty = "colorproperty";
        public const string Space = "space";
        public const string Local = "local";
        public const string RealTime = "realtime";
        public const string Complete = "complete";
        public const string CompleteArgument = "completearg";
        public const string StartCallback = "startnotify";
        public const string UpdateCallback = "updatenotify";
        public const string ChildCopy = "childcopy";
        public const string LookTarget = "looktarget";
        public const string From = "from";
        // The same text as the method word "to".
        public const string To = Tweener.Method.To;
        public const string Speed = "speed";
        public const string Path = "path";
        // Whether a path tween first travels from where the object stands to the path.
        public const string TravelToPath = "movetopath";
        public const string OrientToPath = "orienttopath";
        public const string LookAhead = "lookahead";
        // The smoothing time of the immediate look update.
        public const string LookTime = "looktime";
        public const string Up = "up";
        // Its value is the text of the x, y or z key: the one axis a look turns about.
        public const string Axis = "axis";
        public const string Amount = "amount";
        public const string X = "x";
        public const string Y = "y";
        public const string Z = "z";
        // The same text as the colour kind word.
        public const string Color = Tweener.Kind.Color;
        // Single channels of a colour.
        public const string Red = "r";
        public const string Green = "g";
        public const string Blue = "b";
        public const string AlphaChannel = "a";
        // The alpha a fade goes to or comes from.
        public const string Alpha = "alpha";
        // Whether a colour tween or update also drives the objects below the target.
        public const string IncludeChildren = "includechildren";
        public const string AudioSource = "audiosource";
        public const string Volume = "volume";
        public const string Pitch = "pitch";
        public const string Clip = "audioclip";
        // Where a value tween publishes its current value.
        public const string CurrentValue = "current";
        // The same texts as the shake and punch method words.
        public const string Position = Tweener.Method.Position;
        public const string Rotation = Tweener.Method.Rotation;
        public const string Scale = Tweener.Method.Scale;
    }

    // The kind words, one per kind of tween.
    public static class Kind
    {
        public const string Value = "value";
        // The same text as the value kind's method for colours.
        public const string Color = Method.Color;
        public const string Audio = "audio";
        public const string Move = "move";
        // The same text as the shake and punch method for scale.
        public const string Scale = Method.Scale;
        public const string Rotate = "rotate";
        public const string Shake = "shake";
        public const string Punch = "punch";
        public const string Look = "look";
        public const string Sound = "sound";
    }

    // The method words: how a kind reaches its end value, or which value it drives.
    public static class Method
    {
        public const string To = "to";
        public const string By = "by";
        public const string Add = "add";
        public const string Position = "position";
        public const string Rotation = "rotation";
        public const string Scale = "scale";
        public const string Float = "number";
        public const string Vector2 = "vector2";
        public const string Vector3 = "vector3";
        public const string Color = "color";
        public const string Rect = "rect";
    }
}
