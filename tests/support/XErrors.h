#pragma once

#include <dlfcn.h>

namespace orvanta::test
{

namespace detail
{
inline int ignoreXError (void*, void*)
{
    return 0;
}
} // namespace detail

/** Windowed tests run side by side on one display, and the framework asks the X server about
    windows of other processes (the one in focus, say) that may be gone by the time the request
    arrives. Xlib's default answer to such an error ends the process; a host installs a handler of
    its own, and so do the test programs. */
inline void keepXErrorsFromEndingTheProcess()
{
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto* setErrorHandler = reinterpret_cast<void* (*) (int (*) (void*, void*))> (dlsym (x11, "XSetErrorHandler")))
            setErrorHandler (detail::ignoreXError);
}

} // namespace orvanta::test
