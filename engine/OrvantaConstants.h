#pragma once

#include <juce_core/juce_core.h>

namespace orvanta
{

/** Composes the product's preset folder below a platform root ("~/.local/share/" on Linux). */
inline juce::String composeProductPresetPath (const juce::String& root,
                                              const juce::String& manufacturer,
                                              const juce::String& product)
{
    return root + manufacturer + "/" + product + "/Presets";
}

// Parameter IDs are persistent keys: hosts store automation, and presets and states store
// values, under them. Declaration order is registration order.
inline const juce::String kParameter_Range     { "Range" };
inline const juce::String kParameter_Emphasis  { "Emphasis" };
inline const juce::String kParameter_Depth     { "Depth" };
inline const juce::String kParameter_Sync      { "Sync" };
inline const juce::String kParameter_Frequency { "Frequency" };
inline const juce::String kParameter_RateN     { "RateNumerator" };
inline const juce::String kParameter_RateD     { "RateDenominator" };
inline const juce::String kParameter_Stereo    { "Stereo" };
inline const juce::String kParameter_Mix       { "Mix" };

inline const juce::String kManufacturer    { "Orvanta" };
inline const juce::String kProductName     { "Lumivex" };
inline const juce::String kProductVersion  { "1.0.0" };
inline const juce::String kPresetExtension { "*.ov" };

// The parameter tree's type, and the tag of its copy in host states and preset files.
inline const juce::Identifier kParameterTreeType { "Parameters" };

// A persistent key too: the preference under which users' settings files hold the editor's scale.
inline const juce::String kEditorScaleKey { "EditorScale" };

#if JUCE_WINDOWS
inline const juce::String kPresetRoot { "C:/Program Files/Common Files/" };
#else
inline const juce::String kPresetRoot { "~/.local/share/" };
#endif

// Kept unexpanded: a juce::File made from it resolves "~" when the disk is touched.
inline const juce::String kProductPresetPath { composeProductPresetPath (kPresetRoot, kManufacturer, kProductName) };
inline const juce::String kDefaultPresetPath { kProductPresetPath + "/Factory/Default.ov" };

} // namespace orvanta
