using System;
using System.Globalization;
using NexilEngine;

namespace NexilPlayerTests
{
    // Beside the test variant of the main behaviour: once the battle test
    // window of the level the variant starts in lists its rows, logs the
    // level, the scene object, the rows in order, then clicks the second row
    // (through its button's click message, as the UI camera sends it) and
    // logs the unit the battle seats in place 2 and the window's choice.
    public class BattleTestProbe : MonoBehaviour
    {
        private bool m_Listed;
        private bool m_Chosen;
        private int m_Frames;

        void Update()
        {
            m_Frames++;
            BattleTestWindow window = (BattleTestWindow)FindObjectOfType(typeof(BattleTestWindow));
            if (window == null || window.listParent == null)
                return;
            Transform list = window.listParent.transform;
            if (!m_Listed && list.childCount > 0)
            {
                m_Listed = true;
                BaseScene scene = GameMain.Instance != null ? GameMain.Instance.SceneObject : null;
                Console.WriteLine("BattleTestProbe: level " + Application.loadedLevelName + ", scene " +
                                  (scene != null ? scene.GetType().Name : "none"));
                for (int i = 0; i < list.childCount; i++)
                {
                    UITextWidget label = list.GetChild(i).GetComponentInChildren<UITextWidget>();
                    Console.WriteLine("BattleTestProbe: row " + (label != null ? label.text : "?"));
                }
                return;
            }
            // A later frame: the window lets one click through every 0.3 s.
            if (m_Listed && !m_Chosen && list.childCount > 1 && m_Frames > 60)
            {
                m_Chosen = true;
                list.GetChild(1).gameObject.SendMessage("OnClick", SendMessageOptions.DontRequireReceiver);
                IBattleTestScene battle = GameMain.Instance.SceneObject as IBattleTestScene;
                FightSprite unit = battle != null ? battle.UnitAt(BattleTestWindow.UnitPosition) : null;
                Console.WriteLine("BattleTestProbe: chose " +
                                  (window.selectedRecord != null ? window.selectedRecord.Name : "nothing") +
                                  ", place 2 holds " +
                                  (unit != null ? unit.configId.ToString(CultureInfo.InvariantCulture) : "nobody"));
            }
        }
    }
}
