#include "ModuleCode.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

namespace lumivex::validation
{

namespace
{
struct Function
{
    std::uintptr_t start;
    std::uintptr_t end;
    CodeOwner owner;
};

// Sorted by start; written once by ModuleCode::load, before any audio thread starts.
std::vector<Function> functions;

constexpr std::array<std::string_view, 5> frameworkScopes { "juce", "Steinberg", "std", "__gnu_cxx", "__cxxabiv1" };

constexpr std::array<std::string_view, 2> messagePosting { "_ZN4juce14MessageManager11MessageBase4postEv",
                                                           "_ZN4juce14MessageManager24postMessageToSystemQueueEPNS0_11MessageBaseE" };

// The plug-in's own names at the top level: its namespace, the engine's and the editor's classes and
// functions outside it, and its fonts' binary data.
constexpr std::array<std::string_view, 11> pluginNames { "orvanta",
                                                         "OrvantaTemplateAudioProcessor",
                                                         "OrvantaTemplateAudioProcessorEditor",
                                                         "PsychedelicVibrato_Core",
                                                         "FilterCascade",
                                                         "StateVariableFilter",
                                                         "VibratoLfo",
                                                         "ParameterSmoother",
                                                         "TrigTable",
                                                         "createPluginFilter",
                                                         "LumivexFontData" };

constexpr std::string_view identifierCharacters { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_" };

template <size_t size>
constexpr bool isOneOf (const std::array<std::string_view, size>& names, std::string_view name)
{
    return std::find (names.begin(), names.end(), name) != names.end();
}

/** Whether a demangled name holds one of the plug-in's own names as a whole identifier that no
    scope qualifies, anywhere in it: in a template's arguments and a lambda's enclosing function
    too, but not in a longer identifier or as a framework's member of the same name. */
constexpr bool namesThePlugin (std::string_view name)
{
    for (auto start = name.find_first_of (identifierCharacters); start != std::string_view::npos;)
    {
        const auto end = std::min (name.find_first_not_of (identifierCharacters, start), name.size());

        if (! name.substr (0, start).ends_with ("::") && isOneOf (pluginNames, name.substr (start, end - start)))
            return true;

        start = name.find_first_of (identifierCharacters, end);
    }

    return false;
}

// Names that the rule has to tell apart, as the demangler writes them.
static_assert (namesThePlugin ("std::_Function_handler<void (float), orvanta::Orvanta_ParameterAttachment::"
                               "Orvanta_ParameterAttachment(juce::AudioProcessorValueTreeState&, juce::String)::"
                               "{lambda(float)#1}>::_M_invoke(std::_Any_data const&, float&&)"));
static_assert (namesThePlugin ("non-virtual thunk to OrvantaTemplateAudioProcessorEditor::parameterChanged("
                               "juce::String const&, float)"));
static_assert (namesThePlugin ("void FilterCascade::runSteps<1>(FilterCascade::Channel const (&) [1], int)"));
static_assert (! namesThePlugin ("juce::createPluginFilterOfType(juce::AudioProcessor::WrapperType)"));
static_assert (! namesThePlugin ("juce::dsp::StateVariableFilter::Filter<float>::reset()"));
static_assert (! namesThePlugin ("std::_Function_handler<void (), juce::Component::exitModalState(int)::"
                                 "{lambda()#1}>::_M_invoke(std::_Any_data const&)"));

/** The outermost scope of a mangled C++ name: "juce" for juce::String::length() and "orvanta" for
    a thunk of an orvanta class's member; empty for a C name or a global operator. */
std::string_view outermostScope (std::string_view name)
{
    if (! name.starts_with ("_Z"))
        return {};

    name.remove_prefix (2);

    // A thunk's offsets end in '_': one for "Th", two for "Tv".
    for (int offsets = name.starts_with ("Th") ? 1 : name.starts_with ("Tv") ? 2 : 0; offsets > 0; --offsets)
        name.remove_prefix (std::min (name.size(), name.find ('_') + 1));

    // A local entity's enclosing function, internal linkage, a nested name and its qualifiers.
    while (! name.empty() && std::string_view ("ZLNrVKRO").find (name.front()) != std::string_view::npos)
        name.remove_prefix (1);

    // std:: itself and the standard library's abbreviations (std::allocator, std::string...).
    if (name.size() >= 2 && name[0] == 'S' && std::string_view ("tabsiod").find (name[1]) != std::string_view::npos)
        return "std";

    size_t digits = 0;
    size_t length = 0;

    for (; digits < name.size() && name[digits] >= '0' && name[digits] <= '9'; ++digits)
        length = length * 10 + (size_t) (name[digits] - '0');

    return digits > 0 ? name.substr (digits, length) : std::string_view();
}

CodeOwner ownerOfName (std::string_view name)
{
    // The compiler's copies of a function (".cold", ".isra.0") belong where the function does.
    const std::string function (name.substr (0, name.find ('.')));

    if (isOneOf (messagePosting, function))
        return CodeOwner::messagePost;

    const std::unique_ptr<char, decltype (&std::free)> demangled {
        abi::__cxa_demangle (function.c_str(), nullptr, nullptr, nullptr), &std::free
    };

    // A C name, or one that the demangler cannot read, does not show whose code it holds.
    if (demangled == nullptr || namesThePlugin (demangled.get()))
        return CodeOwner::plugin;

    return isOneOf (frameworkScopes, outermostScope (function)) ? CodeOwner::framework : CodeOwner::plugin;
}

/** `count` objects of type T at `offset` in the file, or null when they do not fit in it. */
template <typename T>
const T* inFile (const juce::MemoryBlock& file, std::uint64_t offset, std::uint64_t count = 1)
{
    if (offset > file.getSize() || count > (file.getSize() - offset) / sizeof (T))
        return nullptr;

    return reinterpret_cast<const T*> (static_cast<const char*> (file.getData()) + offset);
}

/** The defined functions of every symbol table in an ELF file loaded with `loadBias`. */
std::vector<Function> readFunctions (const juce::MemoryBlock& file, std::uintptr_t loadBias)
{
    std::vector<Function> found;
    const auto* header = inFile<Elf64_Ehdr> (file, 0);

    if (header == nullptr || std::memcmp (header->e_ident, ELFMAG, SELFMAG) != 0)
        return found;

    const auto* sections = inFile<Elf64_Shdr> (file, header->e_shoff, header->e_shnum);

    for (int i = 0; sections != nullptr && i < header->e_shnum; ++i)
    {
        const auto& table = sections[i];

        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum)
            continue;

        const auto& names = sections[table.sh_link];
        const auto count = table.sh_size / sizeof (Elf64_Sym);
        const auto* symbols = inFile<Elf64_Sym> (file, table.sh_offset, count);
        const auto* text = inFile<char> (file, names.sh_offset, names.sh_size);

        for (size_t s = 0; symbols != nullptr && text != nullptr && s < count; ++s)
        {
            const auto& symbol = symbols[s];

            if (ELF64_ST_TYPE (symbol.st_info) == STT_FUNC && symbol.st_size > 0 && symbol.st_shndx != SHN_UNDEF
                && symbol.st_name < names.sh_size)
                found.push_back ({ loadBias + symbol.st_value, loadBias + symbol.st_value + symbol.st_size,
                                   ownerOfName (text + symbol.st_name) });
        }
    }

    std::sort (found.begin(), found.end(), [] (const Function& a, const Function& b) { return a.start < b.start; });
    return found;
}
} // namespace

bool ModuleCode::load()
{
    // Never closed, so that the framework's hosting, which opens the same file, finds it where
    // its functions were read.
    auto* module = dlopen (LUMIVEX_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);
    link_map* map = nullptr;
    juce::MemoryBlock file;

    if (module == nullptr || dlinfo (module, RTLD_DI_LINKMAP, &map) != 0
        || ! juce::File (LUMIVEX_VST3_BINARY).loadFileAsData (file))
        return false;

    functions = readFunctions (file, map->l_addr);
    return std::any_of (functions.begin(), functions.end(), [] (const Function& f) { return f.owner == CodeOwner::plugin; });
}

CodeOwner ModuleCode::ownerOf (const void* address) noexcept
{
    const auto at = reinterpret_cast<std::uintptr_t> (address);
    const auto next = std::upper_bound (functions.begin(), functions.end(), at,
                                        [] (std::uintptr_t a, const Function& f) { return a < f.start; });

    if (next == functions.begin() || at >= std::prev (next)->end)
        return CodeOwner::elsewhere;

    return std::prev (next)->owner;
}

} // namespace lumivex::validation
