# The package of the start-up module and the scene modules.
