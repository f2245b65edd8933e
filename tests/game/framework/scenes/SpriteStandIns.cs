using System.Collections.Generic;

namespace GameTests.Framework.Scenes
{
    // A queued sprite action that counts its updates and finishes on demand.
    internal class CountingSpriteAction : SpriteAction, IUpdate
    {
        public int updates;
        public int stops;

        public int GetPriority()
        {
            return 1;
        }

        public void OnUpdate(float deltaTime)
        {
            updates++;
        }

        public void OnLateUpdate(float deltaTime)
        {
        }

        public void OnFixedUpdate(float deltaTime)
        {
        }

        protected override void OnStop()
        {
            stops++;
        }
    }

    // A status effect that writes what happens to it into a shared journal.
    internal class JournalEffect : ISpriteStatusEffect
    {
        private readonly List<string> m_Journal;
        private readonly string m_Name;

        public JournalEffect(string name, int typeId, int remaining, List<string> journal)
        {
            m_Name = name;
            TypeId = typeId;
            Remaining = remaining;
            m_Journal = journal;
        }

        public int TypeId { get; private set; }
        public int Remaining { get; private set; }
        public BaseSprite Owner { get; private set; }

        public void Attach(BaseSprite sprite)
        {
            Owner = sprite;
            m_Journal.Add("attach " + m_Name);
        }

        public void Tick()
        {
            Remaining--;
        }

        public void Release()
        {
            m_Journal.Add("release " + m_Name);
        }
    }

    // A sprite that writes its hooks into a journal.
    internal class JournalSprite : BaseSprite
    {
        public readonly List<string> journal = new List<string>();

        public JournalSprite(int id)
        {
            SpriteId = id;
        }

        protected override void OnStart()
        {
            journal.Add("start");
        }

        protected override void OnRelease()
        {
            journal.Add("release");
        }

        protected override void OnPropertyChanged(int key, object oldValue, object newValue)
        {
            journal.Add("property " + key);
        }
    }
}

namespace GameTests.Framework.Scenes
{
    // An animation component that knows a fixed set of clips and writes each
    // play into a journal.
    internal sealed class JournalAnimation : ISpriteAnimation
    {
        private readonly List<string> m_Clips;
        public readonly List<string> journal = new List<string>();

        public JournalAnimation(params string[] clips)
        {
            m_Clips = new List<string>(clips);
        }

        public event System.EventHandler<AnimationEventArgs> ClipFinished;

        public string CurrentClip { get; private set; }

        public bool HasClip(string clipName)
        {
            return m_Clips.Contains(clipName);
        }

        public void Play(string clipName, float fadeTime, float duration, int wrapMode, bool crossFade)
        {
            CurrentClip = clipName;
            journal.Add(string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4}",
                                      clipName, fadeTime, duration, wrapMode, crossFade));
        }

        public void Stop()
        {
            journal.Add("stop");
        }

        public void Finish(string clipName)
        {
            if (ClipFinished != null)
                ClipFinished(this, new AnimationEventArgs(clipName));
        }

        public bool HasListeners
        {
            get { return ClipFinished != null; }
        }
    }
}
