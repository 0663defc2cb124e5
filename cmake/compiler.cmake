set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The puzzle's thresholds are exact, so no machine may fuse a multiplication with an addition.
add_compile_options(-ffp-contract=off)
# g++ 12 reports -Wrestrict inside std::string's own operators.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-restrict)
if(MOSARO_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(MOSARO_SANITIZERS)
    add_compile_options(-fsanitize=${MOSARO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MOSARO_SANITIZERS})
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()
