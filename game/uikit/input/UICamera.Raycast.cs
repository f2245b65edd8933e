using System.Collections.Generic;
using NexilEngine;

// Finding the object under a pointer.
public partial class UICamera
{
    private sealed class NearestFirst : IComparer<RaycastHit>
    {
        public int Compare(RaycastHit a, RaycastHit b)
        {
            return a.distance.CompareTo(b.distance);
        }
    }

    private static readonly NearestFirst s_NearestFirst = new NearestFirst();
    private static readonly System.Type s_PanelType = typeof(UIWidgetPanel);

    // Casts from each active UI camera whose viewport holds the screen point,
    // in list order, into the colliders of the layers it draws and its event
    // mask allows; the first hit wins. With panel clipping, the nearest hit
    // that its panel does not clip away. No hit leaves an empty hit.
    public static bool Raycast(Vector3 position, ref RaycastHit hit)
    {
        GameObject hitObject;
        return Raycast(position, ref hit, out hitObject);
    }

    // Also hands out the game object of the hit collider (none without a hit).
    private static bool Raycast(Vector3 position, ref RaycastHit hit, out GameObject hitObject)
    {
        for (int i = 0; i < uiCameras.Count; ++i)
        {
            UICamera ui = uiCameras[i];
            if (!ui.isActiveAndEnabled)
                continue;
            Camera camera = ui.cachedCamera;
            if (camera == null)
                continue;
            eventCamera = camera;
            Vector3 viewport = camera.ScreenToViewportPoint(position);
            if (float.IsNaN(viewport.x) || float.IsNaN(viewport.y) || viewport.x < 0f || viewport.x > 1f ||
                viewport.y < 0f || viewport.y > 1f)
                continue;
            Ray ray = camera.ScreenPointToRay(position);
            int mask = camera.cullingMask & ui.eventLayerMask;
            float length = ui.raycastRange > 0f ? ui.raycastRange : camera.farClipPlane - camera.nearClipPlane;
            if (ui.honourPanelClipping)
            {
                RaycastHit[] hits = Physics.RaycastAll(ray, length, mask);
                if (hits.Length > 1)
                    System.Array.Sort(hits, s_NearestFirst);
                for (int b = 0; b < hits.Length; ++b)
                {
                    if (IsVisible(ref hits[b], out hitObject))
                    {
                        hit = hits[b];
                        return true;
                    }
                }
            }
            else if (Physics.Raycast(ray, out hit, length, mask))
            {
                hitObject = hit.collider.gameObject;
                return true;
            }
        }
        hit = new RaycastHit();
        hitObject = null;
        return false;
    }

    // A hit outside every panel, or inside its panel's clip area.
    private static bool IsVisible(ref RaycastHit hit, out GameObject hitObject)
    {
        hitObject = hit.collider.gameObject;
        UIWidgetPanel panel = FindPanel(hitObject.transform);
        return panel == null || panel.IsVisible(hit.point);
    }

    // The panel on the object or its nearest ancestor, as UITools.FindUpward
    // finds it; asked with the type itself, which costs every hit of every
    // frame less than the generic lookup.
    private static UIWidgetPanel FindPanel(Transform t)
    {
        for (; t != null; t = t.parent)
        {
            Component found = t.GetComponent(s_PanelType);
            if (found != null)
                return (UIWidgetPanel)found;
        }
        return null;
    }

    // The object hit at the screen point, else the fallback receiver, else
    // the event observer; kept as objectUnderPointer.
    private static GameObject FindObjectUnder(Vector3 position)
    {
        GameObject found;
        if (!Raycast(position, ref lastHit, out found))
            found = fallbackReceiver != null ? fallbackReceiver : eventObserver;
        objectUnderPointer = found;
        return found;
    }
}
