# Build time: the heavy third-party headers a target's files include (Irrlicht, Boost.Python,
# GoogleTest) are precompiled once per target and put in front of each of its files.
option(VE_PCH "Precompile the heavy third-party headers of each target" ON)
# Test programs compile in batches of a few files: GoogleTest's templates are then made once
# per batch rather than once per file.
option(VE_UNITY_TESTS "Compile the test programs as unity builds" ON)
# The libraries too: most of a file's compile time is the headers it shares with its
# neighbours in the folder.
option(VE_UNITY_LIBS "Compile the libraries as unity builds" ON)
function(ve_precompile target)
  if(VE_PCH AND ARGN)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# One static library per subsystem folder: every .cpp of the folder (not of its sub-folders)
# belongs to it, so adding a file needs no edit here.
#   ve_add_module(<target> <folder relative to src/> [LIBS <targets>...] [PCH <headers>...])
function(ve_add_module target folder)
  cmake_parse_arguments(ARG "" "" "LIBS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ve_warnings)
  target_compile_options(${target} PRIVATE ${VE_FUZZ_COVERAGE})
  ve_precompile(${target} ${ARG_PCH})
  if(VE_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

# One test program per test folder, its cases registered with CTest one by one. GoogleTest's
# headers and those given after PCH are precompiled; PROPERTIES are set on every case.
#   ve_add_test(<target> <folder relative to tests/> LIBS <targets>... [PCH <headers>...]
#               [PROPERTIES <name> <value>...])
include(GoogleTest)
function(ve_add_test target folder)
  cmake_parse_arguments(ARG "" "" "LIBS;PCH;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ve_testsupport GTest::gtest GTest::gmock GTest::gtest_main ve_warnings)
  target_compile_definitions(${target} PRIVATE VE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  ve_precompile(${target} <gtest/gtest.h> <gmock/gmock.h> ${ARG_PCH})
  # The tests' own code is light on optimisation, which is most of its compile time; the
  # libraries under test keep the build type's.
  target_compile_options(${target} PRIVATE -O1)
  if(VE_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
    # A fixture in a file's anonymous namespace is fine; GCC warns once the file is included.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  set(properties)
  if(ARG_PROPERTIES)
    set(properties PROPERTIES ${ARG_PROPERTIES})
  endif()
  # A table's cases are named by their rows (tests/support/RowName.h); no printed parameter
  # (bytes, addresses) enters a CTest name.
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       ${properties})
endfunction()

# A libFuzzer target over one reader of outside bytes (VE_FUZZ builds only).
#   ve_add_fuzzer(<name> <source> LIBS <targets>...)   builds fuzz_<name>; seeds in fuzz/corpus/<name>/
function(ve_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS} ve_warnings)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# A Google Benchmark program; it prints its figures and ratios, it is never a test. The
# target ve_benchmarks builds them all.
#   ve_add_bench(<name> <source> LIBS <targets>...)   builds bench_<name>
function(ve_add_bench name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(bench_${name} ${source})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} ve_testsupport benchmark::benchmark ve_warnings)
  if(NOT TARGET ve_benchmarks)
    add_custom_target(ve_benchmarks)
  endif()
  add_dependencies(ve_benchmarks bench_${name})
endfunction()

# Ogg Vorbis sounds made at build time (nothing generated is committed): sox synthesises a
# 44.1 kHz 16-bit WAV from its arguments, oggenc encodes it.
#   ve_make_sound(<list variable> <folder> <name> <channels> <sox arguments after the file>...)
# appends <folder>/<name>.ogg to the list; a custom target of the caller depends on the list.
function(ve_make_sound list folder name channels)
  set(ogg ${folder}/${name}.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${VE_SOX} -n -r 44100 -c ${channels} -b 16 ${folder}/${name}.wav ${ARGN}
    COMMAND ${VE_OGGENC} -Q -q 4 -o ${ogg} ${folder}/${name}.wav
    COMMAND ${CMAKE_COMMAND} -E remove ${folder}/${name}.wav
    VERBATIM)
  set(${list} ${${list}} ${ogg} PARENT_SCOPE)
endfunction()
