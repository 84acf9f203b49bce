// The on-demand features of the program itself: their library, found beside
// the program (the build folder, or a copy of it run from its own folder) or
// in the program's folder of private files where it is installed.

#include "ondemandentry.h"

#include "dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <optional>

namespace {

const QString LibraryName = QStringLiteral("libTrombloOnDemand.so");

QString libraryPath()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString beside = folder.absoluteFilePath(LibraryName);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(folder.absoluteFilePath(
        QStringLiteral(TROMBLO_PRIVATE_DIR_FROM_PROGRAM "/") + LibraryName));
}

struct LoadedFeatures
{
    const OnDemandFeatures* features = nullptr;
    QString error;
};

// Every symbol is bound at the load, so that a library that does not match
// the program fails here, with a message, rather than half-way through a
// window.
LoadedFeatures load()
{
    QLibrary library(libraryPath());
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    using Entry = const OnDemandFeatures* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(TROMBLO_ON_DEMAND_ENTRY));
    if (!entry)
        return {nullptr, library.errorString()};
    return {entry(), QString()};
}

// Loaded once and kept: the windows its code made may outlive any caller.
std::optional<LoadedFeatures>& kept()
{
    static std::optional<LoadedFeatures> library;
    return library;
}

} // namespace

const OnDemandFeatures* OnDemand()
{
    std::optional<LoadedFeatures>& library = kept();
    if (!library)
        library = load();
    if (!library->features)
        ShowErrorBox(QStringLiteral("Tromblo ne peut pas charger sa bibliothèque %1 : "
                                    "l'historique, l'aide et l'impression sont indisponibles."
                                    "\n\n%2")
                         .arg(LibraryName, library->error));
    return library->features;
}

const OnDemandFeatures* OnDemandIfLoaded()
{
    const std::optional<LoadedFeatures>& library = kept();
    return library ? library->features : nullptr;
}
