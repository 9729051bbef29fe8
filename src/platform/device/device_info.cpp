/*
 * Joins the kernel's system name and its hardware name, as in "Linux x86_64".
 */
#include "platform/device/device_info.h"

#include <sys/utsname.h>

namespace Platform {

std::string DeviceModel() {
    utsname system{};
    if (uname(&system) != 0) return "unknown";
    return std::string(system.sysname) + " " + system.machine;
}

}  // namespace Platform
