using System;
using System.Globalization;
using NexilEngine;

namespace NexilSample
{
    // On the sample's centre cube: its Animation plays the spin clip, whose
    // event half-way round calls this; it says how far the cube has turned
    // and how high it has risen.
    public class SampleSpinListener : MonoBehaviour
    {
        void OnSpinHalfWay()
        {
            Vector3 euler = transform.localRotation.eulerAngles;
            float height = transform.localPosition.y;
            Console.WriteLine("SampleSpin: half way round, turned " +
                              Mathf.RoundToInt(euler.y).ToString(CultureInfo.InvariantCulture) + " degrees, " +
                              height.ToString("0.00", CultureInfo.InvariantCulture) + " up, " +
                              (animation.isPlaying ? "playing" : "stopped"));
        }
    }
}
