# Warnings for our own targets only; third-party headers come in as SYSTEM.
add_library(ve_warnings INTERFACE)
target_compile_options(ve_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
