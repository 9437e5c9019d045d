# What a folder's CMakeLists.txt calls. Every function takes a target name, then
#   SOURCES file...   the sources
#   LINK target...    what it links besides the platform and fmt, which everything gets
# The target `image` builds all that a unit needs; `tests` and `benchmarks` build the rest.

include(GoogleTest)
enable_testing()

set(IMAGE_DIR ${CMAKE_BINARY_DIR}/image)         # the read-only files of every unit
set(FACTORY_DIR ${CMAKE_BINARY_DIR}/factory)     # files/ and registry/: what a new unit starts with
set(TEST_FILES_DIR ${CMAKE_BINARY_DIR}/tests/files)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH ${CMAKE_BINARY_DIR}/lib ${IMAGE_DIR}/Windows)

file(MAKE_DIRECTORY ${IMAGE_DIR}/Windows ${FACTORY_DIR}/files ${FACTORY_DIR}/registry ${CMAKE_BINARY_DIR}/sim)
file(CREATE_LINK ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/source SYMBOLIC)

add_custom_target(image ALL)
add_custom_target(tests)
add_custom_target(benchmarks)

macro(_parse_target_arguments)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "TEST_ONLY" "FILE;VERSION;EXPORTS;CORPUS" "SOURCES;LINK")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
endmacro()

# ---- What a new unit holds ----

# Registry values of a new unit, in the format that platform/registry/factory_values.h describes. A deliverable's
# "factory.reg" is added by itself.
function(add_factory_registry file)
  file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  string(REPLACE "/" "-" flat ${path})
  configure_file(${file} ${FACTORY_DIR}/registry/${flat} COPYONLY)
endfunction()

# Folders of a new unit, written with forward slashes: add_factory_folders("FlashDisk/System Settings").
function(add_factory_folders)
  list(TRANSFORM ARGN PREPEND ${FACTORY_DIR}/files/)
  file(MAKE_DIRECTORY ${ARGN})
endfunction()

# An ordinary file of a new unit.
function(add_factory_file source terminal_path)
  configure_file(${source} ${FACTORY_DIR}/files/${terminal_path} COPYONLY)
endfunction()

# A file of the read-only image.
function(add_image_file source terminal_path)
  configure_file(${source} ${IMAGE_DIR}/${terminal_path} COPYONLY)
endfunction()

# ---- The terminal's software ----

# Deliverables also take
#   FILE name          the name in \Windows, when it is not <target>.dll or <target>.exe
#   VERSION "1, 2, 0, 0"   the version resource
#   TEST_ONLY          it stays out of the image; a test finds it with test::TestFile
macro(_place_deliverable default_file)
  if(NOT ARG_FILE)
    set(ARG_FILE ${default_file})
  endif()
  if(ARG_TEST_ONLY)
    set(folder ${TEST_FILES_DIR})
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  else()
    set(folder ${IMAGE_DIR}/Windows)
    add_dependencies(image ${name})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/factory.reg)
      add_factory_registry(factory.reg)
    endif()
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${ARG_FILE}
                        LIBRARY_OUTPUT_DIRECTORY ${folder} RUNTIME_OUTPUT_DIRECTORY ${folder})
  # Each import is bound as the file is loaded, as the terminal's loader does: a library that lacks one then fails the
  # start of the program, which is told in the log, rather than ending it at the first call.
  target_link_options(${name} PRIVATE LINKER:-z,now)
  if(ARG_VERSION)
    configure_file(${CMAKE_SOURCE_DIR}/platform/loader/version_resource.cpp.in ${name}_version.cpp @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.cpp)
  endif()
endmacro()

# Code that several deliverables compile, or that a deliverable shares with its tests: a static library.
function(add_terminal_code name)
  _parse_target_arguments()
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINK} platform PRIVATE library_start)
endfunction()

