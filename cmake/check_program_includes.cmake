# Refuses a program's include of the console layer's internal headers or of another program's files.
# A program includes only the layer's public face: console/console.h, console/run.h (its main),
# console/terminal/terminal.h and console/window/window.h (its main), and the test kit under
# console/testing/ (its tests); a path that climbs out of the folder ("../") is refused too, and a
# benchmark (*_benchmark.cpp) is not checked. Run by the build for every program folder (cmake -P):
#   -DPROGRAM=<name> -DPROGRAM_DIR=<folder> -DPROGRAMS=<every program's name, comma-separated>
#   -DSTAMP=<file touched once the folder passes>
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
set(public_headers console/console.h console/run.h console/terminal/terminal.h console/window/window.h)
file(GLOB_RECURSE files "${PROGRAM_DIR}/*.cpp" "${PROGRAM_DIR}/*.h")
# A benchmark is no part of the program: the peer it measures against may be built from the layer's pieces.
list(FILTER files EXCLUDE REGEX "_benchmark\\.cpp$")
set(refused)
foreach(file ${files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" folder "${header}")
    set(bad FALSE)
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      # A path that climbs out of the folder could reach any file of the layer or of another program.
      set(bad TRUE)
    elseif(folder STREQUAL "console")
      list(FIND public_headers "${header}" public_index)
      if(public_index EQUAL -1 AND NOT header MATCHES "^console/testing/[^/]+\\.h$")
        set(bad TRUE)
      endif()
    elseif(NOT folder STREQUAL PROGRAM AND header MATCHES "/")
      list(FIND PROGRAMS "${folder}" program_index)
      if(NOT program_index EQUAL -1)
        set(bad TRUE)
      endif()
    endif()
    if(bad)
      file(RELATIVE_PATH shown "${PROGRAM_DIR}/.." "${file}")
      list(APPEND refused "  ${shown}: #include \"${header}\"")
    endif()
  endforeach()
endforeach()
if(refused)
  list(JOIN refused "\n" refused_text)
  message(FATAL_ERROR "${PROGRAM} includes what no program may include (only console/console.h, "
                      "console/run.h, console/terminal/terminal.h, console/window/window.h and "
                      "console/testing/*.h; never another program):\n${refused_text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
