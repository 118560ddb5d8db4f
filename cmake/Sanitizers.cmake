# VE_SANITIZE: every target of the tree is built and linked with ASan and UBSan, and a
# report ends the process (no recovery), so a test that trips one fails.
# VE_FUZZ: the engine's libraries are also instrumented for libFuzzer coverage (ve_add_module);
# the test programs and the game are not, which keeps them quicker to compile and to run.
# Reports need files and lines, not variables: line tables and -O1 make the instrumented build
# far quicker to compile and link than full debug information at -O2.
if(VE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1
                      $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VE_FUZZ needs clang")
  endif()
  set(VE_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
endif()
