# Every external library as an imported or found target; the modules link what they use.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# The desktop and the game window: Xlib and XRandR; the program tests' pointer: XTest.
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xrandr)
  message(FATAL_ERROR "XRandR development files are missing (libxrandr-dev)")
endif()
if(NOT TARGET X11::Xtst)
  message(FATAL_ERROR "XTest development files are missing (libxtst-dev)")
endif()

add_compile_definitions(BOOST_BIND_GLOBAL_PLACEHOLDERS BOOST_ALLOW_DEPRECATED_HEADERS)
find_package(Boost 1.74 REQUIRED COMPONENTS filesystem serialization python311)

# Another Python may come first on PATH; the embedded one is Debian's.
set(Python3_ROOT_DIR /usr)
set(Python3_FIND_STRATEGY LOCATION)
find_package(Python3 REQUIRED COMPONENTS Development.Embed)

find_package(GTest REQUIRED)
if(VE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Debian's static pugixml: the loaders call it once per attribute, and calls into the static
# library go straight to it instead of through the shared library's procedure table.
find_package(pugixml CONFIG REQUIRED)
add_library(ve_pugixml INTERFACE)
target_link_libraries(ve_pugixml INTERFACE pugixml::static)
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(ve_utfcpp INTERFACE)
target_include_directories(ve_utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY Irrlicht REQUIRED)
add_library(ve_irrlicht UNKNOWN IMPORTED)
set_target_properties(ve_irrlicht PROPERTIES IMPORTED_LOCATION ${IRRLICHT_LIBRARY})
target_include_directories(ve_irrlicht SYSTEM INTERFACE ${IRRLICHT_INCLUDE_DIR})

# The LZMA SDK ships as sources: its one-call decoder becomes a small static library.
find_path(LZMA_SDK_DIR LzmaDec.c PATHS /usr/include/lzma NO_DEFAULT_PATH REQUIRED)
add_library(ve_lzmasdk STATIC ${LZMA_SDK_DIR}/LzmaDec.c)
target_include_directories(ve_lzmasdk SYSTEM PUBLIC ${LZMA_SDK_DIR})
set_target_properties(ve_lzmasdk PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(ve_lzmasdk PRIVATE ${VE_FUZZ_COVERAGE})  # the pack fuzzer reaches the decoder
# Its encoder, single-threaded, for the pack tool that writes LZMA-packed entries.
add_library(ve_lzmaenc STATIC ${LZMA_SDK_DIR}/LzmaEnc.c ${LZMA_SDK_DIR}/LzFind.c)
target_compile_definitions(ve_lzmaenc PRIVATE _7ZIP_ST)
target_include_directories(ve_lzmaenc SYSTEM PUBLIC ${LZMA_SDK_DIR})

# libsquish decodes the DXT blocks of DDS textures (Irrlicht's OpenGL driver takes no DXT data).
find_path(SQUISH_INCLUDE_DIR squish.h REQUIRED)
find_library(SQUISH_LIBRARY squish REQUIRED)
add_library(ve_squish UNKNOWN IMPORTED)
set_target_properties(ve_squish PROPERTIES IMPORTED_LOCATION ${SQUISH_LIBRARY})
target_include_directories(ve_squish SYSTEM INTERFACE ${SQUISH_INCLUDE_DIR})

# The sound kit plays through OpenAL Soft and decodes with libvorbisfile.
find_package(OpenAL REQUIRED)
add_library(ve_openal INTERFACE)
target_include_directories(ve_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR}/..)
target_link_libraries(ve_openal INTERFACE ${OPENAL_LIBRARY})
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# The video animator decodes Ogg Theora through libtheora's legacy interface (theora/theora.h).
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theora ogg)
# Test and benchmark sounds are made at build time.
find_program(VE_SOX sox REQUIRED)
find_program(VE_OGGENC oggenc REQUIRED)
