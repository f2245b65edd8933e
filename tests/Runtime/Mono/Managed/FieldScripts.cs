// Private fields exist only to be serialized (or not) by the engine.
#pragma warning disable 0414, 0649

using System;
using System.Collections.Generic;
using BehaviourFixtures;
using NexilEngine;

// Scripts whose serialized fields the field-transfer tests read, write and describe.

public class BoolThenInt : MonoBehaviour
{
    public bool flag;
    public int number;
}

public class StringHolder : MonoBehaviour
{
    public string text;
}

public class ByteArrayHolder : MonoBehaviour
{
    public byte[] bytes;
}

public class BoolThenDouble : MonoBehaviour
{
    public bool flag;
    public double value;
}

public class MatrixHolder : MonoBehaviour
{
    public Matrix4x4 matrix;
}

public class FieldTarget : MonoBehaviour
{
    public int marker;
}

public class OtherTarget : MonoBehaviour
{
}

public class ReferenceHolder : MonoBehaviour
{
    public FieldTarget target;
    public FieldTarget[] targets;
}

public class IntBoolString : MonoBehaviour
{
    public int number;
    public bool flag;
    public string text;
}

[Serializable]
public class Item
{
    public int count = 7;
    public string label;
}

[Serializable]
public class EmptyNested
{
}

public class ItemHolder : MonoBehaviour
{
    public Item[] items;
    public Item single;
    public EmptyNested empty;
}

public class BoolArrayHolder : MonoBehaviour
{
    public bool[] flags;
}

public class ValueKinds : MonoBehaviour
{
    public Vector2 v2;
    public Vector3 v3;
    public Vector4 v4;
    public Quaternion rotation;
    public Color tint;
    public Color32 tint32;
    public Bounds box;
    public float ratio;
    public byte small;
    public Vector3[] points;
    public string[] names;
}

public class NullableFields : MonoBehaviour
{
    public List<int> list;
    public Item item;
    public int[] array;
    public string text;
}

public class ListHolder : MonoBehaviour
{
    public List<int> numbers;
    public List<Item> itemList;
}

[Serializable]
public struct Pair
{
    public int a;
    public float b;
}

public class PairHolder : MonoBehaviour
{
    public Pair one;
    public Pair[] pairs;
}

[Serializable]
public class CallbackInner : ISerializationCallbackReceiver
{
    public int x;
    public void OnBeforeSerialize() { Journal.Write("inner before"); }
    public void OnAfterDeserialize() { Journal.Write("inner after x=" + x); }
}

public class CallbackScript : MonoBehaviour, ISerializationCallbackReceiver
{
    public int value;
    public CallbackInner inner;
    public FieldTarget target;
    public void OnBeforeSerialize() { Journal.Write("outer before value=" + value); }
    public void OnAfterDeserialize() { Journal.Write("outer after value=" + value); }
}

[Serializable]
public struct CallbackStruct : ISerializationCallbackReceiver
{
    public int y;
    public void OnBeforeSerialize() { Journal.Write("struct before"); }
    public void OnAfterDeserialize() { Journal.Write("struct after"); }
}

public class StructCallbackHolder : MonoBehaviour
{
    public CallbackStruct data;
}

public enum LongEnum : long { A }
public enum ByteEnum : byte { A }
public enum IntEnum { A }

namespace Elsewhere
{
    public class List<T>
    {
        public T[] _items;
        public int _size;
    }
}

[Serializable]
public class SelfTyped
{
    public int a;
    public SelfTyped self;
}

public class FilterRules : MonoBehaviour
{
    public static int staticField;
    public readonly int readOnlyField = 0;
    public const int constField = 1;
    [NonSerialized] public int notSerialized;
    public Action action;
    public event Action happened;
    private int hidden;
    [SerializeField] private int shown;
    public long longField;
    public short shortField;
    public uint uintField;
    public char charField;
    public byte byteField;
    public LongEnum longEnum;
    public ByteEnum byteEnum;
    public IntEnum intEnum;
    public int[,] twoDimensional;
    public int[][] jagged;
    public List<List<int>> listOfLists;
    public Elsewhere.List<int> foreignList;
    public SelfTyped selfTyped;
    public FilterRules selfReference;
    public void Touch() { hidden = shown; if (happened != null) happened(); }
}

public class PrivateBase : MonoBehaviour
{
    private int baseHidden;
    public int basePublic;
    public int Get() { return baseHidden; }
}

[SerializePrivateVariables]
public class PrivateDerived : PrivateBase
{
    private int derivedHidden;
    public int GetDerived() { return derivedHidden; }
}

[Serializable]
public class Ping
{
    public int a;
    public float af;
    public Pong next;
    public int[] list;
}

[Serializable]
public class Pong
{
    public int b;
    public Ping next;
}

public class DepthHolder : MonoBehaviour
{
    public Ping root;
}

public class TwentyFields : MonoBehaviour
{
    public int i0, i1, i2, i3, i4;
    public float f0, f1, f2, f3, f4;
    public bool b0, b1;
    public Vector3 p0, p1, p2;
    public string s0, s1;
    public double d0, d1;
    public Color c0;
}

public class RectMaskHolder : MonoBehaviour
{
    public Rect area;
    public LayerMask mask;
    public Rect[] areas;
}

public class CompositeHolder : MonoBehaviour
{
    public AnimationCurve curve;
    public Gradient gradient;
    public RectOffset offset;
    public AnimationCurve[] curves;
    public List<Gradient> gradients;
    public RectOffset[] offsets;
}

[Serializable]
public class SceneItem
{
    public int count;
    public string label;
}

