# How every target is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-Og -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")
# Unoptimised, so that every line and function the report counts is still there; worker threads count atomically.
set(CMAKE_CXX_FLAGS_COVERAGE "-O0 -g1 --coverage -fprofile-update=atomic")
set(CMAKE_EXE_LINKER_FLAGS_COVERAGE "--coverage")

# GCC 12 reports impossible overlaps inside std::string's operator+, hence -Wno-restrict. Clang builds only the fuzzing
# harness, and its warnings are not held against the code.
set(gcc $<CXX_COMPILER_ID:GNU>)
add_compile_options(-Wall -Wextra $<${gcc}:-Werror> -Wno-missing-field-initializers $<${gcc}:-Wno-restrict>)

# Game rules depend on each single rounding, so a multiplication and an addition are never fused.
add_compile_options(-ffp-contract=off)

# Qt asks for -fPIC and SDL for threads. All targets agree on them, so that one precompiled header serves all.
add_compile_options(-fPIC -fno-semantic-interposition -pthread)
add_link_options(-pthread -Wl,--as-needed)

# Every report ends the program, so that a test fails and the fuzzer keeps the input; a float-to-integer cast out of
# range would otherwise only be printed.
set(VANTORIA_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=, if anything")
if(VANTORIA_SANITIZERS)
  add_compile_options(-fsanitize=${VANTORIA_SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VANTORIA_SANITIZERS})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# With these settings ccache accepts the precompiled header, hashes it only once, and lets several checkouts
# share their objects.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()
