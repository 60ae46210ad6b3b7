#include "FuzzTargets.h"

#include "engine/OrvantaTemplateAudioProcessor.h"
#include "engine/untrusted/DocumentReader.h"
#include "support/Alerts.h"
#include "support/BlockingFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace orvanta::fuzz
{

namespace
{
constexpr int blockSize = 256;

/** The stack of the thread that reads each input. A host's thread may have a small stack, and an
    8 MiB one survives the nesting that the fuzzers' longest input can spell, so recursion without
    bound would go unseen there. Measured under AddressSanitizer, whose frames are the largest: with
    the reader's depth limit lifted, the deepest nesting of the longest input overflows even 2 MiB in
    every target, while the deepest nesting that the reader takes needs at most 128 KiB (in the
    documents target, where the framework's parser reads it too). */
constexpr size_t inputStackSize = 256 * 1024;

/** Runs the work on a thread with that stack, while this thread, the message thread, delivers the
    messages that the work waits for: a refused preset's alert is put up there. */
void onSmallStack (const std::function<void()>& work)
{
    struct Worker : juce::Thread
    {
        explicit Worker (const std::function<void()>& workToDo)
            : Thread ("Lumivex fuzz input", inputStackSize), work (workToDo) {}

        void run() override { work(); }

        const std::function<void()>& work;
    };

    Worker worker (work);
    worker.startThread();

    while (worker.isThreadRunning())
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::yield();
}

/** What is wrong with the processor: a parameter not finite or outside its range, or a block of noise
    that comes out not finite; an empty text when it is sound. */
juce::String unsoundnessOf (OrvantaTemplateAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto value = processor.getValueTreeState().getRawParameterValue (ranged->getParameterID())->load();
        const auto& range = ranged->getNormalisableRange();

        if (! std::isfinite (value) || value < range.start || value > range.end)
            return "parameter " + ranged->getParameterID() + " holds " + juce::String (value);
    }

    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (1);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return "the output is not finite";

    return {};
}

/** Closes the alert that a refused preset put up, as its user would, and delivers the messages the
    input posted. The message thread never waits here: a showing window can keep the framework's loop
    busy, so the alert goes first, and the messages delivered are counted. */
void settleMessages()
{
    for (auto* alert : test::findAlertWindows())
        delete alert;

    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

juce::File home()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

/** Runs the processor through the input, then settles its messages and checks it. */
template <typename Feed>
juce::String afterFeeding (Feed&& feed)
{
    OrvantaTemplateAudioProcessor processor;
    onSmallStack ([&] { feed (processor); });
    settleMessages();
    return unsoundnessOf (processor);
}

/** A file name that an input spells, as raw bytes; a name spelt with a leading '|' is a named pipe's. */
struct RawName
{
    std::string name;
    bool isPipe;

    explicit RawName (const std::string& spelt)
        : name (spelt.substr (spelt.front() == '|' ? 1 : 0)), isPipe (spelt.front() == '|') {}
};

/** The file names that an input spells: the pieces between '/' and zero bytes that a folder can
    hold. */
std::vector<RawName> fileNamesIn (const void* data, size_t size)
{
    std::vector<RawName> names;
    const std::string input (static_cast<const char*> (data), size);
    size_t start = 0;

    while (start <= input.size())
    {
        const auto end = std::min (input.find_first_of (std::string ("/\0", 2), start), input.size());
        const auto name = input.substr (start, end - start);

        if (! name.empty() && name.size() <= 255 && name != "." && name != "..")
            names.emplace_back (name);

        start = end + 1;
    }

    return names;
}

/** The bytes of a preset as a new instance saves it, saved into the given file. */
juce::MemoryBlock savedPreset (const juce::File& file)
{
    OrvantaTemplateAudioProcessor writer;
    writer.getPresetManager().savePreset (file);
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

/** Makes a file under a raw name, which a juce::File could not spell, in place of whatever an
    earlier name of the input made there. */
void writeRawFile (const std::string& path, bool isPipe, const juce::MemoryBlock& content)
{
    ::unlink (path.c_str());

    if (isPipe)
    {
        test::blockingFiles::makeNamedPipe (path);
        return;
    }

    const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);

    if (descriptor < 0)
        return;

    [[maybe_unused]] const auto written = ::write (descriptor, content.getData(), content.getSize());
    ::close (descriptor);
}
} // namespace

juce::String restoreState (const void* data, size_t size)
{
    return afterFeeding ([&] (auto& processor) { processor.setStateInformation (data, (int) size); });
}

juce::String loadPreset (const void* data, size_t size)
{
    const auto preset = home().getChildFile ("Fuzzed.ov");

    if (! preset.replaceWithData (data, size))
        return "the preset file could not be written";

    return afterFeeding ([&] (auto& processor) { processor.getPresetManager().loadPreset (preset); });
}

juce::String readPreferences (const void* data, size_t size)
{
    const auto settings = home().getChildFile ("Orvanta/Lumivex/Lumivex.settings");

    if (! settings.getParentDirectory().createDirectory() || ! settings.replaceWithData (data, size))
        return "the settings file could not be written";

    // Read as the editor does when it opens, and written as a scale button does.
    onSmallStack ([]
    {
        orvanta::PreferenceManager preferences;
        const auto scale = preferences.getPreference ("EditorScale", 1.0);
        preferences.setPreference ("EditorScale", std::isfinite (scale) ? scale + 0.2 : 1.0);
    });

    return {};
}

juce::String listPresetFolder (const void* data, size_t size)
{
    const auto folder = home().getChildFile (".local/share/Orvanta/Lumivex/Presets/Factory");
    const auto defaultPreset = folder.getChildFile ("Default.ov");
    const auto names = fileNamesIn (data, size);

    if (! folder.createDirectory())
        return "the preset folder could not be made";

    // Written again for every input, as a name in the input may be the default's, which is removed.
    static const auto preset = savedPreset (defaultPreset);

    if (preset.isEmpty() || ! defaultPreset.replaceWithData (preset.getData(), preset.getSize()))
        return "the default preset could not be written";

    const auto prefix = folder.getFullPathName().toStdString() + "/";

    for (const auto& [name, isPipe] : names)
        writeRawFile (prefix + name, isPipe, preset);

    const auto result = afterFeeding ([] (auto& processor)
    {
        auto& presets = processor.getPresetManager();
        presets.loadNextPreset();
        presets.loadNextPreset();
        presets.loadPreviousPreset();
    });

    for (const auto& raw : names)
        ::unlink ((prefix + raw.name).c_str());

    return result;
}

juce::String compareDocumentReadings (const void* data, size_t size)
{
    juce::String disagreement;

    onSmallStack ([&]
    {
        const auto ours = readDocument (data, size);

        if (ours == nullptr)
            return;

        // Handed over as the framework reads a file's bytes, past a byte-order mark.
        juce::XmlDocument parser (juce::String::createStringFromData (data, (int) size));
        const auto theirs = parser.getDocumentElement();

        if (theirs == nullptr || parser.getLastParseError().isNotEmpty())
            disagreement = "the framework's parser refuses a document that the reader takes: " + parser.getLastParseError();
        else if (! ours->isEquivalentTo (theirs.get(), false))
            disagreement = "the trees differ: the reader's " + ours->toString() + " and the parser's " + theirs->toString();
    });

    return disagreement;
}

} // namespace orvanta::fuzz
