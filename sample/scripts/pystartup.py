# The start-up module. The engine imports every scene module and evaluates the navigation
# links' click expressions in this module's namespace, so the names those texts use live here.
import scenery
import ve
from ve import SCENELAYER, ChangeScene, ChangeSceneByGuid, DestroyScene
