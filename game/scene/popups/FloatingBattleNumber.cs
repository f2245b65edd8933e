using System.Globalization;
using NexilEngine;

// A damage or healing number over a battle unit, made of digit sprites: a
// positive value in the first digit set, zero and negative values in the
// second, which flashes once. The digits stand on one line, centred where the
// template's first digit stands, half a digit's scale apart.
public class FloatingBattleNumber : FloatingPopup
{
    public const string PositivePrefix = "num_g_";
    public const string NegativePrefix = "num_r_";
    // Inserted into a digit's sprite name after its fourth character: the
    // flash sprite of the digit.
    public const string FlashMarker = "lt_";
    public const int FlashIndex = 4;
    public const float FlashDelay = 0.25f;
    public const float FlashTime = 0.035f;
    public const float Lift = 0.1f;
    public const float JitterRange = 20f;

    public string spritePrefix;
    public int value;
    public bool jitter;

    public void Show()
    {
        spritePrefix = value > 0 ? PositivePrefix : NegativePrefix;
        // The magnitude of the smallest int does not fit an int: widen first.
        string digits = System.Math.Abs((long)value).ToString(CultureInfo.InvariantCulture);
        if (CopyIntoHost() == null)
            return;
        UISpriteWidget first = popupRoot.GetComponentInChildren<UISpriteWidget>();
        if (first == null)
            return;
        LayOut(first, digits);
        Place(Lift);
        if (jitter)
            popupRoot.transform.localPosition += new Vector3(Random.Range(-JitterRange, JitterRange),
                                                             Random.Range(-JitterRange, JitterRange), 0f);
        popupRoot.transform.localPosition += offset;
        if (value <= 0)
            Invoke("Flash", FlashDelay);
        Animate();
    }

    private void LayOut(UISpriteWidget first, string digits)
    {
        AtlasHelper.SetSprite(first, spritePrefix + digits[0]);
        Transform place = first.transform;
        Vector3 p = place.localPosition;
        Vector3 s = place.localScale;
        float x0 = p.x - (digits.Length - 1) * s.x * 0.25f;
        place.localPosition = new Vector3(x0, p.y, p.z);
        for (int i = 1; i < digits.Length; i++)
        {
            GameObject copy = UITools.AddChild(popupRoot, first.gameObject);
            copy.transform.localPosition = new Vector3(x0 + s.x * 0.5f * i, p.y, p.z);
            copy.transform.localScale = s;
            AtlasHelper.SetSprite(copy.GetComponent<UISpriteWidget>(), spritePrefix + digits[i]);
        }
    }

    public void Flash()
    {
        if (popupRoot == null)
            return;
        foreach (UISpriteWidget digit in popupRoot.GetComponentsInChildren<UISpriteWidget>())
        {
            string name = digit.spriteName;
            if (digit.gameObject.activeSelf && name != null && name.Length >= FlashIndex)
                AtlasHelper.SetSprite(digit, name.Insert(FlashIndex, FlashMarker));
        }
        Invoke("EndFlash", FlashTime);
    }

    public void EndFlash()
    {
        if (popupRoot == null)
            return;
        foreach (UISpriteWidget digit in popupRoot.GetComponentsInChildren<UISpriteWidget>())
        {
            string name = digit.spriteName;
            if (digit.gameObject.activeSelf && name != null && name.Length >= FlashIndex + FlashMarker.Length)
                AtlasHelper.SetSprite(digit, name.Remove(FlashIndex, FlashMarker.Length));
        }
    }

    protected override void OnDestroy()
    {
        CancelInvoke();
        base.OnDestroy();
    }
}
