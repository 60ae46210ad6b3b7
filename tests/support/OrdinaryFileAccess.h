#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvanta::test
{

/** While it lives, the calling thread is held to the permission bits of files and folders as an
    ordinary user is, also when the tests run as root, as CI does.

    Root reads and writes whatever the permission bits say because of two capabilities; this takes
    them out of the thread's effective set and puts them back on destruction. Capabilities belong to
    each thread, so the rest of the process keeps them; for a user who never had them this changes
    nothing.
*/
class OrdinaryFileAccess
{
public:
    OrdinaryFileAccess()
    {
        EXPECT_EQ (::syscall (SYS_capget, &header, saved), 0) << "capabilities not readable";

        __user_cap_data_struct lowered[capabilityWords];
        std::copy (std::begin (saved), std::end (saved), std::begin (lowered));

        for (const auto capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            lowered[CAP_TO_INDEX (capability)].effective &= ~CAP_TO_MASK (capability);

        EXPECT_EQ (::syscall (SYS_capset, &header, lowered), 0) << "file-access capabilities not dropped";
    }

    ~OrdinaryFileAccess()
    {
        EXPECT_EQ (::syscall (SYS_capset, &header, saved), 0) << "file-access capabilities not restored";
    }

    OrdinaryFileAccess (const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator= (const OrdinaryFileAccess&) = delete;

private:
    static constexpr int capabilityWords = _LINUX_CAPABILITY_U32S_3;

    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct saved[capabilityWords] {};
};

} // namespace orvanta::test
