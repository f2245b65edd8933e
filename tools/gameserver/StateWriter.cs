using System;
using System.Text;
using System.Threading;

// Writes the world's state file on a thread of its own, so that no answer
// waits for it: a change only raises a flag (under the world's lock, where
// the world tells of it), and the thread takes the latest description and
// replaces the file whole (AtomicFile). Changes made while a write is under
// way are written together by the next one. Flush writes what is pending
// before it returns (the program's end).
//
// m_Lock guards m_Pending, m_Written and m_Stopping; the description is taken
// outside it (it takes the world's lock itself).
internal sealed class StateWriter : IDisposable
{
    private readonly string m_Path;
    private readonly Func<string> m_Describe;
    private readonly Thread m_Thread;
    private readonly object m_Lock = new object();
    // Changes asked for and changes whose write has finished, counted.
    private long m_Pending;
    private long m_Written;
    private bool m_Stopping;

    public StateWriter(string path, Func<string> describe)
    {
        m_Path = path;
        m_Describe = describe;
        m_Thread = new Thread(Run);
        m_Thread.Name = "StateWriter";
        m_Thread.IsBackground = true;
        m_Thread.Start();
    }

    // A change to write; returns at once.
    public void Changed()
    {
        lock (m_Lock)
        {
            m_Pending++;
            Monitor.PulseAll(m_Lock);
        }
    }

    // Returns once every change asked for so far is on disk.
    public void Flush()
    {
        lock (m_Lock)
        {
            long target = m_Pending;
            while (m_Written < target && m_Thread.IsAlive)
                Monitor.Wait(m_Lock, 100);
        }
    }

    public void Dispose()
    {
        Flush();
        lock (m_Lock)
        {
            m_Stopping = true;
            Monitor.PulseAll(m_Lock);
        }
        m_Thread.Join(5000);
    }

    private void Run()
    {
        while (true)
        {
            long target;
            lock (m_Lock)
            {
                while (m_Written == m_Pending && !m_Stopping)
                    Monitor.Wait(m_Lock);
                if (m_Written == m_Pending)
                    return;
                target = m_Pending;
            }
            try
            {
                AtomicFile.Replace(m_Path, new UTF8Encoding(false).GetBytes(m_Describe()));
            }
            catch (Exception exception)
            {
                // The old file stays whole; the next change tries again.
                Console.Error.WriteLine("The state file could not be written: " + exception.Message);
            }
            lock (m_Lock)
            {
                m_Written = target;
                Monitor.PulseAll(m_Lock);
            }
        }
    }
}
