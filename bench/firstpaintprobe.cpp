// Loaded into a program with LD_PRELOAD, this stops the program at its first
// painted window and writes what the process had spent up to then: the CPU
// time since exec (all threads, user and system) and the resident memory.
// Neither the program nor its peer carries any code for the measurement.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long residentKiB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kib = -1;
    char line[256];
    while (kib < 0 && std::fgets(line, sizeof line, status))
        std::sscanf(line, "VmRSS: %ld kB", &kib);
    std::fclose(status);
    return kib;
}

// In whole microseconds: the program's locale may write a decimal comma.
long long microseconds(const timeval& time)
{
    return (long long)time.tv_sec * 1000000 + time.tv_usec;
}

// Written once the first paint of a window is over and its picture handed to
// the window system: the queued call runs after the paint's event returns.
[[noreturn]] void reportAndExit()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long rss = residentKiB();
    const QByteArray target = qgetenv("FIRST_PAINT_REPORT");
    FILE* out = target.isEmpty() ? stdout : std::fopen(target.constData(), "w");
    if (out) {
        std::fprintf(out, "user_us=%lld system_us=%lld rss_kib=%ld\n", microseconds(usage.ru_utime),
                     microseconds(usage.ru_stime), rss);
        std::fflush(out);
    }
    // Nothing of the program runs after its first paint: no save, no clean-up.
    _exit(0);
}

class FirstPaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen = true;
            QMetaObject::invokeMethod(
                this, [] { reportAndExit(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen = false;
};

void watchFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintWatch(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
