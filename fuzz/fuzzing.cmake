# The fuzz suite and the soaks. A fuzz target is one source beside the code that defines
# LLVMFuzzerTestOneInput (console/testing/fuzzing.h has what targets share); its seed corpus lies in
# corpus/NAME and the inputs that once failed in regressions/NAME, both in the source's folder unless
# CORPUS_ROOT names another (CORPUS_NAME: a name other than the target's, for targets that share them). One line adds a target, one line a program's soak and key-stream target:
#
#   add_fuzz_target(celora64_data_file SOURCE fuzz/data_file_fuzz.cpp LIBRARIES celora64_lib)
#   add_program_fuzzing(celora64 LIBRARY celora64_lib HEADER celora/state.h ENTRY celora::start_up
#                       FLAVOUR windows FILES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/files)
#
# In a fuzzing build (-DSPREADSHEETS_FUZZ=ON with clang, as fuzz/run.sh makes it) a target is the
# libFuzzer program NAME_fuzz; in every other build it is NAME_replay, which the test fuzz.NAME runs
# over its corpus and regressions. add_program_fuzzing adds the program's soak NAME_soak (random keys,
# headless; the test soak.NAME runs it briefly) and the target NAME_keys, which feeds the whole program
# key streams (corpus in CORPUS_ROOT, by default the fuzz folder beside the caller; KEYS: the program's
# own keys that bytes stand for besides the common ones, such as "/" where it opens its commands). The build's
# manifests fuzz-targets.txt and soaks.txt list what fuzz/run.sh runs.

option(SPREADSHEETS_FUZZ "Build the libFuzzer targets (clang) instead of their replays" OFF)
if(SPREADSHEETS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SPREADSHEETS_FUZZ needs clang: configure with CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzing)
endif()
file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")
file(WRITE ${CMAKE_BINARY_DIR}/soaks.txt "")

function(add_fuzz_target name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZ "" "SOURCE;CORPUS_ROOT;CORPUS_NAME" "LIBRARIES")
  get_filename_component(source ${FUZZ_SOURCE} ABSOLUTE)
  if(FUZZ_CORPUS_ROOT)
    set(root ${FUZZ_CORPUS_ROOT})
  else()
    get_filename_component(root ${source} DIRECTORY)
  endif()
  if(NOT FUZZ_CORPUS_NAME)
    set(FUZZ_CORPUS_NAME ${name})
  endif()
  set(corpus ${root}/corpus/${FUZZ_CORPUS_NAME})
  set(regressions ${root}/regressions/${FUZZ_CORPUS_NAME})
  if(SPREADSHEETS_FUZZ)
    add_executable(${name}_fuzz ${source})
    target_link_libraries(${name}_fuzz PRIVATE ${FUZZ_LIBRARIES})
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzing ${name}_fuzz)
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt
         "${name}\t${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzz\t${corpus}\t${regressions}\n")
  else()
    add_executable(${name}_replay ${source} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${FUZZ_LIBRARIES})
    add_test(NAME fuzz.${name} COMMAND ${name}_replay ${corpus} ${regressions})
  endif()
endfunction()

function(add_program_fuzzing name)
  cmake_parse_arguments(PARSE_ARGV 1 PROGRAM "" "LIBRARY;HEADER;ENTRY;FLAVOUR;FILES;CORPUS_ROOT;CORPUS_NAME" "KEYS")
  set(NAME ${name})
  set(HEADER ${PROGRAM_HEADER})
  set(ENTRY ${PROGRAM_ENTRY})
  set(FLAVOUR ${PROGRAM_FLAVOUR})
  set(FILES ${PROGRAM_FILES})
  # The program's own keys (KEYS) as C++ string literals; every one is typed as the key script writes it.
  set(KEYS "")
  foreach(key IN LISTS PROGRAM_KEYS)
    string(REPLACE "\\" "\\\\" key "${key}")
    string(REPLACE "\"" "\\\"" key "${key}")
    if(KEYS)
      string(APPEND KEYS ", ")
    endif()
    string(APPEND KEYS "\"${key}\"")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/fuzz/program_soak.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_soak.cpp @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/fuzz/program_keys_fuzz.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/${name}_keys_fuzz.cpp
                 @ONLY)
  add_executable(${name}_soak ${CMAKE_CURRENT_BINARY_DIR}/${name}_soak.cpp)
  target_link_libraries(${name}_soak PRIVATE ${PROGRAM_LIBRARY} console_program_keys)
  if(SPREADSHEETS_FUZZ)
    add_dependencies(fuzzing ${name}_soak)
  endif()
  # Brief: a few runs from a fixed seed, so that every build's tests soak each program a little.
  add_test(NAME soak.${name} COMMAND ${name}_soak --runs 40 --seconds 60 --keys 400 --seed 1
                                     --keep ${CMAKE_CURRENT_BINARY_DIR})
  file(APPEND ${CMAKE_BINARY_DIR}/soaks.txt "${name}\t${CMAKE_CURRENT_BINARY_DIR}/${name}_soak\n")
  if(PROGRAM_CORPUS_ROOT)
    set(root ${PROGRAM_CORPUS_ROOT})
  else()
    set(root ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  endif()
  if(NOT PROGRAM_CORPUS_NAME)
    set(PROGRAM_CORPUS_NAME ${name}_keys)
  endif()
  add_fuzz_target(${name}_keys SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${name}_keys_fuzz.cpp CORPUS_ROOT ${root}
                  CORPUS_NAME ${PROGRAM_CORPUS_NAME} LIBRARIES ${PROGRAM_LIBRARY} console_program_keys)
endfunction()
