using NexilEngine;

// A face-down reward card that turns over to show an item: a quarter turn
// away (the back face goes), a quarter turn back with the item's icon, name
// and count showing. When the turn ends the card posts the item-selected
// notification when it is the chosen card, else the card-shown one, with
// itself as sender and no data.
public class FlipCard : MonoBehaviour
{
    public const string CardShown = "FlipCardShown";
    public const float TurnSpeed = 360f;

    public const int FaceDown = 0;
    public const int TurningAway = 1;
    public const int TurningBack = 2;
    public const int FaceUp = 3;

    public GameObject tapTarget;
    public UIWidget backFace;
    public UIWidget depthReference;
    public UISpriteWidget frame;
    public UISpriteWidget icon;
    public UITextWidget nameLabel;
    public UITextWidget countLabel;
    public UIWidget highlight;
    public float speed = TurnSpeed;
    public int state;
    public float angle;
    public bool chosen;
    public DrawInfoItemData reward;
    private int m_BaseDepth;
    private bool m_Started;

    void Start()
    {
        if (m_Started)
            return;
        m_Started = true;
        m_BaseDepth = backFace != null ? backFace.depth : 0;
        Reset();
    }

    public void Reset()
    {
        if (backFace != null)
        {
            backFace.depth = m_BaseDepth;
            if (depthReference != null)
                backFace.depth = depthReference.depth;
        }
        Show(backFace, true);
        Show(frame, false);
        Show(depthReference, false);
        Show(icon, false);
        Show(nameLabel, false);
        Show(countLabel, false);
        if (highlight != null)
        {
            highlight.enabled = false;
            Show(highlight, false);
        }
        state = FaceDown;
        angle = 0f;
        transform.localRotation = Quaternion.Euler(0f, 0f, 0f);
    }

    // The item to show; a face-down card starts turning.
    public void SetData(bool isChosen, DrawInfoItemData item)
    {
        if (!m_Started)
            Start();
        chosen = isChosen;
        reward = item;
        if (state == FaceDown)
            state = TurningAway;
        if (item == null)
            return;
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(item.itemId);
        if (record == null)
        {
            LogUtil.LogWarning("A card's item names no record: " + WindowText.Number(item.itemId));
            return;
        }
        if (icon != null)
            AtlasHelper.SetSprite(icon, record.Icon);
        if (nameLabel != null)
        {
            nameLabel.text = WindowText.GradeName(record.Grade, record.Name);
            if (frame != null && !string.IsNullOrEmpty(record.SecondIcon))
                AtlasHelper.SetSprite(frame, record.SecondIcon);
        }
        WindowText.SetText(countLabel, WindowText.Number(item.count));
    }

    void Update()
    {
        Turn(Time.deltaTime);
    }

    public void Turn(float seconds)
    {
        if (state == TurningAway)
        {
            angle -= seconds * speed;
            if (angle < -90f)
            {
                angle = -90f;
                Show(backFace, false);
                Show(depthReference, false);
                Show(frame, true);
                Show(icon, true);
                Show(nameLabel, true);
                Show(countLabel, true);
                state = TurningBack;
            }
        }
        else if (state == TurningBack)
        {
            angle += seconds * speed;
            if (angle > 0f)
            {
                angle = 0f;
                state = FaceUp;
                NotificationCenter.Instance.PostNotification(chosen ? ItemSlotView.ItemSelected : CardShown, this, null);
            }
        }
        else
        {
            return;
        }
        transform.localRotation = Quaternion.Euler(0f, angle, 0f);
    }

    private static void Show(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.SetActive(shown);
    }
}
