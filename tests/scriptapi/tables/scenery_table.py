"""Every name of the module scenery, with a game scene on SCENE holding the widget "lamp" and
the animators "glow" (an envelope) and "run" (a script animator, which cannot be copied)."""

import scenery
import ve
from module_table import check

scene = ve.GetScene(ve.SCENELAYER.SCENE)
lamp = scenery.QueryWidget(ve.SCENELAYER.SCENE, "lamp")


def widget_calls():
    lamp.SetColor(ve.TColor(255, 0, 0, 255))
    lamp.SetAlphaF(0.5)
    lamp.SetPositionXY(10, 20)
    return (round(lamp.GetAlphaF(), 1), repr(lamp.GetPosition()), lamp.GetColor().Green, lamp.GetId(),
            repr(lamp.GetScreenPos()) == repr(lamp.GetScreenPos()), type(lamp.GetParent()).__name__)


def asked_right_after_a_move():
    shade = scenery.QueryWidget(ve.SCENELAYER.SCENE, "shade")
    lamp.SetPositionXY(500, 400)
    answers = (lamp.InScreenRect(510, 410, False), lamp.InScreenArea(510, 410, False), lamp.InScreenArea(15, 25, False),
               ve.WidgetIntersection(lamp, shade, 0.9))
    lamp.SetPositionXY(10, 20)
    return answers + (ve.WidgetIntersection(lamp, shade, 0.0),)


def envelope_calls():
    glow = scene.CopyAnimatorById("glow")
    glow.SetAmplEnd(1.0)
    glow.SetParamStart(0.0)
    glow.SetParamEnd(1.0)
    glow.SetStart(0)
    glow.SetDuration(100)
    lamp.AddCustomAnimator(glow)
    return type(glow).__name__


def distort_calls():
    ripple = scenery.AddDistortAnimator(lamp, 2, 2)
    ripple.AddEmitter(1.0, 2.0, 1.0, 1.0, 1.0, 0.0)
    return type(ripple).__name__


