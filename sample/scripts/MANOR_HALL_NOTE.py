# The note on the hall's table, read close up in the game's frame; its close button or the
# shadow around it closes it.


class MANOR_HALL_NOTE:
    def __init__(self, layer):
        self.layer = layer
