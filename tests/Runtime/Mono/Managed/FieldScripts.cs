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
