#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{

int ignoreXError (void*, void*)
{
    return 0;
}

// Windowed tests run side by side on one display, and the framework asks the X server about
// windows of other processes (the one in focus, say) that may be gone by the time the request
// arrives. Xlib's default answer to such an error ends the process; a host installs a handler of
// its own, and so does the test runner.
void keepXErrorsFromEndingTheProcess()
{
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto* setErrorHandler = reinterpret_cast<void* (*) (int (*) (void*, void*))> (dlsym (x11, "XSetErrorHandler")))
            setErrorHandler (ignoreXError);
}

} // namespace

// The framework's message manager lives on the test thread for the whole run, as the message
// thread of a host would.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    keepXErrorsFromEndingTheProcess();
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
