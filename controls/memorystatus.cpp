/*
 * Fills a TMemoryStatus from the kernel's sysinfo counters and turns the memory that is not
 * available into a percentage. A failed sysinfo call gives a result of zeros.
 */
#include "memorystatus.h"

#include <QFile>

#include <optional>

#include <sys/sysinfo.h>

namespace {

// MemAvailable of /proc/meminfo in bytes, when the kernel gives it.
std::optional<std::uint64_t> availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine().simplified();
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        const std::uint64_t kilobytes = line.split(' ').value(1).toULongLong(&ok);
        if (ok)
            return kilobytes * 1024;
    }
    return std::nullopt;
}

} // namespace

TMemoryStatus GlobalMemoryStatus()
{
    struct sysinfo info = {};
    if (sysinfo(&info) != 0)
        return {};
    // The counters are in blocks of mem_unit bytes; a unit of 0 counts as 1.
    const std::uint64_t unit = info.mem_unit > 0 ? info.mem_unit : 1;
    TMemoryStatus status;
    status.totalPhys = std::uint64_t(info.totalram) * unit;
    const std::uint64_t available =
        availableMemory().value_or((std::uint64_t(info.freeram) + info.bufferram) * unit);
    // The test prevents a division by zero and an unsigned wrap below zero; the load otherwise
    // stays 0. With 8000 bytes in total and 2000 available it is 6000 * 100 / 8000 = 75.
    if (status.totalPhys > 0 && available <= status.totalPhys)
        status.memoryLoad = std::uint32_t((status.totalPhys - available) * 100 / status.totalPhys);
    return status;
}
