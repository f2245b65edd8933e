using System.Collections.Generic;
using NexilEngine;

// Fades a unit's model in or out: when it starts it gives every renderer of
// the model its own copy of the fade material (keeping the renderer's main
// texture), then moves the material's fade value towards a target at a fixed
// rate; a model faded out to nothing is switched off. A renderer's tint goes
// with it onto its fade material. The materials stay
// swapped until RestoreMaterials gives the renderers their own back.
public class SpriteFader : MonoBehaviour
{
    public const string FadeMaterialPath = "Materials/Battle/UnitFade";
    public const string FadeProperty = "_Fade";
    public const string TintProperty = "_Color";

    public readonly List<Material> fadeMaterials = new List<Material>();
    public readonly List<Material> savedMaterials = new List<Material>();
    // Fade value per second.
    public float speed = 1f;
    public float target;
    public float current = 1f;
    public bool fading;

    // A fresh fader fades the model out.
    public void Start()
    {
        foreach (Renderer renderer in GetComponentsInChildren<Renderer>())
        {
            if (renderer == null)
                continue;
            Material saved = renderer.material;
            savedMaterials.Add(saved);
            Material fade = Resources.Load(FadeMaterialPath) as Material;
            Material copy = fade != null ? Object.Instantiate(fade) as Material : null;
            if (copy != null)
                renderer.material = copy;
            Material given = renderer.material;
            if (given != null && saved != null)
            {
                given.mainTexture = saved.mainTexture;
                // A tinted part (a side's colour) keeps its tint while it fades.
                if (copy != null && saved.HasProperty(TintProperty) && given.HasProperty(TintProperty))
                    given.color = saved.color;
            }
            fadeMaterials.Add(given);
        }
        target = 0f;
        current = 1f;
        fading = true;
    }

    public void Update()
    {
        if (!fading)
            return;
        if (target < current)
        {
            current -= speed * Time.deltaTime;
            if (target < current)
            {
                Write(current);
                return;
            }
            if (Mathf.Approximately(target, 0f))
                gameObject.SetActive(false);
            fading = false;
            current = target;
            Write(current);
            return;
        }
        if (current >= target)
        {
            fading = false;
            return;
        }
        current += speed * Time.deltaTime;
        if (current < target)
        {
            Write(current);
            return;
        }
        fading = false;
        current = target;
        Write(current);
    }

    // A positive value switches the model on before it fades in.
    public void FadeTo(float value)
    {
        float v = value < 0f ? 0f : value;
        if (v > 0f)
            gameObject.SetActive(true);
        target = v;
        fading = true;
    }

    // At once; a fade under way goes on from there.
    public void SetFadeValue(float value)
    {
        float v = value < 0f ? 0f : value;
        target = v;
        current = v;
        if (Mathf.Approximately(v, 0f))
            gameObject.SetActive(false);
        else if (v > 0f)
            gameObject.SetActive(true);
        Write(v);
    }

    // Renderers and saved materials pair by index, as they were at the start.
    public void RestoreMaterials()
    {
        Write(1f);
        Renderer[] renderers = GetComponentsInChildren<Renderer>();
        for (int i = 0; i < renderers.Length && i < savedMaterials.Count; i++)
            if (renderers[i] != null)
                renderers[i].material = savedMaterials[i];
    }

    private void Write(float value)
    {
        for (int i = 0; i < fadeMaterials.Count; i++)
            if (fadeMaterials[i] != null)
                fadeMaterials[i].SetFloat(FadeProperty, value);
    }
}
