# Start-up module: imported once when the script engine starts.
import sys

import ve
import scenery

STARTUP_VALUE = 7
print("pystartup ready")
