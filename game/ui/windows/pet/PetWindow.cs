using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The player's pets (type 47): a row of models swiped through or stepped
// through with two arrows, and under it four exchangeable panels showing
// the pet in the middle. Tapping an owned pet opens its detail; tapping a
// free place opens the pets that can be put there.
public class PetWindow : BaseWindow
{
    public const EnumUIType WindowType = PetWindows.PetWindow;
    public const float Spacing = 300f;
    public const float RowDepth = -0.5f;
    public const float TweenSeconds = 0.5f;
    public const float OverlayDrop = -500f;
    public const int PanelCount = 4;
    public const int MainPanel = 0;
    public const int LevelPanel = 1;
    public const int SkillPanel = 2;
    public const int BackPanel = 3;
    public const string RowMoved = "PetRowMoved";
    // The pet put out with the player: the manager takes the answer, then
    // announces the changed pets.
    public const string ActiveRequest = FeatureManager479.ActivePetRequest;
    public const string MissingModelText = "No pet model at ";
    public static readonly Vector3 ModelAngles = new Vector3(0f, 180f, 0f);
    public static readonly Vector2 ModelFrame = new Vector2(80f, 100f);
    public static readonly Vector3 ModelFactors = new Vector3(1f, 1f, 0.5f);
    public static readonly Vector3 ColliderSize = new Vector3(1.42f, 2f, 1f);
    public static readonly Vector3 ColliderCentre = new Vector3(0f, 0.41f, 0f);

    public static int currentIndex;
    public static int petCount;