ROWS = [
    ("CWidget", widget_calls, (0.5, "10;20", 0, "lamp", True, "NoneType")),
    ("CWidget", lambda: (lamp.GetId.__self__ is lamp, lamp.GetId(), scenery.CWidget.GetId(lamp)), (True, "lamp", "lamp")),
    ("CWidget", asked_right_after_a_move, (True, True, False, True, False)),
    ("CWidget", lambda: lamp.GetText(), RuntimeError),
    ("CWidget", lambda: lamp.SetAlphaF(), TypeError),
    ("CWidget", lambda: lamp.SetAlphaF("half"), TypeError),
    ("CWidget", lambda: lamp.SetTexture("no guid"), None),
    ("CWidget", lambda: scenery.CWidget().GetId(), ""),
    ("ALIGN", lambda: (int(scenery.ALIGN.RIGH), hasattr(scenery.ALIGN, "RIGHT")), (2, False)),
    ("CTextWidget", lambda: scenery.CTextWidget(), RuntimeError),
    ("CInventoryWidget", lambda: scenery.CInventoryWidget(), RuntimeError),
    ("CInventoryWidget", lambda: scenery.CInventoryWidget.ScrollLeft(lamp, True), TypeError),
    ("CInventoryWidget", lambda: issubclass(scenery.CInventoryWidget, scenery.CWidget), True),
    ("CTasklistWidget", lambda: scenery.CTasklistWidget(), RuntimeError),
    ("Dependency", lambda: type(scenery.Dependency()).__name__, "Dependency"),
    ("SCENETYPE", lambda: (int(scenery.SCENETYPE.CARDINAL_HIDDENOBJECT), int(scenery.SCENETYPE.UI)), (11, 6)),
    ("BLENDING", lambda: int(scenery.BLENDING.DARKEN), 2),
    ("GetTextureUid", lambda: scenery.GetTextureUid("lamp", "no guid"), "null"),
    ("GetTextureUid", lambda: scenery.GetTextureUid(None, ""), TypeError),
    ("CScene", lambda: (scene.GetId(), type(scene).__name__, scene.GetFlag("lit"), scene.GetListWidgetId()),
     ("castle/hall", "CBaseGameScene", False, ["lamp", "shade"])),
    ("CScene", lambda: scene.SetDragStart(1.0, 2.0), None),
    ("CScene", lambda: scene.PlayerClickSkip(), None),
    ("CScene", lambda: scene.CopyAnimatorById("run"), NotImplementedError),
    ("CScene", lambda: scene.CopyAnimatorById("none"), None),
    ("CScene", lambda: scenery.CScene().GetId(), ""),
    ("CScene", lambda: (scene.TryShowTooltipForWidget("lamp"), scene.TryShowTooltipForWidget("window")), (None, None)),
    ("CScene", lambda: scene.TryShowTooltipForWidget(), TypeError),
    ("CUIScene", lambda: scenery.CUIScene(), RuntimeError),
    ("CUIScene", lambda: scenery.CUIScene.GetTaskCount(scene), TypeError),
    ("CUIScene", lambda: issubclass(scenery.CUIScene, scenery.CScene), True),
    ("CPocketScene", lambda: scenery.CPocketScene(), RuntimeError),
    ("CPocketScene", lambda: (issubclass(scenery.CPocketScene, scenery.CScene), isinstance(scene, scenery.CPocketScene)),
     (True, False)),
    ("CBaseGameScene", lambda: (scene.SetHintMode(False), scene.SetHelpMode(True), scene.SetUIMode()),
     (None, None, None)),
    ("CHiddenScene", lambda: (ve.GetHiddenScene(), scenery.CHiddenScene.GetCompletedHOCount(scene)), TypeError),
    ("CBaseHiddenScene", lambda: scenery.CBaseHiddenScene(), RuntimeError),
    ("CBaseHiddenScene", lambda: issubclass(scenery.CBaseHiddenScene, scenery.CBaseGameScene), True),
    ("QueryWidget", lambda: scenery.QueryWidget(ve.SCENELAYER.POPUPS, "lamp"), None),
    ("QueryWidget", lambda: scenery.QueryWidget(0, "window"), None),
    ("QueryWidget", lambda: scenery.QueryWidget(0, None), TypeError),
    ("ANIMATORFIELD", lambda: (int(scenery.ANIMATORFIELD.X), int(scenery.ANIMATORFIELD.BLUE)), (1, 12)),
    ("AddEnvelopeAnimator", lambda: scenery.AddEnvelopeAnimator(
        widget=lamp, field=scenery.ANIMATORFIELD.ALPHA, from_=0, to=1, duration=500), None),
    ("AddEnvelopeAnimator", lambda: scenery.AddEnvelopeAnimator({"widget": None, "field": 1}), None),
    ("AddEnvelopeAnimator", lambda: scenery.AddEnvelopeAnimator({"widget": lamp}, field=1), TypeError),
    ("AddEnvelopeAnimator", lambda: scenery.AddEnvelopeAnimator(widget="lamp", field=1, from_=0, to=1), TypeError),
    ("AddParticleAnimator", lambda: scenery.AddParticleAnimator(widget=None), None),
    ("AddParticleAnimator", lambda: scenery.AddParticleAnimator({"widget": None}), None),
    ("AddParticleAnimator", lambda: scenery.AddParticleAnimator(lamp), TypeError),
    ("AddDistortAnimator", lambda: scenery.AddDistortAnimator(None, 2, 2), None),
    ("AddPathAnimator", lambda: type(scenery.AddPathAnimator(lamp, 100, 0)).__name__, "CPathAnimator"),
    ("AddPathAnimator", lambda: scenery.AddPathAnimator(lamp, 100), TypeError),
    ("FollowPath", lambda: scenery.FollowPath(lamp, "none", 0, 100, True), None),
    ("FollowPathAngleOffset", lambda: scenery.FollowPathAngleOffset(lamp, "none", 0, 100, True, 90.0), None),
    ("FollowPathAngleOffsetDir", lambda: scenery.FollowPathAngleOffsetDir(lamp, "none", 0, 100, True, 90.0, False),
     None),
    ("AddParticles", lambda: scenery.AddParticles(None, lamp, "embers", 0, 0, 0, 100, True, 0), None),
    ("CAnimatorBase", lambda: type(scenery.CAnimatorBase()).__name__, "CAnimatorBase"),
    ("CAnimatorBase", lambda: lamp.AddCustomAnimator(scenery.CAnimatorBase()), NotImplementedError),
    ("CBezierPath", lambda: scenery.CBezierPath().AddPointsV(ve.Vec2f(1, 2), ve.Vec2f(0, 0)), None),
    ("CPathAnimator", lambda: scenery.CPathAnimator().AddPointsF(0, 0, 1, 1), None),
    ("CPathAnimator", lambda: scenery.CBezierPath.AddPointsF(scenery.CPathAnimator(), 0, 0, 1, 1), None),
    ("CPathAnimator", lambda: (scenery.CPathAnimator.__bases__, "AddPointsV" in vars(scenery.CPathAnimator)),
     ((scenery.CAnimatorBase, scenery.CBezierPath), False)),
    ("CEnvelopeAnimator", envelope_calls, "CEnvelopeAnimator"),
    ("CDistortAnimator", distort_calls, "CDistortAnimator"),
]

check(scenery, ROWS)
