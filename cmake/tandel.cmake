# Shared build settings and the helpers every library uses.

add_library(tandel_warnings INTERFACE)
# TANDEL_TRY uses statement expressions (GCC and clang), so -Wpedantic stays off.
target_compile_options(tandel_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-statement-expression>)

# GCC 12 reports overlapping copies inside libstdc++'s own std::string (replace,
# insert, operator+) once they are inlined at -O2 and above, where the copies
# cannot overlap (GCC bugs 105329 and 105651, mended in GCC 13): that warning
# is off for GCC 12 alone.
target_compile_options(tandel_warnings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)

# CI's test build and its release build of the programs turn warnings into errors.
option(TANDEL_WERROR "Treat warnings as errors" OFF)
if(TANDEL_WERROR)
  target_compile_options(tandel_warnings INTERFACE -Werror)
endif()

# tandel_gcc_no_maybe_uninitialized(TARGET): GCC 12 takes values inside
# std::optional, std::variant and std::expected for maybe uninitialized once
# their copies and moves are inlined (libstdc++'s own code, at -O2 and above).
# In the libraries where it does so, that warning is off for GCC; clang's test
# build keeps its own warnings of uninitialized values as errors everywhere.
function(tandel_gcc_no_maybe_uninitialized target)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endfunction()

# The fuzz targets need every library built with coverage instrumentation, and
# the sanitized tests run happily on the same objects, so one build serves both.
if(TANDEL_FUZZ)
  set(TANDEL_SANITIZE ON)
