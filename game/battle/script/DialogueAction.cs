using System.Collections.Generic;
using System.Xml;
using NexilEngine;

// The texts of one dialogue and how the guide window lays them out: the
// window reads them one by one and ends the dialogue through its action.
public class DialogueScript
{
    public List<string> entries = new List<string>();
    // The name the data gives a unit's speech; the window does not show it.
    public string speakerText;
    // The layout: 1 a speaker, 3 a battle unit, 4 free text.
    public int mode;
    // A speaker's side (0 or 1) and hero record id (-2: the lead hero).
    public int optionA;
    public int optionB;
    // The battle slot (1 to 12, -2 the lead) a unit's speech points at.
    public int unitKey;
    public int position;

    // The speaker's height: an index into the window's tip heights.
    public int optionC { get; set; }

    // The entry at the read position, then the position moves on; null once
    // every entry was read.
    public string NextEntry()
    {
        if (position < 0 || position >= entries.Count)
            return null;
        return entries[position++];
    }
}

// The tutorial's dialogue: mode 0 opens the guide window (type 29) over the
// others and goes on at once; modes 1, 3 and 4 hand the open window a
// dialogue and wait until it is read to the end; mode 2 closes the window.
// The delay is never counted: a dialogue ends only through the window.
public class DialogueAction : ScriptAction
{
    public const string ModeAttribute = "Mode";
    public const string WindowFlagAttribute = "Window";
    public const string LinesAttribute = "Lines";
    public const string TipAttribute = "Tip";
    public const string SideAttribute = "Side";
    public const string SpeakerAttribute = "Speaker";
    public const string UnitAttribute = "Unit";
    public const string NameAttribute = "Name";
    // Lines are split here; the token is the player's name.
    public const char LineSeparator = '|';
    public const string PlayerNameToken = "{player}";

    public const int OpenMode = 0;
    public const int SpeakerMode = 1;
    public const int CloseMode = 2;
    public const int UnitMode = 3;
    public const int FreeTextMode = 4;
    public const int GuideWindowType = 29;
    // Posted with the dialogue script when a dialogue step shows it.
    public const string StepChanged = "GuideStepChanged";
    // While the scene's property holds true a guide dialogue is up.
    public const int DialogueProperty = 0;

    public DialogueScript script;
    public int dialogueMode;
    public bool windowFlag;

    public override void Init(XmlElement element)
    {
        dialogueMode = ScriptXml.Int(element, ModeAttribute, 0);
        windowFlag = ScriptXml.Int(element, WindowFlagAttribute, 0) == 1;
        if (dialogueMode == SpeakerMode || dialogueMode == UnitMode || dialogueMode == FreeTextMode)
        {
            script = new DialogueScript();
            script.mode = dialogueMode;
            string player = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName) ?? string.Empty;
            foreach (string line in ScriptXml.Texts(element, LinesAttribute, LineSeparator))
                script.entries.Add(line.Replace(PlayerNameToken, player));
            if (dialogueMode == SpeakerMode)
            {
                script.optionC = ScriptXml.Int(element, TipAttribute, 0);
                script.optionA = ScriptXml.Int(element, SideAttribute, 0);
                script.optionB = ScriptXml.Int(element, SpeakerAttribute, 0);
            }
            else if (dialogueMode == UnitMode)
            {
                script.unitKey = ScriptXml.Int(element, UnitAttribute, 0);
                script.speakerText = ScriptXml.Text(element, NameAttribute, null);
            }
        }
        base.Init(element);
    }

    protected override void OnStart()
    {
        switch (dialogueMode)
        {
            case OpenMode:
                SetDialogueUp(true);
                UIManager.Instance.OpenWindow(false, (EnumUIType)GuideWindowType, new object[] { windowFlag, owner });
                SetBattleWindowActive(false);
                // Ended at once: it does not wait on the update list either.
                Close();
                return;
            case SpeakerMode:
            case UnitMode:
            case FreeTextMode:
                new Notification(StepChanged, this, script).Send(false);
                break;
            case CloseMode:
                SetDialogueUp(false);
                // Through the open list too: a type left on it would not open
                // again for the next dialogue.
                GuideWindows.Close(GuideWindowType);
                Close();
                SetBattleWindowActive(true);
                return;
        }
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
    }

    // The window read the dialogue to its end.
    public void Close()
    {
        Unregister();
        Finish();
    }

    private void SetDialogueUp(bool up)
    {
        if (scene != null)
            scene.AddProperty(DialogueProperty, up);
    }

    // The battle's own window: the formation window in a wave battle.
    private void SetBattleWindowActive(bool active)
    {
        int type = scene is WaveBattleScene ? WaveBattleScene.FormationWindow : BattleScene.BattleWindowId;
        GameObject window = UIManager.Instance.GetWindowObject((EnumUIType)type);
        if (window != null)
            window.SetActive(active);
    }
}
