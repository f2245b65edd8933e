using System;
using System.Collections;
using System.Collections.Generic;

namespace NexilEngine
{
    // A list over an array that the engine fills in place: the count says how
    // many leading elements hold results. Only its own resizing changes the
    // count; through the collection interface its elements can be read and
    // overwritten, but it neither grows nor shrinks.
    public class BufferList<T> : IList<T>
    {
        private const string kBrokenCount = "The count of a buffer list is larger than its buffer.";
        private const string kIndexOutOfRange = "Index {0} is out of the buffer list's range.";

        private T[] m_Items;
        private int m_Count;

        public BufferList(int capacity)
        {
            m_Items = new T[capacity];
            m_Count = 0;
        }

        // The buffer itself, which the engine writes.
        public T[] items
        {
            get { return m_Items; }
        }

        public int Count
        {
            get { return m_Count; }
        }

        public bool IsReadOnly
        {
            get { return true; }
        }

        // Without keep the old elements may go when the buffer grows; when it
        // is large enough, nothing is copied or cleared.
        public void Resize(int size)
        {
            Resize(size, false);
        }

        public void Resize(int size, bool keep)
        {
            EnsureCapacity(size, keep);
            m_Count = size;
        }

        // Doubles the buffer's length until it holds size elements; an empty
        // buffer grows from one.
        public void EnsureCapacity(int size, bool keep)
        {
            if (size < m_Items.Length)
                return;
            int capacity = Math.Max(m_Items.Length, 1);
            while (capacity < size)
                capacity *= 2;
            SetCapacity(capacity, keep);
        }

        public void SetCapacity(int capacity, bool keep)
        {
            if (capacity == m_Items.Length)
                return;
            T[] items = new T[capacity];
            if (keep)
                Array.Copy(m_Items, items, Math.Min(m_Items.Length, capacity));
            m_Items = items;
            m_Count = Math.Min(items.Length, m_Count);
            CheckCount();
        }

        private void CheckCount()
        {
            if (m_Count > m_Items.Length)
                throw new Exception(kBrokenCount);
        }

        public T this[int index]
        {
            get
            {
                CheckIndex(index);
                return m_Items[index];
            }
            set
            {
                CheckIndex(index);
                m_Items[index] = value;
            }
        }

        private void CheckIndex(int index)
        {
            if (index < 0 || index >= m_Count)
                throw new IndexOutOfRangeException(string.Format(kIndexOutOfRange, index));
        }

        // Found only among the counted elements.
        public int IndexOf(T item)
        {
            int found = Array.IndexOf(m_Items, item);
            return found >= m_Count ? -1 : found;
        }

        public bool Contains(T item)
        {
            return IndexOf(item) != -1;
        }

        // The counted elements from index on, each to the same index of the array.
        public void CopyTo(T[] array, int index)
        {
            for (int i = index; i < m_Count; ++i)
                array[i] = m_Items[i];
        }

        public void Add(T item)
        {
            throw new NotSupportedException();
        }

        public void Clear()
        {
            throw new NotSupportedException();
        }

        public void Insert(int index, T item)
        {
            throw new NotSupportedException();
        }

        public bool Remove(T item)
        {
            throw new NotSupportedException();
        }

        public void RemoveAt(int index)
        {
            throw new NotSupportedException();
        }

        public IEnumerator<T> GetEnumerator()
        {
            return new BufferListIterator<T>(this);
        }

        IEnumerator IEnumerable.GetEnumerator()
        {
            return new BufferListIterator<T>(this);
        }
    }

    // One enumeration of a buffer list; it follows the list's current count
    // and buffer.
    public class BufferListIterator<T> : IEnumerator<T>
    {
        private const int kNotStarted = 0;
        private const int kInside = 1;
        private const int kFinished = -1;

        private T m_Current;
        private readonly BufferList<T> m_List;
        private int m_Index;
        private int m_State;

        public BufferListIterator(BufferList<T> list)
        {
            m_List = list;
        }

        public T Current
        {
            get { return m_Current; }
        }

        object IEnumerator.Current
        {
            get { return m_Current; }
        }

        public bool MoveNext()
        {
            if (m_State == kNotStarted)
                m_Index = 0;
            else if (m_State == kInside)
                ++m_Index;
            else
                return false;
            if (m_Index < m_List.Count)
            {
                m_Current = m_List.items[m_Index];
                m_State = kInside;
                return true;
            }
            m_State = kFinished;
            return false;
        }

        public void Reset()
        {
            throw new NotSupportedException();
        }

        public void Dispose()
        {
            m_State = kFinished;
        }
    }
}