# A library. It exports exactly the names in its "exports.txt" (or EXPORTS file): one a line, # for a comment.
function(add_terminal_library name)
  _parse_target_arguments()
  add_library(${name} SHARED ${ARG_SOURCES})
  _place_deliverable(${name}.dll)
  if(NOT ARG_EXPORTS)
    set(ARG_EXPORTS exports.txt)
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_EXPORTS})
  file(STRINGS ${ARG_EXPORTS} exports REGEX "^[A-Za-z_]")
  cmake_path(GET ARG_FILE STEM version)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  set(global "")
  if(exports)
    set(global "global: ${exports}; ")
  endif()
  file(CONFIGURE OUTPUT ${script} CONTENT "${version} { ${global}local: *; };\n")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  target_link_options(${name} PRIVATE LINKER:--version-script=${script},-Bsymbolic,--undefined=kLibraryStart)
  # An export may be defined in a static library, from which nothing else would pull it.
  list(FILTER exports EXCLUDE REGEX "[*]")
  list(TRANSFORM exports PREPEND LINKER:--require-defined=)
  target_link_options(${name} PRIVATE ${exports})
  if(NOT SANITIZERS)
    target_link_options(${name} PRIVATE LINKER:-z,defs)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK} platform library_start)
endfunction()

# A driver: a library whose "factory.reg" names it under Drivers\BuiltIn.
function(add_terminal_driver name)
  add_terminal_library(${ARGV})
endfunction()

# A program. It defines ProgramMain (platform/kernel/process.h).
function(add_terminal_program name)
  _parse_target_arguments()
  add_executable(${name} ${ARG_SOURCES})
  _place_deliverable(${name}.exe)
  target_link_libraries(${name} PRIVATE program_start ${ARG_LINK} platform)
endfunction()

# ---- The platform and the simulation ----

# Adds a service's client side to the platform's shared object.
function(add_to_platform name)
  _parse_target_arguments()
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} fmt::fmt)
  target_link_libraries(platform PRIVATE ${name})
endfunction()

# A shared object of its own, for a service that is large or brings a host library that most processes can do without.
function(add_platform_library name)
  _parse_target_arguments()
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC platform PRIVATE ${ARG_LINK})
  add_dependencies(image ${name})
endfunction()

# A host program that is part of a running unit (the kernel, the device manager, the screen), in build/libexec.
function(add_platform_service name)
  _parse_target_arguments()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/libexec)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} platform)
  add_dependencies(image ${name})
endfunction()

# Simulated devices (platform/devices/board.h). The device manager loads every one that the build has left in build/sim.
function(add_sim_model name)
  _parse_target_arguments()
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sim)
  target_link_libraries(${name} PUBLIC platform PRIVATE ${ARG_LINK})
  add_dependencies(image ${name})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/factory.reg)
    add_factory_registry(factory.reg)
  endif()
endfunction()

# ---- Tests and benchmarks ----

# A GoogleTest program with platform/testing/unit.h at hand. Name TEST_ONLY deliverables with add_dependencies.
function(add_terminal_test name)
  _parse_target_arguments()
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Optimising or instrumenting the test macros takes longer than the tests run.
  target_compile_options(${name} PRIVATE -O0 -fno-sanitize=undefined)
  target_link_libraries(${name} PRIVATE test_main ${ARG_LINK})
  add_dependencies(${name} image)
  add_dependencies(tests ${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_PREFIX ${name}. NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 300)
endfunction()

# A source with LLVMFuzzerTestOneInput. Under the fuzz preset it becomes a fuzzer; in every build a test replays the
# inputs kept in the folder CORPUS.
function(add_fuzz_target name)
  _parse_target_arguments()
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} platform)
  if(SANITIZERS MATCHES "fuzzer")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${name} PRIVATE fuzz_replay)
  endif()
  add_dependencies(tests ${name})
  add_test(NAME ${name} COMMAND ${name} -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
endfunction()

# A GoogleTest program in build/bench/bin, whose cases measure and print their figures through bench/figure.h.
function(add_benchmark name)
  _parse_target_arguments()
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
  target_link_libraries(${name} PRIVATE test_main benchmark::benchmark ${ARG_LINK})
  add_dependencies(${name} image)
  add_dependencies(benchmarks ${name})
endfunction()
