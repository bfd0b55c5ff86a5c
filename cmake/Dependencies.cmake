# The libraries we call. scripts/packages.txt names the Debian packages that bring them.

find_package(PkgConfig REQUIRED)

find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS DBus WebEngineWidgets Widgets)
find_package(ZLIB REQUIRED)
pkg_check_modules(cdio REQUIRED IMPORTED_TARGET libcdio)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(ffmpeg REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswresample libswscale)
pkg_check_modules(fonts REQUIRED IMPORTED_TARGET freetype2 fontconfig)
pkg_check_modules(lua REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(mojoshader REQUIRED IMPORTED_TARGET mojoshader)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(spirv_cross REQUIRED IMPORTED_TARGET spirv-cross-c-shared)
# glslang's CMake description names its command-line programs too, which come in another package; "spirv" brings
# glslang's libraries with its SPIR-V back end and the SPIR-V tools that they need.
pkg_check_modules(glslang REQUIRED IMPORTED_TARGET spirv)
find_library(GLSLANG_LIMITS_LIBRARY glslang-default-resource-limits REQUIRED)
pkg_check_modules(tinyxml2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(vorbis REQUIRED IMPORTED_TARGET vorbisfile)

# The run time of tolua++ is a static library that comes without a description of its own.
find_library(TOLUA_LIBRARY tolua++5.1 REQUIRED)
add_library(tolua STATIC IMPORTED)
set_target_properties(tolua PROPERTIES IMPORTED_LOCATION ${TOLUA_LIBRARY} INTERFACE_LINK_LIBRARIES PkgConfig::lua)

# Only tests, benchmarks and tools use these.
find_package(GTest REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
find_program(OPENSSL_PROGRAM openssl REQUIRED)
pkg_check_modules(rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
