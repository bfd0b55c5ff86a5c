# A floor is one folder of src/ and one library. It sees the floors below it and no others.

set(STANDARD_HEADERS
    <algorithm> <array> <atomic> <bit> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional> <limits> <list>
    <map> <memory> <mutex> <numbers> <optional> <ranges> <set> <span> <stdexcept> <string> <string_view>
    <unordered_map> <utility> <variant> <vector> <fmt/printf.h>)

# add_precompiled_header(<name> <header>...) makes a target whose header others take with REUSE_FROM.
function(add_precompiled_header name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE fmt::fmt)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

add_precompiled_header(standard_headers ${STANDARD_HEADERS})

# sources_in(<variable> <folder>) lists every source file below a folder.
function(sources_in variable folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# add_floor(<name> [PUBLIC <library>...] [PRIVATE <library>...]) lays src/<name> on the floor added before it.
# A main.cpp belongs to its program and not to the library.
function(add_floor name)
  sources_in(sources ${name})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()

  get_property(floors GLOBAL PROPERTY FLOORS)
  list(POP_BACK floors floor_below)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${floor_below} ${ARGN})
  target_precompile_headers(${name} REUSE_FROM standard_headers)
  set_property(GLOBAL APPEND PROPERTY FLOORS ${name})
endfunction()
