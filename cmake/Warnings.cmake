# Warnings for the project's own sources only; the framework's headers are left as they are.
set(LUMIVEX_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
