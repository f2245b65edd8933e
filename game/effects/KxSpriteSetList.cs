using System.Collections.Generic;
using NexilEngine;

// An ordered list of sprite sets with what happens while each plays (a
// child effect spawned at one frame, a sound at another); selects the active
// set for the sprite animation or quad of its own object and decides what
// follows when a cycle ends: the next set in order, or the one the finished
// set names.
public class KxSpriteSetList : KxEffectBase, IKxChildSelector, IKxPrefabSource
{
    // Sent to the parent object when a set's child is about to be made, and
    // once it was made.
    public const string ChildStartMessage = "OnSpriteSetChildStart";
    public const string ChildMadeMessage = "OnSpriteSetChildMade";
    public const string ChildNamePrefix = "SpriteSetChild_";

    public List<KxSpriteSetEntry> entries;
    public GameObject spawnedChild;
    public KxSoundPlayer soundPlayer;
    // 0: the sets feed a sprite quad; 1: a sprite animation.
    public int targetKind;
    public int activeIndex;
    public int textureSize = 2048;
    // While set, consumers take no frames from the list.
    public bool editing = true;
    public int firstIndex;
    public bool showNames = true;
    public bool showFrames = true;
    public float scale = 1f;
    public float previewScale = 1f;
    public bool cycleEnded = true;
    public int previewColumns = 2;
    public bool effectsEnabled = true;
    public bool previewEffects = true;
    public bool sequential;
    public bool childSpawningAllowed;

    // ---- editing ----

    public int AddEntry()
    {
        if (entries == null)
            entries = new List<KxSpriteSetEntry>();
        entries.Add(new KxSpriteSetEntry());
        return entries.Count - 1;
    }

    public int AddEmptySlot(object unused)
    {
        if (entries == null)
            entries = new List<KxSpriteSetEntry>();
        entries.Add(null);
        editing = true;
        return entries.Count - 1;
    }

    public void RemoveAt(int i)
    {
        if (entries == null || i < 0 || i >= entries.Count)
            return;
        editing = true;
        entries.RemoveAt(i);
    }

    public void Move(int from, int to)
    {
        if (entries == null || from < 0 || from >= entries.Count)
            return;
        KxSpriteSetEntry moved = entries[from];
        entries.RemoveAt(from);
        entries.Insert(System.Math.Max(0, System.Math.Min(to, entries.Count)), moved);
    }

    // By name, ordinal and stable (empty slots last): entries are not
    // comparable by themselves, and the list's own sort would throw.
    public void SortEntries()
    {
        if (entries == null)
            return;
        editing = true;
        for (int i = 1; i < entries.Count; i++)
        {
            KxSpriteSetEntry entry = entries[i];
            int at = i;
            while (at > 0 && CompareByName(entries[at - 1], entry) > 0)
            {
                entries[at] = entries[at - 1];
                at--;
            }
            entries[at] = entry;
        }
    }

    private static int CompareByName(KxSpriteSetEntry a, KxSpriteSetEntry b)
    {
        if (a == null || b == null)
            return a == null ? (b == null ? 0 : 1) : -1;
        return string.CompareOrdinal(a.name, b.name);
    }

    public void SetEntry(int i, KxSpriteSetEntry entry)
    {
        if (entries != null && i >= 0 && i < entries.Count)
            entries[i] = entry;
    }

    public KxSpriteSetEntry GetEntry(int i)
    {
        return entries != null && i >= 0 && i < entries.Count ? entries[i] : null;
    }

    public KxSpriteSetEntry GetActiveEntry()
    {
        return GetEntry(activeIndex);
    }

    public int GetCount()
    {
        return entries != null ? entries.Count : 0;
    }

    public int IndexOf(string name)
    {
        for (int i = 0; i < GetCount(); i++)
            if (entries[i] != null && entries[i].name == name)
                return i;
        return -1;
    }

    public int GetActiveIndex()
    {
        return activeIndex;
    }

    public bool IsReady()
    {
        return !editing;
    }

    public void AllowChildSpawning()
    {
        childSpawningAllowed = true;
    }

    public bool IsEntryUnavailable(int i)
    {
        KxSpriteSetEntry entry = GetEntry(i);
        return entry == null || !entry.enabled || i < firstIndex;
    }

    public bool IsEntryDone()
    {
        if (entries == null || activeIndex < 0 || activeIndex >= entries.Count || IsEntryUnavailable(activeIndex))
            return true;
        return string.IsNullOrEmpty(entries[activeIndex].sourceName) || cycleEnded;
    }

    public Rect GetFrameRect(int entry, int frame)
    {
        KxSpriteSetEntry found = GetEntry(entry);
        if (found == null || found.frames == null || frame < 0 || found.frames.Length <= frame)
            return new Rect(0f, 0f, 0f, 0f);
        return found.frames[frame].uvRect;
    }

    // ---- playing ----

    public Component Select(int index, bool restart)
    {
        if (entries == null || index < 0 || index >= entries.Count)
            return null;
        if (restart)
        {
            cycleEnded = false;
            DestroyChild();
        }
        activeIndex = index;
        KxSpriteAnimation animation = GetComponent<KxSpriteAnimation>();
        if (animation != null)
        {
            animation.SelectSpriteSet(index);
            if (restart)
                animation.ResetAnimation();
        }
        KxSpriteQuad quad = GetComponent<KxSpriteQuad>();
        if (quad != null)
        {
            quad.SetFrame(index, -1, false);
            if (restart)
                SpawnChild();
        }
        if (animation != null)
            return animation;
        return quad;
    }

