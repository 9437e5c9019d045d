# The compiler's settings and the libraries that every part of the project may use.

set(SANITIZERS "" CACHE STRING "The argument of -fsanitize; empty for the optimised build")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

add_compile_options(-Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers -g1 -fno-semantic-interposition
                    -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
add_link_options(-fuse-ld=mold)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Unique symbols would keep a library loaded for ever. The three warnings misfire inside g++ 12's own headers.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fno-gnu-unique> -Wno-restrict -Wno-maybe-uninitialized
                      -Wno-stringop-overread)
endif()

if(SANITIZERS)
  add_compile_options(-Og -fsanitize=${SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -fno-sanitize=vptr -D_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${SANITIZERS})
  # clang gives a C program only the C half of the sanitizers' runtime, and our libraries need the other half, which
  # needs the C++ library.
  if(CMAKE_C_COMPILER_ID STREQUAL "Clang")
    add_link_options("$<$<LINK_LANGUAGE:C>:-fsanitize-link-c++-runtime;-lstdc++>")
  endif()
  if(SANITIZERS MATCHES "thread")
    add_library(thread_checks OBJECT ${CMAKE_SOURCE_DIR}/platform/base/thread_checks.cpp)
    link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:thread_checks>)
  endif()
else()
  add_compile_options(-O2)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

include_directories(${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include)
