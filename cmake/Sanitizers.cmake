# LUMIVEX_SANITIZER=thread builds every target, the framework included, with ThreadSanitizer, so
# that races between the host's threads and the message thread are reported.
set(LUMIVEX_SANITIZER "" CACHE STRING "Sanitizer for every compile and link: empty or \"thread\"")
set_property(CACHE LUMIVEX_SANITIZER PROPERTY STRINGS "" thread)

if(LUMIVEX_SANITIZER STREQUAL "thread")
    add_compile_options(-fsanitize=thread -g)
    add_link_options(-fsanitize=thread)
elseif(LUMIVEX_SANITIZER)
    message(FATAL_ERROR "Unknown LUMIVEX_SANITIZER \"${LUMIVEX_SANITIZER}\"; use \"thread\" or leave it empty")
endif()
