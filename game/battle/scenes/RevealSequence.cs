using System;
using NexilEngine;

// A scripted presentation on a prefab: seven objects play their opening
// clips for a second, then two groups step through their own animations one
// object every 0.3 s (the first group's last object ending on its final clip,
// after which it goes), a third group plays once the second is done, and a
// row of models is revealed one after the other by a shader value, swapped
// to the model shader and faded out. The object goes when the fade is done.
public class RevealSequence : MonoBehaviour
{
    public const int FirstOpening = 4;
    public const int SecondOpening = 3;
    public const float OpeningSeconds = 1.0f;
    public const float StepSeconds = 0.3f;
    public const float FadeRate = 0.9f;
    public const string StopAndStepEntry = "StopAndStep";
    public const string StepFirstEntry = "StepFirst";
    public const string StepSecondEntry = "StepSecond";
    public const string FinalClip = "reveal_end";
    public const string RevealValue = "_Reveal";
    public const string FadeValue = "_Fade";
    public const string FinalShader = GameUtil.ModelShaderName;
    public static readonly string[] FirstClips = { "reveal_a", "reveal_b", "reveal_c", "reveal_d" };
    public static readonly string[] SecondClips = { "reveal_e", "reveal_f", "reveal_g" };

    public GameObject[] firstObjects;
    public GameObject[] secondObjects;
    public GameObject[] thirdObjects;
    public GameObject[] revealObjects;
    public SpriteAnimator animator;
    public int firstIndex;
    public int secondIndex;
    public int revealIndex;
    public float revealProgress;
    public float revealSpeed;
    public bool finished;
    public bool clipDone;
    public float fade;

    private EventHandler<AnimationEventArgs> m_OnClipFinished;

    public RevealSequence()
    {
        fade = 1.0f;
    }

    public void Start()
    {
        ForEachOpening((target, clip) => target.Play(clip));
        GameObject last = Last(firstObjects);
        animator = last != null ? last.GetComponent<SpriteAnimator>() : null;
        if (animator != null)
        {
            m_OnClipFinished = OnClipFinished;
            animator.ClipFinished += m_OnClipFinished;
        }
        Invoke(StopAndStepEntry, OpeningSeconds);
    }

    public void StopAndStep()
    {
        ForEachOpening((target, clip) => target.Stop(clip));
        StepFirst();
        StepSecond();
    }

    // The first four objects and the first three of the second group, each
    // with its own opening clip.
    private void ForEachOpening(Action<Animation, string> act)
    {
        for (int i = 0; i < FirstOpening; i++)
        {
            Animation target = AnimationAt(firstObjects, i);
            if (target != null)
                act(target, FirstClips[i]);
        }
        for (int i = 0; i < SecondOpening; i++)
        {
            Animation target = AnimationAt(secondObjects, i);
            if (target != null)
                act(target, SecondClips[i]);
        }
    }

    public void StepFirst()
    {
        if (firstObjects == null || firstIndex >= firstObjects.Length)
            return;
        if (firstIndex == firstObjects.Length - 1)
        {
            if (animator != null)
                animator.Play(FinalClip);
        }
        else
        {
            Animation target = AnimationAt(firstObjects, firstIndex);
            if (target != null)
                target.Play();
        }
        firstIndex++;
        if (firstIndex < firstObjects.Length)
            Invoke(StepFirstEntry, StepSeconds);
    }

    public void StepSecond()
    {
        if (secondObjects == null || secondIndex >= secondObjects.Length)
            return;
        Animation target = AnimationAt(secondObjects, secondIndex);
        if (target != null)
            target.Play();
        secondIndex++;
        if (secondIndex < secondObjects.Length)
        {
            Invoke(StepSecondEntry, StepSeconds);
            return;
        }
        if (thirdObjects != null)
            foreach (GameObject third in thirdObjects)
            {
                Animation animation = third != null ? third.GetComponent<Animation>() : null;
                if (animation != null)
                    animation.Play();
            }
    }

    public void OnClipFinished(object sender, AnimationEventArgs args)
    {
        if (animator != null && m_OnClipFinished != null)
            animator.ClipFinished -= m_OnClipFinished;
        m_OnClipFinished = null;
        clipDone = true;
        GameObject last = Last(firstObjects);
        if (last != null)
            last.SetActive(false);
    }

    public void Update()
    {
        UpdateReveal(Time.deltaTime);
    }

    // One model at a time reaches 1; after the last, every model takes the
    // model shader (keeping its texture), then all fade out together.
    public void UpdateReveal(float deltaTime)
    {
        if (finished)
            return;
        int count = revealObjects != null ? revealObjects.Length : 0;
        if (revealIndex < count)
        {
            revealProgress = Mathf.Min(revealProgress + revealSpeed * deltaTime, 1f);
            SetValue(revealObjects[revealIndex], RevealValue, revealProgress);
            if (revealProgress < 1f)
                return;
            revealIndex++;
            revealProgress = 0f;
            if (revealIndex == count)
                SwapToFinalShader();
            return;
        }
        fade -= FadeRate * deltaTime;
        for (int i = 0; i < count; i++)
            SetValue(revealObjects[i], FadeValue, fade);
        if (fade >= 0f)
            return;
        gameObject.SetActive(false);
        finished = true;
    }

    private void SwapToFinalShader()
    {
        Shader shader = Shader.Find(FinalShader);
        if (shader == null)
            return;
        foreach (GameObject model in revealObjects)
        {
            Renderer renderer = model != null ? model.GetComponent<Renderer>() : null;
            if (renderer == null)
                continue;
            Material old = renderer.material;
            Material swapped = new Material(shader);
            if (old != null)
                swapped.mainTexture = old.mainTexture;
            renderer.material = swapped;
        }
    }

    private static void SetValue(GameObject model, string name, float value)
    {
        Renderer renderer = model != null ? model.GetComponent<Renderer>() : null;
        if (renderer != null && renderer.material != null)
            renderer.material.SetFloat(name, value);
    }

    public void OnDisable()
    {
        CancelInvoke();
    }

    public void OnDestroy()
    {
        CancelInvoke();
    }

    private static Animation AnimationAt(GameObject[] objects, int index)
    {
        if (objects == null || index < 0 || index >= objects.Length || objects[index] == null)
            return null;
        return objects[index].GetComponent<Animation>();
    }

    private static GameObject Last(GameObject[] objects)
    {
        return objects != null && objects.Length > 0 ? objects[objects.Length - 1] : null;
    }
}
