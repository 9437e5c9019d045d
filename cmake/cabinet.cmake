# Packages for the cabinet installer (outside/wceload/package.h).

set(PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)
find_program(GCAB gcab REQUIRED)

# Makes build/packages/<FILE>; with TEST_ONLY, a file that a test finds with test::TestFile.
#   FILE name          of the cabinet
#   NAME text          of the package's key under "SOFTWARE\Apps"
#   FOLDER [[\path]]   where the installer puts the files
#   SETUP target       the setup library, if there is one; EXPORTS ${SETUP_EXPORTS} gives it its export list
#   TARGETS target...  deliverables, under their own names
#   FILES name=path... other files, cabinets too; a name may begin with folders, written with forward slashes
function(add_cabinet name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "TEST_ONLY" "FILE;NAME;FOLDER;SETUP" "TARGETS;FILES")
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${name}.files)
  set(manifest "name=${ARG_NAME}\nfolder=${ARG_FOLDER}\n")
  if(ARG_SETUP)
    string(APPEND manifest "setup=$<TARGET_FILE_NAME:${ARG_SETUP}>\n")
  endif()
  file(GENERATE OUTPUT ${stage}/manifest.txt CONTENT "${manifest}")

  foreach(target IN LISTS ARG_SETUP ARG_TARGETS)
    list(APPEND ARG_FILES "$<TARGET_FILE_NAME:${target}>=$<TARGET_FILE:${target}>")
  endforeach()
  foreach(entry IN LISTS ARG_FILES)
    string(REGEX MATCH "^([^=]+)=(.+)$" entry "${entry}")
    list(APPEND names "${CMAKE_MATCH_1}")
    list(APPEND sources "${CMAKE_MATCH_2}")
    list(APPEND copy COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_MATCH_2}" "${stage}/${CMAKE_MATCH_1}")
  endforeach()

  if(ARG_TEST_ONLY)
    set(folder ${TEST_FILES_DIR})
  else()
    set(folder ${PACKAGE_DIR})
  endif()
  add_custom_command(OUTPUT ${folder}/${ARG_FILE} ${copy}
                     COMMAND env LC_ALL=C.UTF-8 ${GCAB} --create --zip ${folder}/${ARG_FILE} manifest.txt ${names}
                     DEPENDS ${stage}/manifest.txt ${sources} WORKING_DIRECTORY ${stage} VERBATIM)
  add_custom_target(${name} DEPENDS ${folder}/${ARG_FILE})
  if(NOT ARG_TEST_ONLY)
    add_dependencies(image ${name})
  endif()
endfunction()

set(SETUP_EXPORTS ${CMAKE_SOURCE_DIR}/outside/wceload/setup_exports.txt)
