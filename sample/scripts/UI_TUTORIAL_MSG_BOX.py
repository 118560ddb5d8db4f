# The tutorial hint: a panel over the top of the screen; a press anywhere closes it and
# goes on to the scene below.


class UI_TUTORIAL_MSG_BOX:
    def __init__(self, layer):
        self.layer = layer
