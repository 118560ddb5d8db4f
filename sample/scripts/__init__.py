# The sample game's scene scripts: one module per scene, named after the scene, plus the
# start-up module and the helpers the scenes share.
