using System.Collections;
using NexilEngine;

// Downloads a texture and shows it on the texture widget of its object,
// sized to it. The address is empty unless the prefab sets one, so nothing
// is fetched by default; the texture goes with the component.
public class UISampleTextureFetch : MonoBehaviour
{
    public string sourceUrl = string.Empty;

    private Texture2D m_Fetched;

    public Texture2D fetchedTexture
    {
        get { return m_Fetched; }
    }

    protected IEnumerator Start()
    {
        if (string.IsNullOrEmpty(sourceUrl))
            yield break;
        WWW request = new WWW(sourceUrl);
        yield return request;
        m_Fetched = string.IsNullOrEmpty(request.error) ? request.texture : null;
        if (m_Fetched != null)
        {
            UITextureWidget widget = GetComponent<UITextureWidget>();
            if (widget != null)
            {
                widget.mainTexture = m_Fetched;
                widget.SnapToPixels();
            }
        }
        request.Dispose();
    }

    protected void OnDestroy()
    {
        if (m_Fetched != null)
            Destroy(m_Fetched);
    }
}