    public Component overlayParent;
    public GameObject requestButton;
    public GameObject previousButton;
    public GameObject nextButton;
    public GameObject overlayButton;
    public GameObject collectionButton;
    public GameObject stateMarker;
    public UITextWidget nameLabel;
    public Component rowRoot;
    public Component panelParent;
    public GameObject lockedNodePrefab;
    public GameObject overlayPrefab;
    public GameObject[] panelPrefabs = new GameObject[PanelCount];
    public PetRowOverlay overlay;
    public PetMainPanel mainPanel;
    public PetLevelPanel levelPanel;
    public PetSkillPanel skillPanel;
    public PetBackPanel backPanel;
    public FeatureManager479 manager;
    public Dictionary<int, PetItemData> petTable = new Dictionary<int, PetItemData>();
    public List<GameObject> nodes = new List<GameObject>();
    public float spacing;
    public int shownIndex;
    public int currentPanel;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public PetWindow()
    {
        spacing = Spacing;
        shownIndex = currentIndex;
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        currentIndex = 0;
        petTable = new Dictionary<int, PetItemData>();
        manager = PetWindows.Manager();
        petCount = FeatureManager479.SlotCount;
        overlayPrefab = ResourceLoader.Instance.Load(PetWindows.RowOverlayPath) as GameObject;
        lockedNodePrefab = ResourceLoader.Instance.Load(PetWindows.LockedNodePath) as GameObject;
        for (int i = 0; i < PanelCount; i++)
            panelPrefabs[i] = ResourceLoader.Instance.Load(PetWindows.PanelPaths[i]) as GameObject;
        Wire(collectionButton, OnCollectionClick, true);
        Wire(overlayButton, OnOverlayClick, true);
        Wire(requestButton, OnRequestClick, true);
        Wire(previousButton, OnStepClick, true);
        Wire(nextButton, OnStepClick, false);
        m_Observers.Add(RowMoved, OnRowMoved);
        m_Observers.Add(FeatureManager479.PetsChanged, OnPetsChanged);
        m_Observers.Add(FeatureManager479.PetDetailChanged, OnPetUpdated);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    private static void Wire(GameObject button, ButtonHandler handler, bool arg)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, arg, null);
    }

    protected override void OnShowFinished()
    {
        BuildRow();
    }

    // Owned pets at the places their numbers name, then the free places in
    // ascending order: open ones up to the manager's limit, locked after.
    public void BuildRow()
    {
        petTable.Clear();
        foreach (GameObject node in nodes)
            if (node != null)
                DestroyImmediate(node);
        nodes.Clear();
        List<PetItemData> owned = manager != null ? manager.GetPetsWithFlagA() : new List<PetItemData>();
        List<int> free = new List<int>();
        for (int n = 1; n <= petCount; n++)
            free.Add(n);
        int limit = manager != null ? manager.petLimit : 0;
        for (int i = 0; i < petCount; i++)
        {
            if (i < owned.Count)
                AddModel(owned[i], free);
            else if (free.Count > 0)
            {
                int number = free[0];
                free.RemoveAt(0);
                AddNode(number, i >= limit, null);
            }
        }
        Refresh();
    }

    private void AddModel(PetItemData pet, List<int> free)
    {
        free.Remove(pet.valueE);
        petTable[pet.valueE] = pet;
        string path = PetWindows.ModelPath(pet);
        if (rowRoot == null)
            return;
        // A pet whose model is missing keeps its place as a plain node, so
        // it can still be tapped for its detail.
        if (!(ResourceLoader.Instance.Load(path) is GameObject))
        {
            LogUtil.LogWarning(MissingModelText + path);
            AddNode(pet.valueE, false, pet);
            return;
        }
        GameObject model = GameUtil.LoadModel(GameUtil.FittedModelLayer, rowRoot.gameObject, path, Vector3.zero,
                                                ModelAngles, ModelFrame, ModelFactors, false);
        model.transform.localPosition = Place(pet.valueE);
        PetModelNode node = model.GetComponent<PetModelNode>() ?? model.AddComponent<PetModelNode>();
        node.rowRoot = rowRoot.transform;
        node.Set(false, pet.valueE, pet);
        BoxCollider box = model.GetComponent<BoxCollider>() ?? model.AddComponent<BoxCollider>();
        box.enabled = true;
        box.size = ColliderSize;
        box.center = ColliderCentre;
        nodes.Add(model);
    }

    private void AddNode(int number, bool locked, PetItemData pet)
    {
        if (rowRoot == null || lockedNodePrefab == null)
            return;
        GameObject made = UITools.AddChild(rowRoot.gameObject, lockedNodePrefab);
        made.transform.localPosition = Place(number);
        PetModelNode node = made.GetComponent<PetModelNode>();
        if (node != null)
        {
            node.rowRoot = rowRoot.transform;
            node.Set(locked, number, pet);
        }
        nodes.Add(made);
    }

    public static Vector3 Place(int number)
    {
        return new Vector3((number - 1) * Spacing, 0f, RowDepth);
    }

    public PetItemData CurrentPet()
    {
        PetItemData pet;
        return petTable != null && petTable.TryGetValue(currentIndex + 1, out pet) ? pet : null;
    }

    public void Refresh()
    {
        GameUtil.SetActive(nameLabel != null ? nameLabel.gameObject : null, false);
        GameUtil.SetActive(stateMarker, false);
        GameUtil.SetActive(requestButton, false);
        foreach (MonoBehaviour panel in Panels())
            if (panel != null)
                GameUtil.SetActive(panel.gameObject, false);
        PetItemData pet = CurrentPet();
        if (pet != null)
        {
            if (pet.flagA)
            {
                GameUtil.SetActive(pet.active ? stateMarker : requestButton, true);
                GameUtil.SetActive(nameLabel != null ? nameLabel.gameObject : null, true);
                WindowText.SetText(nameLabel, pet.petConfig != null ? pet.petConfig.Name ?? string.Empty : string.Empty);
            }
            MakePanels();
            MonoBehaviour[] panels = Panels();
            for (int i = 0; i < PanelCount; i++)
                if (panels[i] != null)
                    GameUtil.SetActive(panels[i].gameObject, i == MainPanel);
            GivePet(pet, -1);
        }
        shownIndex = currentIndex;
    }

    public MonoBehaviour[] Panels()
    {
        return new MonoBehaviour[] { mainPanel, levelPanel, skillPanel, backPanel };
    }

    private void MakePanels()
    {
        if (mainPanel == null)
            mainPanel = MakePanel<PetMainPanel>(MainPanel);
        if (levelPanel == null)
            levelPanel = MakePanel<PetLevelPanel>(LevelPanel);
        if (skillPanel == null)
            skillPanel = MakePanel<PetSkillPanel>(SkillPanel);
        if (backPanel == null)
            backPanel = MakePanel<PetBackPanel>(BackPanel);
    }

    private T MakePanel<T>(int index) where T : Component
    {
        GameObject prefab = panelPrefabs[index];
        if (prefab == null || panelParent == null)
            return null;
        GameObject made = UITools.AddChild(panelParent.gameObject, prefab);
        made.transform.localPosition = Vector3.zero;
        made.transform.localScale = Vector3.one;
        return made.GetComponent<T>();
    }

    // The pet to one panel (its index), or to all four (-1).
    private void GivePet(PetItemData pet, int only)
    {
        if ((only < 0 || only == MainPanel) && mainPanel != null)
            mainPanel.SetData(pet, this);
        if ((only < 0 || only == LevelPanel) && levelPanel != null)
            levelPanel.SetData(pet, this);
        if ((only < 0 || only == SkillPanel) && skillPanel != null)
            skillPanel.SetData(pet, this);
        if ((only < 0 || only == BackPanel) && backPanel != null)
        {
            backPanel.pet = pet;
            backPanel.window = this;
        }
    }

    public void SelectPanel(int index)
    {
        if (index == currentPanel)
            return;
        if (CurrentPet() != null && index >= 0 && index < PanelCount)
        {
            MonoBehaviour[] panels = Panels();
            for (int i = 0; i < PanelCount; i++)
                if (panels[i] != null)
                    GameUtil.SetActive(panels[i].gameObject, i == index);
        }
        currentPanel = index;
    }

    public void OnPetsChanged(Notification notification)
    {
        Refresh();
    }

    public void OnPetUpdated(Notification notification)
    {
        PetItemData pet = CurrentPet();
        if (pet == null || manager == null)
            return;
        PetItemData updated = manager.GetPet(pet.uid);
        if (updated != null)
            GivePet(updated, currentPanel);
    }

    public void OnRowMoved(Notification notification)
    {
        MoveRow();
    }

    // Previous (true) lowers the index, next (false) raises it, each within
    // the row; the row moves to the index either way.
    public void OnStepClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        bool previous = arg1 is bool && (bool)arg1;
        if (previous && currentIndex > 0)
            currentIndex--;
        else if (!previous && currentIndex < petCount - 1)
            currentIndex++;
        MoveRow();
    }

    public void MoveRow()
    {
        if (rowRoot == null)
            return;
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, new Vector3(-currentIndex * Spacing, 0f, 0f),
                                          Tweener.Key.Local, true, Tweener.Key.Delay, 0f,
                                          Tweener.Key.Duration, TweenSeconds);
        args[Tweener.Key.Complete] = (Tweener.DoneCallback)OnRowArrived;
        Tweener.MoveTo(rowRoot.gameObject, args);
    }

    public void OnRowArrived()
    {
        if (shownIndex == currentIndex)
            return;
        Refresh();
        currentPanel = MainPanel;
    }

    public void OnRequestClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        PetItemData pet = CurrentPet();
        if (pet != null)
            PetWindows.SendPetRequest(ActiveRequest, pet.uid, this);
    }

    public void OnOverlayClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (overlay == null && overlayPrefab != null && overlayParent != null)
        {
            GameObject made = UITools.AddChild(overlayParent.gameObject, overlayPrefab);
            made.transform.localPosition = Vector3.zero;
            made.transform.localScale = Vector3.one;
            overlay = made.GetComponent<PetRowOverlay>();
        }
        if (overlay == null || rowRoot == null)
            return;
        GameUtil.SetActive(overlay.gameObject, true);
        overlay.rowRoot = rowRoot.transform;
        rowRoot.transform.localPosition = new Vector3(0f, OverlayDrop, 0f);
    }

    public void OnCollectionClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, PetWindows.CollectionWindow, new object[0]);
        PetCollectionWindow collection = UIManager.Instance.GetWindow<PetCollectionWindow>(PetWindows.CollectionWindow);
        if (collection != null)
            collection.SetReturnWindow((int)WindowType);
    }
}