    void IKxChildSelector.Select(int index, bool immediate)
    {
        Select(index, immediate);
    }

    public Component SelectAndPlay(int index)
    {
        return Select(index, true);
    }

    public Component SelectByName(string name)
    {
        int index = IndexOf(name);
        return index >= 0 ? SelectAndPlay(index) : null;
    }

    // True when the list chose what plays next and the animation must not
    // finish by its own rules.
    public bool OnCycleEnd(KxSpriteAnimation animation, int cycles)
    {
        if (activeIndex >= GetCount())
            return false;
        cycleEnded = true;
        if (sequential)
        {
            if (activeIndex < GetCount() - 1)
            {
                KxSpriteSetEntry active = entries[activeIndex];
                int needed = active != null && active.loop ? 3 : 1;
                if (cycles != needed)
                    return false;
                SelectAndPlay(activeIndex + 1);
                return true;
            }
            SelectAndPlay(0);
            return false;
        }
        KxSpriteSetEntry finished = entries[activeIndex];
        Component next = finished != null ? SelectAndPlay(finished.nextIndex) : null;
        KxSpriteAnimation following = next as KxSpriteAnimation;
        if (following == null)
            return false;
        following.ResetAnimation();
        return true;
    }

    public void OnFrameShown(KxSpriteAnimation animation, int oldFrame, int newFrame, int cycles)
    {
        KxSpriteSetEntry entry = GetActiveEntry();
        if (entry == null)
            return;
        if (entry.childPrefab != null && Crossed(oldFrame, newFrame, entry.childFrame) &&
            !(cycles != 0 && entry.childFirstCycleOnly))
            SpawnChild();
        if (entry.sound != null && Crossed(oldFrame, newFrame, entry.soundFrame) &&
            !(cycles != 0 && entry.soundFirstCycleOnly))
            PlayEntrySound(entry);
    }

    // The step from old to new reached the frame, moving forward or wrapping
    // back to an earlier frame.
    private static bool Crossed(int oldFrame, int newFrame, int frame)
    {
        return (oldFrame < frame || newFrame <= oldFrame) && frame <= newFrame;
    }

    private void SpawnChild()
    {
        if (!childSpawningAllowed || !effectsEnabled)
            return;
        DestroyChild();
        Transform parent = transform.parent;
        KxSpriteSetEntry entry = GetActiveEntry();
        if (parent != null)
            parent.gameObject.SendMessage(ChildStartMessage, entry, SendMessageOptions.DontRequireReceiver);
        if (entry == null || !entry.makeChild)
            return;
        spawnedChild = CreateEntryChild(activeIndex, transform);
        if (parent != null)
            parent.gameObject.SendMessage(ChildMadeMessage, spawnedChild, SendMessageOptions.DontRequireReceiver);
    }

    private void DestroyChild()
    {
        if (spawnedChild != null)
            Destroy(spawnedChild);
        spawnedChild = null;
    }

    public GameObject CreateEntryChild(int index, Transform parent)
    {
        KxSpriteSetEntry entry = GetEntry(index);
        if (entry == null || entry.childPrefab == null)
            return null;
        GameObject child = CreateGameObject(ChildNamePrefix + entry.childPrefab.name);
        if (child == null)
            return null;
        AttachToParent(parent, child.transform, true, null);
        KxPrefabSpawner spawner = child.AddComponent<KxPrefabSpawner>();
        spawner.prefab = entry.childPrefab;
        spawner.speedRate = entry.childSpeedRate;
        spawner.addExtraComponent = entry.childExtraComponent;
        spawner.GetInstance();
        Transform t = child.transform;
        t.localScale = t.localScale * entry.childScale;
        t.localPosition = t.localPosition + entry.childOffset;
        t.localRotation = t.localRotation * Quaternion.Euler(entry.childRotation);
        return child;
    }

    private void PlayEntrySound(KxSpriteSetEntry entry)
    {
        if (!effectsEnabled || entry.sound == null)
            return;
        if (soundPlayer == null)
            soundPlayer = gameObject.AddComponent<KxSoundPlayer>();
        soundPlayer.clip = entry.sound;
        soundPlayer.loop = entry.soundLoop;
        soundPlayer.volume = entry.soundVolume;
        soundPlayer.pitch = entry.soundPitch;
        soundPlayer.enabled = true;
        soundPlayer.started = false;
        soundPlayer.active = true;
    }

    // ---- what texture collection sees: every set's child prefab ----

    public int PrefabSourceKind { get { return 5; } }
    public bool WarnOnPrefabLoop { get { return true; } }
    public int PrefabCount { get { return GetCount(); } }

    public GameObject GetPrefab(int index)
    {
        KxSpriteSetEntry entry = GetEntry(index);
        return entry != null ? entry.childPrefab : null;
    }

    public void ClearPrefab(int index)
    {
        KxSpriteSetEntry entry = GetEntry(index);
        if (entry != null)
            entry.childPrefab = null;
    }

    // Stopping an effect's emission leaves its sprite sets as they are.
    public void StopSpawning()
    {
    }
}
