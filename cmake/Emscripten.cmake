# The game built to WebAssembly with Debian's emscripten. Its sysroot has no JSON, logging or
# formatting library, and emscripten's ports would download them, so the Debian headers serve in
# their header-only forms. Each library's folder is linked alone into the build tree: putting
# /usr/include itself on the path would bring the host's C library headers in over the sysroot's.
set(CRASHYARD_WASM_INCLUDE ${CMAKE_BINARY_DIR}/wasm-include)
file(MAKE_DIRECTORY ${CRASHYARD_WASM_INCLUDE})
foreach(library nlohmann spdlog fmt)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/setup")
    endif()
    file(CREATE_LINK /usr/include/${library} ${CRASHYARD_WASM_INCLUDE}/${library} SYMBOLIC)
endforeach()

add_library(crashyard_wasm_headers INTERFACE)
target_include_directories(crashyard_wasm_headers SYSTEM INTERFACE ${CRASHYARD_WASM_INCLUDE})
target_compile_definitions(crashyard_wasm_headers INTERFACE FMT_HEADER_ONLY)
add_library(nlohmann_json::nlohmann_json ALIAS crashyard_wasm_headers)
add_library(spdlog::spdlog ALIAS crashyard_wasm_headers)
add_library(fmt::fmt ALIAS crashyard_wasm_headers)

# emscripten 3.1.6's libc++ has coroutines only as std::experimental: a <coroutine> of ours names
# them in std, and the compiler's warning about taking them from there is switched off.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/emscripten-include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game's files and saves report failures as exceptions caught inside each subsystem;
# emscripten only catches them when both compiling and linking say so.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The headless core runs under Node on the real file system and environment, so scenarios, data
# directories, settings and the simulator's files are the same as natively; the exit code is the
# game's.
if(CRASHYARD_BACKEND STREQUAL "headless")
    add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                     --pre-js ${CMAKE_CURRENT_LIST_DIR}/node-pre.js)
endif()