endif()
if(TANDEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TANDEL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
# Without line tables (CI's test build) a sanitizer's report still names every
# function, and a cold build takes about a tenth less compile time.
option(TANDEL_LINE_TABLES "Keep the build type's debug information (sanitizer reports name files and lines)" ON)
if(NOT TANDEL_LINE_TABLES)
  add_compile_options(-g0)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # libstdc++ 12 hides <expected> from clang, whose __cpp_concepts lags the features it does implement.
  add_compile_options(-Wno-macro-redefined -D__cpp_concepts=202002L)
endif()

# Precompiled headers: the standard library, fmt and the JSON core (and gtest,
# gmock for test binaries) are parsed once per build instead of once per unity
# batch and fuzz target, about half of a small target's compile time. Each
# holder is compiled with the flags of the targets that reuse its header.
option(TANDEL_PCH "Precompile the common headers once for all libraries, tests and fuzz targets" OFF)
set(TANDEL_PCH_HEADERS <algorithm> <array> <atomic> <chrono> <cstddef> <cstdint> <cstring>
  <expected> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set>
  <span> <sstream> <string> <string_view> <thread> <unordered_map> <utility> <variant>
  <vector> <fmt/format.h> <nlohmann/json.hpp>)

# Test binaries' own sources are not optimised in a debug build: the code under
# test keeps its optimisation, and a test file then compiles in half the time.
function(tandel_test_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0>)
endfunction()

# Call once the packages are found: tandel_pch_code serves libraries and fuzz
# targets, tandel_pch_tests the test binaries (no coverage instrumentation).
function(tandel_pch_holders)
  if(NOT TANDEL_PCH)
    return()
  endif()
  add_library(tandel_pch_code OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
  target_link_libraries(tandel_pch_code PRIVATE fmt::fmt nlohmann_json::nlohmann_json tandel_warnings)
  target_precompile_headers(tandel_pch_code PRIVATE ${TANDEL_PCH_HEADERS})
  # Without a time stamp in the header, ccache can cache what is built on it.
  target_compile_options(tandel_pch_code PRIVATE -Xclang -fno-pch-timestamp)
  if(TANDEL_TESTS)
    add_library(tandel_pch_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
    target_link_libraries(tandel_pch_tests PRIVATE fmt::fmt nlohmann_json::nlohmann_json GTest::gtest GTest::gmock tandel_warnings)
    target_precompile_headers(tandel_pch_tests PRIVATE ${TANDEL_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    target_compile_options(tandel_pch_tests PRIVATE -Xclang -fno-pch-timestamp)
    if(TANDEL_FUZZ)
      target_compile_options(tandel_pch_tests PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
    tandel_test_flags(tandel_pch_tests)
  endif()
endfunction()

# tandel_use_pch(TARGET HOLDER): TARGET's files start from HOLDER's precompiled header.
function(tandel_use_pch target holder)
  if(TANDEL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

# A large target compiles in unity batches of 16 files instead of the preset's 8:
# its files share most of their headers and inline code, so on two cores a batch of
# 16 took about a quarter less time than its two batches of 8 (the UI library and
# its tests). Small targets keep their batches, which build side by side.
set(TANDEL_UNITY_LARGE_TARGET 24 CACHE STRING "Targets of more files than this use unity batches of 16")
function(tandel_unity_batches target files)
  list(LENGTH files count)
  if(CMAKE_UNITY_BUILD_BATCH_SIZE GREATER 0 AND CMAKE_UNITY_BUILD_BATCH_SIZE LESS 16
      AND count GREATER TANDEL_UNITY_LARGE_TARGET)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# tandel_library(NAME [DEPS ...] [PRIVATE_DEPS ...]): a library with include/ public and src/ private.
function(tandel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} tandel_warnings)
    tandel_use_pch(${name} tandel_pch_code)
    tandel_unity_batches(${name} "${srcs}")
  else()
    add_library(${name} INTERFACE)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
      target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    endif()
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# How CTest runs the test binaries. 0: one CTest entry per test, for picking tests
# by name while working. N > 0: each binary runs as N shards (GTEST_SHARD_INDEX), N
# times WEIGHT for the slow ones; scripts/test uses this, because a sanitized
# process of ours costs about half a second of CPU to start and to scan for
# leaks at its exit, which over a thousand one-test processes was most of the
# test stage on two cores.
set(TANDEL_TEST_SHARDS 0 CACHE STRING "Run each test binary as this many CTest shards (0: one entry per test)")

# tandel_tests(LIB [PREFIX p] [WEIGHT w] [DEPS ...]): the library's one test binary from
# tests/**/*.cpp; PREFIX goes before each test's name in CTest (so `ctest -R p` picks the
# library's tests); WEIGHT multiplies the shard count of a binary whose tests take long.
# GL_TESTS is a gtest filter of the tests that draw through the software GL: they run
# as one entry of their own without the leak check when the binary runs in shards, as
# the screen programs do (the software GL's threads can still run when the process
# ends, and the leak checker's stop of every thread then faults now and again); every
# other test keeps it.
function(tandel_tests lib)
  cmake_parse_arguments(ARG "" "PREFIX;WEIGHT;GL_TESTS" "DEPS" ${ARGN})
  if(NOT TANDEL_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${lib}_tests ${srcs})
  target_include_directories(${lib}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${lib}_tests PRIVATE ${lib} tandel_testing ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main tandel_warnings)
  target_compile_definitions(${lib}_tests PRIVATE TANDEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Test sources never go into a fuzz target, so they skip the coverage
  # instrumentation (a sixth of a test object's compile time).
  if(TANDEL_FUZZ)
    target_compile_options(${lib}_tests PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  tandel_test_flags(${lib}_tests)
  tandel_use_pch(${lib}_tests tandel_pch_tests)
  tandel_unity_batches(${lib}_tests "${srcs}")
  set(ubsan_env "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(sanitizer_env "ASAN_OPTIONS=detect_leaks=1;${ubsan_env}")
  if(ARG_GL_TESTS AND TANDEL_TEST_SHARDS GREATER 0)
    add_test(NAME ${ARG_PREFIX}${lib}_tests/gl COMMAND ${lib}_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${ARG_PREFIX}${lib}_tests/gl PROPERTIES TIMEOUT 1200
      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;${ubsan_env};GTEST_FILTER=${ARG_GL_TESTS}")
    set(sanitizer_env "${sanitizer_env};GTEST_FILTER=-${ARG_GL_TESTS}")
  endif()
  if(TANDEL_TEST_SHARDS GREATER 0)
    if(NOT ARG_WEIGHT)
      set(ARG_WEIGHT 1)
    endif()
    math(EXPR shards "${TANDEL_TEST_SHARDS} * ${ARG_WEIGHT}")
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      set(test_name "${ARG_PREFIX}${lib}_tests/${shard}")
      add_test(NAME ${test_name} COMMAND ${lib}_tests WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 1200
        ENVIRONMENT "${sanitizer_env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${lib}_tests DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} TEST_PREFIX "${ARG_PREFIX}"
      PROPERTIES ENVIRONMENT "${sanitizer_env}")
  endif()
endfunction()
