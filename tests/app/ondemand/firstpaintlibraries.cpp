// Loaded into the program with LD_PRELOAD, this stops it once its first
// window is painted and writes the shared objects the process has mapped at
// that moment, one path a line, into the file FIRST_PAINT_LIBRARIES names.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <link.h>
#include <unistd.h>

#include <cstdio>

namespace {

int writeObject(dl_phdr_info* info, size_t, void* out)
{
    if (info->dlpi_name && *info->dlpi_name)
        std::fprintf(static_cast<FILE*>(out), "%s\n", info->dlpi_name);
    return 0;
}

[[noreturn]] void writeLibrariesAndExit()
{
    const QByteArray target = qgetenv("FIRST_PAINT_LIBRARIES");
    FILE* out = std::fopen(target.constData(), "w");
    if (!out)
        _exit(2);
    dl_iterate_phdr(writeObject, out);
    // Nothing of the program runs after its first paint.
    _exit(std::fclose(out) == 0 ? 0 : 2);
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
            // Once the paint's event is over.
            QMetaObject::invokeMethod(
                this, [] { writeLibrariesAndExit(); }, Qt::QueuedConnection);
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
