using System.Globalization;
using NexilEngine;

// A number of digit sprites that rises above its holder and fades out. The
// digit prefab carries two sprites: the sign first, then the first digit,
// which is copied once for every further digit.
public class FloatingNumber : MonoBehaviour
{
    public const float RootDepth = -20f;
    public const float RiseHeight = 30f;
    public const float RiseDelay = 0.1f;
    public const float RiseDuration = 1f;
    public const float FadeDelay = 0.8f;
    public const float FadeDuration = 0.4f;
    public const float Lifetime = 2f;
    public const float HideDelay = 0.3f;

    public GameObject digitPrefab;
    public string digitPrefixB = "num_b_";
    public string digitPrefixA = "num_a_";
    public string signSpriteA = "num_a_sign";
    public string signSpriteB = "num_b_sign";
    public FloatingNumberData data;
    public GameObject numberRoot;
    public float spacingA = 0.2f;
    public float spacingB = 0.1f;

    public void Show(FloatingNumberData number, GameObject holder)
    {
        data = number;
        if (holder == null)
            return;
        // The magnitude of int.MinValue does not fit an int; widen first.
        string text = System.Math.Abs((long)number.value).ToString(CultureInfo.InvariantCulture);
        string prefix = number.styleA ? digitPrefixA : digitPrefixB;
        string sign = number.styleA ? signSpriteA : signSpriteB;

        numberRoot = UITools.AddChild(holder, digitPrefab);
        Vector3 rootPosition = numberRoot.transform.localPosition;
        numberRoot.transform.localPosition = new Vector3(rootPosition.x, rootPosition.y, RootDepth);

        UISpriteWidget[] sprites = numberRoot.GetComponentsInChildren<UISpriteWidget>(true);
        if (sprites.Length < 2)
        {
            Debug.LogError("FloatingNumber: the digit prefab needs a sign sprite and a digit sprite");
            return;
        }
        sprites[0].spriteName = sign;
        LayOutDigits(sprites[1], prefix, text);

        Vector3 from = numberRoot.transform.localPosition;
        UIPositionTween rise = UIPositionTween.Begin(numberRoot, RiseDuration, from + new Vector3(0f, RiseHeight, 0f));
        rise.method = UITweener.UITweenEasing.Linear;
        rise.delay = RiseDelay;
        rise.Play(true);
        UIAlphaTween fade = UIAlphaTween.Begin(numberRoot, FadeDuration, 0f);
        fade.from = 1f;
        fade.delay = FadeDelay;
        fade.Play(true);
        Destroy(gameObject, Lifetime);
    }

    public void Hide()
    {
        if (numberRoot != null)
            Destroy(numberRoot, HideDelay);
    }

    // The digits are centred around the first digit's starting x: each
    // further one stands half a digit width to the right of the one before.
    // A copy takes the first digit's scale, which sizes the toolkit's sprites
    // (placed as a plain child it would be one unit wide).
    private static void LayOutDigits(UISpriteWidget first, string prefix, string text)
    {
        Transform firstTransform = first.transform;
        float width = firstTransform.localScale.x;
        float step = width * 0.5f;
        Vector3 start = firstTransform.localPosition;
        float firstX = start.x - step * 0.5f * (text.Length - 1);
        firstTransform.localPosition = new Vector3(firstX, start.y, start.z);
        first.spriteName = prefix + text[0];

        GameObject parent = firstTransform.parent.gameObject;
        for (int i = 1; i < text.Length; ++i)
        {
            GameObject copy = UITools.AddChild(parent, first.gameObject);
            copy.transform.localPosition = new Vector3(firstX + step * i, start.y, start.z);
            copy.transform.localScale = firstTransform.localScale;
            copy.GetComponent<UISpriteWidget>().spriteName = prefix + text[i];
        }
    }
}
