/*
 * Loads the built module with dlopen, without the framework's hosting classes, and checks what its
 * factory reports about the vendor and the two classes. ModuleFactory holds the library handle and
 * the factory for the length of a test, so every interface taken from the factory has to be
 * released before it goes out of scope.
 */
#include "support/HostedPlugin.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace Steinberg;

namespace
{
    /** Opens the built module by its entry points, as a VST3 host does before it asks for classes. */
    class ModuleFactory
    {
    public:
        ModuleFactory()
        {
            // RTLD_NOW resolves every undefined function at load, so a missing one fails here and
            // not at a later call; RTLD_LOCAL keeps the module's symbols from serving libraries
            // loaded afterwards.
            handle = dlopen (LUMIVEX_VST3_BINARY, RTLD_NOW | RTLD_LOCAL);

            if (handle == nullptr)
                return;

            using ModuleEntry = bool (*) (void*);
            using GetFactory = IPluginFactory* (*)();

            auto entry = reinterpret_cast<ModuleEntry> (dlsym (handle, "ModuleEntry"));
            auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
            // Stays false when the entry point is missing or refuses, and then neither the factory
            // is requested nor ModuleExit called.
            entered = entry != nullptr && entry (handle);

            if (entered && getFactory != nullptr)
                factory = getFactory();
        }

        // Undoes the constructor in reverse. The factory's code lives in the module, so it is
        // released before ModuleExit, and the library is unloaded last.
        ~ModuleFactory()
        {
            if (factory != nullptr)
                factory->release();

            if (entered)
                if (auto exit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
                    exit();

            if (handle != nullptr)
                dlclose (handle);
        }

        // Null when any step of loading failed. The reference belongs to this object, so tests
        // don't release it.
        IPluginFactory* factory = nullptr;

    private:
        void* handle = nullptr;
        bool entered = false;
    };

    juce::String hexOf (const TUID id)
    {
        // Group size 0 leaves out the spaces between bytes, so 16 bytes give 32 digits to compare
        // with the expected text.
        return juce::String::toHexString (id, 16, 0).toUpperCase();
    }
}

TEST (PluginFactory, NamesTheVendor)
{
    ModuleFactory module;
    ASSERT_NE (module.factory, nullptr);

    PFactoryInfo info;
    ASSERT_EQ (module.factory->getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Orvanta");
    EXPECT_STREQ (info.url, "https://www.orvanta.audio");
    EXPECT_STREQ (info.email, "");
    EXPECT_EQ (info.flags, (int32) PFactoryInfo::kUnicode);
}

TEST (PluginFactory, DeclaresTheAudioModuleAndControllerClasses)
{
    struct Row
    {
        const char* category;
        const char* classId;
    };

    // Each word of the ID stands most significant byte first; the codes read "QVRT" and "lmvx".
    const Row expected[] = {
        { "Audio Module Class",         "ABCDEF019182FAEB515652546C6D7678" },
        { "Component Controller Class", "ABCDEF011234ABCD515652546C6D7678" },
    };

    ModuleFactory module;
    ASSERT_NE (module.factory, nullptr);

    IPluginFactory2* factory2 = nullptr;
    // Success hands over a reference of its own, which the release at the end of the test gives
    // back.
    ASSERT_EQ (module.factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)), kResultOk);

    ASSERT_EQ (factory2->countClasses(), 2);

    for (int i = 0; i < 2; ++i)
    {
        PClassInfo2 info;
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), kResultOk);
        SCOPED_TRACE (info.category);

        EXPECT_STREQ (info.category, expected[i].category);
        EXPECT_EQ (hexOf (info.cid), expected[i].classId);
        EXPECT_STREQ (info.name, "Lumivex");
        EXPECT_STREQ (info.vendor, "Orvanta");
        EXPECT_STREQ (info.version, "1.0.0");
        EXPECT_STREQ (info.subCategories, "Fx|Modulation");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2");
    }

    factory2->release();
}
