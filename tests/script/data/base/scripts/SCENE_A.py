# A scene module with a class of the same name and its handlers.
import helper

VERSION = 1


class SCENE_A:
    LABEL = "scene-a"

    def __init__(self, layer):
        self.layer = layer
        self.calls = []

    def SCENE_SETUP(self):
        self.calls.append("setup")

    def MOUSE_MOVE(self, position):
        self.calls.append(("move", position))

    def KEY_DOWN(self, key, char):
        self.calls.append(("key", key, char))

    def MULTI_USE(self, item, widget, extra):
        self.calls.append(("multi", item, widget, extra))

    def FOUR(self, a, b, c, d):
        self.calls.append((a, b, c, d))

    def LMOUSE_DOWN(self, position):
        return position > 10

    def LMOUSE_UP(self, position):
        return None

    def RMOUSE_DOWN(self, position):
        return "yes"

    def RMOUSE_UP(self, position):
        raise RuntimeError("right button broke")

    def CANCEL_DRAG(self, position):
        raise SystemExit(3)

    def Twice(self, value):
        return helper.Twice(value)
