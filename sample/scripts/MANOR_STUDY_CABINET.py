# The study's display cabinet, opened close up from the study: the medal on the HUD's list
# lies in it, and finding it closes the cabinet.


class MANOR_STUDY_CABINET:
    def __init__(self, layer):
        self.layer = layer
