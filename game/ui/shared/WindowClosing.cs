using System;
using System.Collections;
using NexilEngine;

// A window's closing flag: set in its Hide override, read by the delayed work
// it started (a coroutine that waits, an effect's completion callback), which
// does nothing once the window is closing.
//
//   closing.Set();                                     // first line of Hide
//   StartCoroutine(closing.After(0.5f, ShowReward));   // runs only if still open
//   effect.onDone = closing.Guard(ShowReward);
public class WindowClosing
{
    private bool m_Set;

    public bool IsSet
    {
        get { return m_Set; }
    }

    public void Set()
    {
        m_Set = true;
    }

    // A routine for the window's StartCoroutine: the work after the seconds,
    // unless the window began closing meanwhile.
    public IEnumerator After(float seconds, Action work)
    {
        yield return new WaitForSeconds(seconds);
        if (!m_Set && work != null)
            work();
    }

    // The work, as a callback that does nothing once the flag is set.
    public Action Guard(Action work)
    {
        return delegate
        {
            if (!m_Set && work != null)
                work();
        };
    }
}
