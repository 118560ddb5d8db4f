# The HUD: the manor's buttons, the task list and the inventory bar in the scenes to walk
# through, the list of what is to be found in the hidden-object scenes, and the way back to
# the title. All of it hides while "hud" does (common.show_hud).
import scenery
import ve

# Their list lies in a band along the top, so that nothing of the HUD covers the way back
# along their bottom edge.
HIDDEN_OBJECT_KINDS = (scenery.SCENETYPE.HIDDENOBJECT, scenery.SCENETYPE.PAIR_HIDDENOBJECT,
                       scenery.SCENETYPE.CARDINAL_HIDDENOBJECT)


class UI_INV:
    def __init__(self, layer):
        self.layer = layer

    # The hidden-object list's strike lines start undrawn.
    def SCENE_SETUP(self):
        for i in range(1, 13):
            marker = scenery.QueryWidget(self.layer, "marker_%d" % i)
            if marker is not None:
                marker.SetScaleX(0.0)

    # Each scene of the bottom layer lays the HUD out for its kind; its task list starts folded
    # away under the "Tasks" tab.
    def GAME_SCENE_LOAD(self):
        scene = ve.GetScene(ve.SCENELAYER.SCENE)
        finding = scene is not None and scene.SceneType in HIDDEN_OBJECT_KINDS
        for name, shown in (("ho_list", finding), ("bottom_bar", not finding), ("tasks_tab", not finding),
                            ("tasklist", False)):
            part = scenery.QueryWidget(self.layer, name)
            if part is not None:
                part.SetVisible(shown)
        ve.RefreshTaskList()

    # A new task unfolds the list where the tab shows; the quests' own "s_end" texts take
    # theirs away when they end.
    def ON_QUEST_STARTED(self):
        ve.RefreshTaskList()
        tab = scenery.QueryWidget(self.layer, "tasks_tab")
        tasks = scenery.QueryWidget(self.layer, "tasklist")
        if tab is not None and tasks is not None and tab.GetVisible():
            tasks.SetVisible(True)

    def OnTasks(self):
        tasks = scenery.QueryWidget(self.layer, "tasklist")
        if tasks is not None:
            tasks.SetVisible(not tasks.GetVisible())
        return True

    def OnMenu(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MENU/TITLE")
        return True

    # The inventory bar's scroll arrows, which the engine shows while the bar can scroll.
    def OnScrollLeft(self):
        return scenery.QueryWidget(self.layer, "Inventory").ScrollLeft(True)

    def OnScrollRight(self):
        return scenery.QueryWidget(self.layer, "Inventory").ScrollRight(True)

    # The task list's scroll arrows.
    def OnTaskUp(self):
        return scenery.QueryWidget(self.layer, "tasklist").TaskUp()

    def OnTaskDown(self):
        return scenery.QueryWidget(self.layer, "tasklist").TaskDown()

    # The hint goes to the close-up or scene the player looks at, the skip to the scene.
    def OnHint(self):
        ve.PlayerClickHint()
        return True

    def OnSkip(self):
        ve.GetScene(self.layer).PlayerClickSkip()
        return True

    def OnStrategy(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MISC/STRATEGYGUIDE")
        return True
