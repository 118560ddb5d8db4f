# The eleven fonts the application loads at start, made with fontmaker from Debian's free
# fonts (fonts-dejavu-core, fonts-liberation), most at the sizes their names give. They are
# built, not kept in the repository: ${VE_SAMPLE_FONTS_DIR} holds them after the ve_sample_fonts
# target.
set(VE_SAMPLE_FONTS_DIR ${PROJECT_BINARY_DIR}/sample/data/fonts CACHE INTERNAL "Built sample fonts")
set(dejavu /usr/share/fonts/truetype/dejavu)
set(liberation /usr/share/fonts/truetype/liberation)

# Windows-1252's letters and signs for the English fonts; the "euro" fonts add Latin Extended-A.
set(chars_en "32-126,160-255,0x152-0x153,0x160-0x161,0x178,0x17D-0x17E,0x192,0x2013-0x2014,0x2018-0x201A,0x201C-0x201E,0x2020-0x2022,0x2026,0x2030,0x2039-0x203A,0x20AC,0x2122")
set(chars_euro "32-126,160-383,0x192,0x2013-0x2014,0x2018-0x201A,0x201C-0x201E,0x2020-0x2022,0x2026,0x2030,0x2039-0x203A,0x20AC,0x2122")

# name | font file | pixel size | line pitch | characters
# "script" writes the strategy guide's pages, where lines are drawn 5 pixels closer than the
# font's size, and the task list: its lines are 28 apart for glyphs of 22, so that descenders
# stay clear of the line below. The group items' count label ("arial_16", one line) is bold
# and drawn at 19 pixels.
set(sample_fonts
  "serif_28_euro|${dejavu}/DejaVuSerif.ttf|28|28|${chars_euro}"
  "arial16_en|${liberation}/LiberationSans-Bold.ttf|19|16|${chars_en}"
  "campanile36_en|${liberation}/LiberationSerif-Regular.ttf|36|36|${chars_en}"
  "script|${liberation}/LiberationSerif-Italic.ttf|22|28|${chars_en}"
  "franklin36_euro|${dejavu}/DejaVuSansCondensed-Bold.ttf|36|36|${chars_euro}"
  "arial20_en|${liberation}/LiberationSans-Regular.ttf|20|20|${chars_en}"
  "campanile50_en|${liberation}/LiberationSerif-Regular.ttf|50|50|${chars_en}"
  "campanile32_en|${liberation}/LiberationSerif-Regular.ttf|32|32|${chars_en}"
  "morris36_en|${dejavu}/DejaVuSerif-Bold.ttf|36|36|${chars_en}"
  "campanile26_en|${liberation}/LiberationSerif-Regular.ttf|26|26|${chars_en}"
  "morris32_en|${dejavu}/DejaVuSerif-Bold.ttf|32|32|${chars_en}")

set(sample_font_outputs)
foreach(entry IN LISTS sample_fonts)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 size)
  list(GET fields 3 pitch)
  list(GET fields 4 chars)
  set(fnt ${VE_SAMPLE_FONTS_DIR}/${name}.fnt)
  add_custom_command(
    OUTPUT ${fnt}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VE_SAMPLE_FONTS_DIR}
    COMMAND fontmaker --font ${file} --size ${size} --line-pitch ${pitch} --chars ${chars} --out ${fnt}
    DEPENDS fontmaker ${file}
    COMMENT "Font ${name}"
    VERBATIM)
  list(APPEND sample_font_outputs ${fnt})
endforeach()
add_custom_target(ve_sample_fonts ALL DEPENDS ${sample_font_outputs})
