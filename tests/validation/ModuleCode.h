#pragma once

namespace lumivex::validation
{

/** Whose code an address lies in, as far as the plug-in module is concerned. The order matters:
    a call whose stack passes through several owners belongs to the one of them listed last. */
enum class CodeOwner
{
    elsewhere,   // not a function of the module: this program or a system library
    framework,   // the framework, the VST3 SDK and the standard library compiled into the module
    messagePost, // the framework posting a message to its message thread
    plugin       // the plug-in's own code
};

/** The functions of the built plug-in module, read from its symbol table and told apart by their
    demangled names. A function whose name names the plug-in's own code anywhere in it is the
    plug-in's: a framework template made with a plug-in lambda or type, such as the std::function
    handler that calls a plug-in lambda, holds the plug-in's code inlined. Any other function is
    the framework's when the outermost scope of its name is one of the framework's namespaces, else
    the plug-in's, the stricter side. So the VST3 SDK's few functions outside its namespace count
    as the plug-in's, and so do the names that do not demangle: the C names, which are the
    framework's entry points and X error handler and the C runtime's and the compiler's code for
    loading and unloading, and a few framework templates that the demangler cannot read. None of
    them runs on the audio thread, so none needs an exception.

    `load` runs once before any audio thread starts and demangles the names there; lookups then
    neither allocate nor lock.
*/
class ModuleCode
{
public:
    /** Loads the built module, which then stays at one address to the end of the program, and
        reads its functions; false when it does not load or holds no symbol table. */
    static bool load();

    static CodeOwner ownerOf (const void* address) noexcept;
};

} // namespace lumivex::validation
