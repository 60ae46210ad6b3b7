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

set(lumivex_juce_copy ${CMAKE_BINARY_DIR}/juce)
file(SHA256 ${lumivex_juce_patch} lumivex_juce_patch_hash)
set(lumivex_juce_stamp ${lumivex_juce_copy}/patched-${lumivex_juce_patch_hash})

if(NOT EXISTS ${lumivex_juce_stamp})
    file(REMOVE_RECURSE ${lumivex_juce_copy})
    file(COPY ${lumivex_juce_modules}/ DESTINATION ${lumivex_juce_copy}/modules)
    file(COPY ${lumivex_juce_package}/ DESTINATION ${lumivex_juce_copy}/package)
    execute_process(COMMAND patch --forward --batch -p1 -d ${lumivex_juce_copy}/modules -i ${lumivex_juce_patch}
        RESULT_VARIABLE lumivex_patch_result)
    if(NOT lumivex_patch_result EQUAL 0)
        message(FATAL_ERROR "${lumivex_juce_patch} does not apply to ${lumivex_juce_modules}")
    endif()
    file(TOUCH ${lumivex_juce_stamp})
endif()

string(REPLACE "${lumivex_juce_modules}" "${lumivex_juce_copy}/modules" lumivex_juce_config "${lumivex_juce_config}")
file(WRITE ${lumivex_juce_copy}/package/JUCEConfig.cmake "${lumivex_juce_config}")
find_package(JUCE ${lumivex_juce_version} EXACT CONFIG REQUIRED PATHS ${lumivex_juce_copy}/package NO_DEFAULT_PATH)
