# A shared module from the lib folder.
def Twice(value):
    return 2 * value
