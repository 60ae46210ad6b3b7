# Finds JUCE 7.0.5 as Debian installs it, copies its modules into the build folder, applies the
# project's patch there and loads the framework's CMake package from that copy, so that the plug-in,
# the tests and the benchmark are all built from the patched modules. The patch is written for this
# version of the framework only.
set(lumivex_juce_version 7.0.5)
set(lumivex_juce_patch ${CMAKE_CURRENT_LIST_DIR}/JuceInputHardening.patch)

find_path(lumivex_juce_package JUCEConfig.cmake
    PATH_SUFFIXES
        lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake/JUCE-${lumivex_juce_version}
        lib/cmake/JUCE-${lumivex_juce_version}
    REQUIRED)

file(READ ${lumivex_juce_package}/JUCEConfig.cmake lumivex_juce_config)
if(NOT lumivex_juce_config MATCHES "set\\(JUCE_MODULES_DIR \"([^\"]+)\"")
    message(FATAL_ERROR "No modules folder named in ${lumivex_juce_package}/JUCEConfig.cmake")
endif()
set(lumivex_juce_modules ${CMAKE_MATCH_1})

# Gives the files that a patch changes a new timestamp in the copy, so that they are compiled again:
# the copy keeps the framework's timestamps, and a file that only the patch applied before had
# changed would look older than the objects built from it.
function(lumivex_touch_files_patched_by patch modules)
    file(STRINGS ${patch} files REGEX "^\\+\\+\\+ b/")
    list(TRANSFORM files REPLACE "^\\+\\+\\+ b/([^\t\r]+).*" "\\1")
    foreach(file IN LISTS files)
        file(TOUCH_NOCREATE ${modules}/${file})
    endforeach()
endfunction()

# Editing the patch configures the project again, which patches a fresh copy of the modules.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lumivex_juce_patch})

set(lumivex_juce_copy ${CMAKE_BINARY_DIR}/juce)
set(lumivex_juce_applied ${lumivex_juce_copy}/applied.patch)
# The patch applied before: one that fails to apply leaves it, so that the next one that applies
# still renews the files that the objects were built from.
set(lumivex_juce_replaced ${lumivex_juce_copy}/replaced.patch)
file(SHA256 ${lumivex_juce_patch} lumivex_juce_patch_hash)
if(EXISTS ${lumivex_juce_applied})
    file(SHA256 ${lumivex_juce_applied} lumivex_juce_applied_hash)
endif()

if(NOT "${lumivex_juce_patch_hash}" STREQUAL "${lumivex_juce_applied_hash}")
    find_program(lumivex_patch_program patch NO_CACHE)
    if(NOT lumivex_patch_program)
        message(FATAL_ERROR "The program patch is not installed: it applies ${lumivex_juce_patch} to the "
                            "framework's modules, and scripts/install-deps.sh installs it")
    endif()

    if(EXISTS ${lumivex_juce_applied})
        file(RENAME ${lumivex_juce_applied} ${lumivex_juce_replaced})
    endif()
    file(REMOVE_RECURSE ${lumivex_juce_copy}/modules ${lumivex_juce_copy}/package)
    file(COPY ${lumivex_juce_modules}/ DESTINATION ${lumivex_juce_copy}/modules)
    file(COPY ${lumivex_juce_package}/ DESTINATION ${lumivex_juce_copy}/package)
    execute_process(COMMAND ${lumivex_patch_program} --forward --batch -p1 -d ${lumivex_juce_copy}/modules
                            -i ${lumivex_juce_patch}
        RESULT_VARIABLE lumivex_patch_result)
    if(NOT lumivex_patch_result EQUAL 0)
        message(FATAL_ERROR "${lumivex_juce_patch} does not apply to ${lumivex_juce_modules}")
    endif()

    lumivex_touch_files_patched_by(${lumivex_juce_patch} ${lumivex_juce_copy}/modules)
    if(EXISTS ${lumivex_juce_replaced})
        lumivex_touch_files_patched_by(${lumivex_juce_replaced} ${lumivex_juce_copy}/modules)
        file(REMOVE ${lumivex_juce_replaced})
    endif()
    file(COPY_FILE ${lumivex_juce_patch} ${lumivex_juce_applied})
endif()

string(REPLACE "${lumivex_juce_modules}" "${lumivex_juce_copy}/modules" lumivex_juce_config "${lumivex_juce_config}")
file(WRITE ${lumivex_juce_copy}/package/JUCEConfig.cmake "${lumivex_juce_config}")
find_package(JUCE ${lumivex_juce_version} EXACT CONFIG REQUIRED PATHS ${lumivex_juce_copy}/package NO_DEFAULT_PATH)
