using System.Collections;
using System.Runtime.CompilerServices;

// The normalized argument table. A running tween asks every frame whether its
// table holds a few keys (an update callback, orienting to the path, a look
// target); the hash and the probe of those misses were a sixth of a path
// tween's frame. The table keeps one flag per such key, set and cleared by
// every change it takes, so those questions need no look-up. The table is
// otherwise the hash table it derives from.
public partial class Tweener
{
    // The keys a running tween checks every frame, by their flag's bit.
    private enum FrameKey
    {
        UpdateCallback = 0,
        OrientToPath = 1,
        LookTarget = 2,
    }

    private static readonly string[] s_FrameKeys = { Key.UpdateCallback, Key.OrientToPath, Key.LookTarget };

    // argTable.Contains(key) for a frame key: a normalized table answers from
    // its flags; any other table (a caller's own, a clone) is looked up. The
    // normalized table last found is kept: while argTable is still that
    // table, its flags answer without the type test, whose read of the
    // table's header was a cache line of its own every frame. The questions
    // ask to be inlined: they are asked every frame.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private bool TableHolds(FrameKey key)
    {
        Hashtable table = argTable;
        if (table != null && ReferenceEquals(table, m_FlaggedTable))
            return m_FlaggedTable.Holds(key);
        return LookUpFrameKey(table, key);
    }

    private bool LookUpFrameKey(Hashtable table, FrameKey key)
    {
        m_FlaggedTable = table as ArgTable;
        return m_FlaggedTable != null ? m_FlaggedTable.Holds(key) : table.Contains(s_FrameKeys[(int)key]);
    }

    private sealed class ArgTable : Hashtable
    {
        private int m_Present;

        public ArgTable(int capacity) : base(capacity, ArgKeyComparer.Instance)
        {
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public bool Holds(FrameKey key)
        {
            return (m_Present & (1 << (int)key)) != 0;
        }

        // Each change first runs as the base table runs it: one that throws
        // leaves the flags as they were.
        public override void Add(object key, object value)
        {
            base.Add(key, value);
            Note(key);
        }

        public override object this[object key]
        {
            set
            {
                base[key] = value;
                Note(key);
            }
        }

        public override void Remove(object key)
        {
            base.Remove(key);
            Note(key);
        }

        public override void Clear()
        {
            base.Clear();
            m_Present = 0;
        }

        // A text key can only be a frame key by being equal to it; a key of
        // another kind may call itself equal to anything, so the flags are
        // then all read again.
        private void Note(object key)
        {
            string text = key as string;
            for (int i = 0; i < s_FrameKeys.Length; i++)
            {
                if (text == null || text == s_FrameKeys[i])
                    SetFlag(i, ContainsKey(s_FrameKeys[i]));
            }
        }

        private void SetFlag(int bit, bool present)
        {
            if (present)
                m_Present |= 1 << bit;
            else
                m_Present &= ~(1 << bit);
        }
    }
}