// A script with fields of every kind, filled by Fill and described by Describe.
public class ScenePayload : MonoBehaviour
{
    public bool flag;
    public byte small;
    public double precise;
    public string title;
    public Vector2 v2;
    public Vector3 v3;
    public Vector4 v4;
    public Rect area;
    public Quaternion rotation;
    public Matrix4x4 matrix;
    public Bounds box;
    public Color tint;
    public Color32 tint32;
    public LayerMask mask;
    public IntEnum choice;
    public AnimationCurve curve;
    public Gradient gradient;
    public RectOffset padding;
    public GUIStyle skin;
    public FieldTarget target;
    public FieldTarget[] targets;
    public byte[] bytes;
    public List<string> names;
    public SceneItem item;
    public SceneItem[] items;
    public Rect[] areas;
    public int number;

    public void Fill()
    {
        flag = true;
        small = 200;
        precise = 1.0 / 3.0;
        title = "Zoë's level";
        v2 = new Vector2(1f, 2f);
        v3 = new Vector3(3f, 4f, 5f);
        v4 = new Vector4(6f, 7f, 8f, 9f);
        area = new Rect(10f, 20f, 300f, 400f);
        rotation = new Quaternion(0f, 0.5f, 0f, 0.75f);
        matrix.m00 = 0.5f;
        matrix.m01 = 2f;
        matrix.m10 = 5f;
        matrix.m23 = -7.25f;
        matrix.m33 = 1f;
        box = new Bounds(new Vector3(1f, 1f, 1f), new Vector3(4f, 6f, 8f));
        tint = new Color(0.25f, 0.5f, 0.75f, 1f);
        tint32 = new Color32(1, 2, 3, 4);
        mask = -2;
        choice = IntEnum.A;
        curve = AnimationCurve.Linear(0f, 1f, 2f, 5f);
        curve.preWrapMode = 2;
        curve.postWrapMode = 4;
        gradient = new Gradient();
        gradient.SetKeys(new[] { new GradientColorKey(new Color(1f, 0f, 0f, 1f), 0f),
                                 new GradientColorKey(new Color(0f, 1f, 0f, 1f), 0.25f),
                                 new GradientColorKey(new Color(0f, 0f, 1f, 1f), 1f) },
                         new[] { new GradientAlphaKey(1f, 0f), new GradientAlphaKey(0.5f, 1f) });
        padding = new RectOffset();
        padding.left = 1;
        padding.right = 2;
        padding.top = 3;
        padding.bottom = 4;
        skin = new GUIStyle();
        skin.name = "panel";
        skin.contentOffset = new Vector2(1.5f, -2f);
        skin.stretchHeight = true;
        skin.margin.left = 6;
        skin.normal.textColor = new Color(0.5f, 0.25f, 0f, 1f);
        bytes = new byte[] { 9, 8, 7, 6, 5 };
        names = new List<string> { "alpha", "", "gamma" };
        item = new SceneItem { count = 3, label = "single" };
        items = new[] { new SceneItem { count = 1, label = "first" }, new SceneItem { count = 2, label = null } };
        areas = new[] { new Rect(1f, 2f, 3f, 4f) };
        number = 0x01020304;
    }

    public string Describe()
    {
        var text = new System.Text.StringBuilder();
        System.Globalization.CultureInfo c = System.Globalization.CultureInfo.InvariantCulture;
        text.AppendFormat(c, "{0} {1} {2:R} [{3}] {4:R} {5:R} {6:R} {7:R} {8:R} {9:R} {10:R} {11:R}", flag, small,
                          precise, title, v2.x, v2.y, v3.z, v4.w, area.x, area.height, rotation.y, rotation.w);
        for (int i = 0; i < 16; ++i)
            text.AppendFormat(c, " m{0}={1:R}", i, matrix[i]);
        text.AppendFormat(c, " box {0:R} {1:R} tint {2:R} {3:R} {4}{5}{6}{7} mask {8} choice {9}", box.center.x,
                          box.extents.z, tint.g, tint.a, tint32.r, tint32.g, tint32.b, tint32.a, (int)mask, choice);
        foreach (Keyframe key in curve.keys)
            text.AppendFormat(c, " key {0:R} {1:R} {2:R} {3:R}", key.time, key.value, key.inTangent, key.outTangent);
        text.AppendFormat(c, " wrap {0} {1}", curve.preWrapMode, curve.postWrapMode);
        foreach (GradientColorKey key in gradient.colorKeys)
            text.AppendFormat(c, " colour {0:R} {1:R} {2:R}", key.color.r, key.color.g, key.time);
        foreach (GradientAlphaKey key in gradient.alphaKeys)
            text.AppendFormat(c, " alpha {0:R} {1:R}", key.alpha, key.time);
        text.AppendFormat(c, " padding {0}", padding);
        text.AppendFormat(c, " skin {0} {1:R} {2:R} {3} {4} margin {5}", skin.name, skin.contentOffset.x,
                          skin.contentOffset.y, skin.stretchHeight, skin.stretchWidth, skin.margin.left);
        text.AppendFormat(c, " target {0} {1}", target != null ? target.marker : -1,
                          targets.Length == 1 && targets[0] == target);
        text.AppendFormat(c, " bytes {0}", string.Join(",", Array.ConvertAll(bytes, b => b.ToString(c))));
        text.AppendFormat(c, " names [{0}]", string.Join("|", names.ToArray()));
        text.AppendFormat(c, " item {0} {1}", item.count, item.label);
        foreach (SceneItem each in items)
            text.AppendFormat(c, " items {0} [{1}]", each.count, each.label);
        text.AppendFormat(c, " areas {0:R} number {1}", areas[0].width, number);
        return text.ToString();
    }
}

public class StyleHolder : MonoBehaviour
{
    public GUIStyle style;
    public GUIStyle[] styles;
    public int after;
}
