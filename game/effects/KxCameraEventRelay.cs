using System.Collections.Generic;
using NexilEngine;

// One per camera, added on demand: forwards the camera's before-draw and
// after-draw events by name to the components registered with it.
public class KxCameraEventRelay : MonoBehaviour
{
    // The listeners' operations that the two events call.
    public const string BeforeDrawMessage = "BeforeDraw";
    public const string AfterDrawMessage = "AfterDraw";

    private List<Component> listeners;

    public int ListenerCount
    {
        get { return listeners != null ? listeners.Count : 0; }
    }

    public void AddListener(Component c)
    {
        if (listeners == null)
            listeners = new List<Component>();
        if (!listeners.Contains(c))
            listeners.Add(c);
    }

    public void RemoveListener(Component c)
    {
        if (listeners == null)
            listeners = new List<Component>();
        listeners.Remove(c);
    }

    // The relay of every camera, added where missing, registers the component.
    public static void RegisterWithAllCameras(Component c)
    {
        Camera[] cameras = Camera.allCameras;
        for (int i = 0; i < cameras.Length; i++)
        {
            KxCameraEventRelay relay = cameras[i].GetComponent<KxCameraEventRelay>();
            if (relay == null)
                relay = cameras[i].gameObject.AddComponent<KxCameraEventRelay>();
            relay.AddListener(c);
        }
    }

    public static void UnregisterFromAllCameras(Component c)
    {
        Camera[] cameras = Camera.allCameras;
        for (int i = 0; i < cameras.Length; i++)
        {
            KxCameraEventRelay relay = cameras[i].GetComponent<KxCameraEventRelay>();
            if (relay != null)
                relay.RemoveListener(c);
        }
    }

    // Listeners destroyed without unregistering are dropped here.
    public void OnPreRender()
    {
        if (listeners == null)
            return;
        for (int i = listeners.Count - 1; i >= 0; i--)
        {
            if (listeners[i] == null)
                listeners.RemoveAt(i);
            else
                listeners[i].SendMessage(BeforeDrawMessage);
        }
    }

    public void OnPostRender()
    {
        if (listeners == null)
            return;
        for (int i = 0; i < listeners.Count; i++)
            if (listeners[i] != null)
                listeners[i].SendMessage(AfterDrawMessage);
    }

    public void OnPreCull()
    {
    }

    public void OnWillRenderObject()
    {
    }

    public void OnRenderObject()
    {
    }

    public void OnBecameVisible()
    {
    }

    public void OnBecameInvisible()
    {
    }
}
