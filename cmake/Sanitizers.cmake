# LUMIVEX_SANITIZER builds every target, the framework and the VST3 module included, with a
# sanitizer, so that the host tests load an instrumented module into an instrumented host:
#   thread   ThreadSanitizer: races between the host's threads and the message thread;
#   address  AddressSanitizer with UndefinedBehaviorSanitizer: memory errors, leaks, undefined behaviour.
# Every report ends the program: a finding is never printed and then passed over.
set(LUMIVEX_SANITIZER "" CACHE STRING "Sanitizer for every compile and link: empty, \"thread\" or \"address\"")
set_property(CACHE LUMIVEX_SANITIZER PROPERTY STRINGS "" thread address)

# LUMIVEX_FUZZ builds the libFuzzer targets (clang only) instead of the plug-in's tests: every
# target is compiled for coverage-guided fuzzing under AddressSanitizer and UndefinedBehaviorSanitizer.
option(LUMIVEX_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# The framework opens libX11 at run time and closes it at shutdown, before LeakSanitizer looks for
# leaks: the library's own allocations, reachable only from its data, would then read as leaked.
# Linked by every program of a leak-checking build, it stays mapped to the end.
set(lumivex_keep_x11_mapped -Wl,--no-as-needed -lX11)

if(LUMIVEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR LUMIVEX_SANITIZER)
        message(FATAL_ERROR "LUMIVEX_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++) and no LUMIVEX_SANITIZER")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined ${lumivex_keep_x11_mapped})
elseif(LUMIVEX_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -g)
    add_link_options(-fsanitize=thread)
elseif(LUMIVEX_SANITIZER STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined ${lumivex_keep_x11_mapped})
elseif(LUMIVEX_SANITIZER)
    message(FATAL_ERROR "Unknown LUMIVEX_SANITIZER \"${LUMIVEX_SANITIZER}\"; use \"thread\", \"address\" or leave it empty")
endif()

# clang links the sanitizer runtime into programs only: an instrumented VST3 module takes it from
# the instrumented program that loads it, as the host tests are, so its link leaves those symbols open.
function(lumivex_sanitize_module target)
    if(LUMIVEX_SANITIZER AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS -Wl,-z,undefs)
    endif()
endfunction()
