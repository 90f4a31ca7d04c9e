# Fails when a file outside the engine's sources includes an SDL (SDL_ttf and SDL_mixer included), OpenGL
# (epoxy, GL/, GLES), fontconfig, FreeType, SQLite or Dear ImGui (with stb_truetype under it) header: those
# libraries are linked privately by the engine, and only the program (app/) and bench/bare_window.cpp may
# use SDL itself.
# Usage: cmake -DROOT=<source tree> -P CheckPrivateBackends.cmake
if(NOT ROOT)
  message(FATAL_ERROR "pass -DROOT=<source tree>")
endif()

set(pattern "#[ \t]*include[ \t]*[<\"](SDL[^>\"]*|sqlite3[^>\"]*|epoxy/[^>\"]*|GL/[^>\"]*|GLES[0-9]*/[^>\"]*|fontconfig/[^>\"]*|ft2build\\.h|freetype/[^>\"]*|imgui[^>\"]*|backends/imgui[^>\"]*|stb_truetype\\.h)[>\"]")
file(GLOB_RECURSE candidates RELATIVE ${ROOT}
  ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.cpp ${ROOT}/*.cc)
set(offenders "")
foreach(file ${candidates})
  if(file MATCHES "^(build|\\.git)/")
    continue()
  endif()
  # Engine sources (not headers) and the program may include them, and so may the bare window that the
  # program's cold start is measured against.
  if(file MATCHES "^engine/.*\\.cpp$" OR file MATCHES "^app/.*\\.cpp$" OR file STREQUAL "bench/bare_window.cpp")
    continue()
  endif()
  file(STRINGS ${ROOT}/${file} lines REGEX "${pattern}")
  foreach(line ${lines})
    list(APPEND offenders "${file}: ${line}")
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "SDL, OpenGL, fontconfig, FreeType or SQLite named outside the engine's sources:\n  ${text}")
endif()
message(VERBOSE "No SDL, OpenGL, fontconfig, FreeType or SQLite header outside the engine's sources.")
