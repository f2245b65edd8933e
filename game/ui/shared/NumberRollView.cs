using System;
using System.Globalization;
using NexilEngine;

// Counts three numbers up from 0 to their targets over a short time on a
// result panel, optionally moving a slider at the same pace, then shows a
// final number and calls its completion callback once. States: 0 idle,
// 1 rolling, 2 finished; starting again from any state restarts the roll.
public class NumberRollView : MonoBehaviour
{
    public const int Idle = 0;
    public const int Rolling = 1;
    public const int Finished = 2;
    public const float DefaultDuration = 0.5f;

    public UITextWidget firstLabel;
    public UITextWidget secondLabel;
    public UITextWidget thirdLabel;
    // Either may be absent.
    public UITextWidget finalLabel;
    public UISliderControl slider;
    // Set by the window; called once, on the frame the roll ends.
    public Action onFinished;

    public int firstTarget;
    public int secondTarget;
    public int thirdTarget;
    public int finalNumber;
    public float sliderStart;
    public float sliderEnd;
    // Real time moves the roll (a paused game clock does not stop it);
    // clear, the frame's game time does.
    public bool useRealTime = true;
    public float elapsed;
    public float progress;
    public float lastRealTime;
    public float duration;
    public int state = Idle;
    // The game time a waiting start still waits.
    public float delayLeft;

    // The start waiting for its delay, counted down in game time (as a wait
    // of so many seconds would be); null when none waits.
    private Action m_Pending;
    // Play's roll shows the final number and moves the slider; PlayNumbers' does neither.
    private bool m_MovesSlider;
    private bool m_ShowsFinal;

    public void Play(int first, int second, int third, int final, float sliderTo, float seconds, float delay)
    {
        Schedule(delay, () => Begin(first, second, third, final, true, sliderTo, seconds));
    }

    // The three numbers only: no final number, the slider left alone.
    public void PlayNumbers(int first, int second, int third, float seconds, float delay)
    {
        Schedule(delay, () => Begin(first, second, third, 0, false, 0f, seconds));
    }

    public void Play(int first, int second, int third, int final, float sliderTo, float seconds, float delay,
                     Action finished)
    {
        onFinished = finished;
        Play(first, second, third, final, sliderTo, seconds, delay);
    }

    public void PlayNumbers(int first, int second, int third, float seconds, float delay, Action finished)
    {
        onFinished = finished;
        PlayNumbers(first, second, third, seconds, delay);
    }

    // A start still waiting for its delay gives way to the new one.
    private void Schedule(float delay, Action start)
    {
        m_Pending = null;
        if (delay > 0f)
        {
            m_Pending = start;
            delayLeft = delay;
        }
        else
        {
            start();
        }
    }

    private void Begin(int first, int second, int third, int final, bool withFinal, float sliderTo, float seconds)
    {
        firstTarget = first;
        secondTarget = second;
        thirdTarget = third;
        finalNumber = final;
        m_ShowsFinal = withFinal;
        m_MovesSlider = withFinal;
        duration = seconds > 0f ? seconds : DefaultDuration;
        sliderStart = slider != null ? slider.sliderValue : 0f;
        sliderEnd = sliderTo;
        elapsed = 0f;
        progress = 0f;
        lastRealTime = Time.realtimeSinceStartup;
        state = Rolling;
    }

    private void Update()
    {
        Step(Time.realtimeSinceStartup, Time.deltaTime);
    }

    // One frame: the real time now and the frame's game time. A waiting start
    // begins on the frame its delay has passed and rolls from the next one.
    public void Step(float now, float gameDelta)
    {
        if (m_Pending != null)
        {
            delayLeft -= gameDelta;
            if (delayLeft > 0f)
                return;
            Action start = m_Pending;
            m_Pending = null;
            start();
            lastRealTime = now;
            return;
        }
        if (state != Rolling)
            return;
        elapsed += useRealTime ? now - lastRealTime : gameDelta;
        lastRealTime = now;
        progress = elapsed / duration;
        if (progress >= 1f)
        {
            progress = 1f;
            if (m_ShowsFinal && finalLabel != null)
                finalLabel.text = finalNumber.ToString(CultureInfo.InvariantCulture);
            state = Finished;
        }
        SetNumber(firstLabel, firstTarget);
        SetNumber(secondLabel, secondTarget);
        SetNumber(thirdLabel, thirdTarget);
        if (m_MovesSlider && slider != null)
            slider.sliderValue = sliderStart + (sliderEnd - sliderStart) * progress;
        if (state == Finished && onFinished != null)
            onFinished();
    }

    // The integer part of the target's share at the progress.
    private void SetNumber(UITextWidget label, int target)
    {
        if (label != null)
            label.text = ((int)(target * (double)progress)).ToString(CultureInfo.InvariantCulture);
    }
}
