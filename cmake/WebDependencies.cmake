# The web build's libraries, built once from Debian's sources by scripts/web-deps.sh into
# INKGUARD_WEB_DEPS, under the names the desktop build finds them by.
if(NOT INKGUARD_WEB_DEPS OR NOT EXISTS "${INKGUARD_WEB_DEPS}/include/SDL2/SDL.h")
    message(FATAL_ERROR "INKGUARD_WEB_DEPS must name the folder scripts/web-deps.sh filled (./web does it)")
endif()
set(web_include "${INKGUARD_WEB_DEPS}/include")
function(inkguard_web_library name)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${INKGUARD_WEB_DEPS}/lib/lib${ARGV1}.a"
        INTERFACE_INCLUDE_DIRECTORIES "${web_include};${ARGV2}")
endfunction()
inkguard_web_library(SDL2::SDL2 SDL2 "${web_include}/SDL2")
inkguard_web_library(sqlite3 sqlite3 "")
inkguard_web_library(SQLiteCpp SQLiteCpp "")
set_target_properties(SQLiteCpp PROPERTIES INTERFACE_LINK_LIBRARIES sqlite3)
inkguard_web_library(Recast Recast "${web_include}/recastnavigation")
inkguard_web_library(Detour Detour "${web_include}/recastnavigation")
inkguard_web_library(DetourCrowd DetourCrowd "${web_include}/recastnavigation")
set_target_properties(DetourCrowd PROPERTIES INTERFACE_LINK_LIBRARIES Detour)
foreach(part BulletDynamics BulletCollision LinearMath)
    inkguard_web_library(${part} ${part} "${web_include}/bullet")
endforeach()
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_LINK_LIBRARIES
    "BulletDynamics;BulletCollision;LinearMath")
# Header-only: nlohmann/json, glm and stb, linked in from their Debian packages.
foreach(name nlohmann_json::nlohmann_json glm::glm)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endforeach()
# WebGL needs no loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# The whole game catches exceptions (the database wrapper reports errors by them), and the coroutine
# types come from the Coroutines TS header, which clang 14 calls deprecated. Emscripten's own SDL headers
# (SDL 1) stay out of the way of ours.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -sUSE_SDL=0)
add_link_options(-fexceptions)
