#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the thread that made it is held to the files' permissions
// even as the superuser, who otherwise writes into a read-only folder: it
// gives up overriding them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) and takes
// that back as it goes. A test still checks that a folder it made read-only
// refuses a file before it relies on it.
class TPermissionsHeld
{
public:
    TPermissionsHeld()
    {
        if (syscall(SYS_capget, &FHeader, FOld) != 0)
            return;
        __user_cap_data_struct held[2] = {FOld[0], FOld[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        FChanged = syscall(SYS_capset, &FHeader, held) == 0;
    }
    ~TPermissionsHeld()
    {
        if (FChanged)
            syscall(SYS_capset, &FHeader, FOld);
    }
    TPermissionsHeld(const TPermissionsHeld&) = delete;
    TPermissionsHeld& operator=(const TPermissionsHeld&) = delete;

private:
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FOld[2]{};
    bool FChanged = false;
};
