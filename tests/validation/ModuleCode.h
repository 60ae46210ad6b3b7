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

/** The functions of the built plug-in module, read from its symbol table and told apart by the
    outermost scope of their names: the framework's namespaces and C names are the framework's,
    every other function is the plug-in's own (so the VST3 SDK's few functions outside its
    namespace count as the plug-in's, the stricter side; none of them runs while processing).

    `load` runs once before any audio thread starts; lookups then neither allocate nor lock.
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
