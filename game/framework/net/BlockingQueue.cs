using System.Collections.Generic;
using System.Threading;

// A first-in first-out queue whose reader waits on an event while it is
// empty. m_Lock guards m_Queue; the event is set while elements may wait.
public class BlockingQueue<T> where T : class
{
    private readonly Queue<T> m_Queue = new Queue<T>();
    private readonly ManualResetEvent m_Event = new ManualResetEvent(false);
    private readonly object m_Lock = new object();

    public int Count
    {
        get
        {
            lock (m_Lock)
                return m_Queue.Count;
        }
    }

    // Signals after leaving the lock.
    public void Enqueue(T element)
    {
        lock (m_Lock)
            m_Queue.Enqueue(element);
        m_Event.Set();
    }

    // Waits for the event outside the lock, then takes at most one element;
    // the event is reset only when that leaves the queue empty, under the
    // lock, so an element queued at any time sets it again. Null when another
    // reader took the element first.
    public T Dequeue()
    {
        m_Event.WaitOne();
        lock (m_Lock)
        {
            T element = m_Queue.Count > 0 ? m_Queue.Dequeue() : null;
            if (m_Queue.Count == 0)
                m_Event.Reset();
            return element;
        }
    }
}
