using System;
using NexilEngine;

// A game object carrying the game's main behaviour, as the start-up scene's
// "MainGame" does, for the length of a test: its GameMain woke (and became
// the instance when none was); disposing destroys the object.
internal sealed class MainBehaviourScope : IDisposable
{
    private readonly GameObject m_GameObject;
    private readonly GameMain m_Main;

    public MainBehaviourScope(bool debugLog)
    {
        m_GameObject = new GameObject("MainGame");
        m_Main = m_GameObject.AddComponent<GameMain>();
        m_Main.debugLog = debugLog;
    }

    public GameObject GameObject
    {
        get { return m_GameObject; }
    }

    public GameMain Main
    {
        get { return m_Main; }
    }

    // One frame of the behaviour, through the engine's message to its scripts.
    public void Frame()
    {
        m_GameObject.SendMessage("Update", null, SendMessageOptions.RequireReceiver);
    }

    public void Dispose()
    {
        NexilEngine.Object.DestroyImmediate(m_GameObject);
    }
}
